#include "app/MenuPanel.h"

#include "app/EditionLook.h"
#include "controls/ImageControl.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/Pictures.h"

namespace app {
namespace {

constexpr int kLabelOffset = 20; // caption to the right of its radio button
constexpr unsigned kMenuBackgroundPicture = 2090;

} // namespace

QColor FromColourRef(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

MenuPanel::MenuPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("MenuPanel");
    setGeometry(0, 0, 720, kHeight);
    background_ = new controls::ImageControl("MenuPanel_BackGround_Image", this);
    background_->setGeometry(0, 0, 720, kHeight);
    pagekit::LoadJpegPicture(background_, kMenuBackgroundPicture);
    logo_ = new controls::ImageControl("MenuPanel_Logo_Image", this);
    logo_->SetTransparent(true);

    for (const auto& row : kPages) {
        const QString name =
            QString::fromUtf8(row.menuName.data(), static_cast<qsizetype>(row.menuName.size()));
        auto* radio =
            new controls::TepBMPRadioButton("MenuPanel_" + name + "_epBMPRadioButton", this);
        radio->SetGlyph("MENU_LAMP");
        auto* label = new controls::TepLabel("MenuPanel_" + name + "_epLabel", this);
        label->SetFontColor(FromColourRef(kNormalColour));
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        label->resize(128, 20);
        const Page page = row.page;
        connect(radio, &controls::TepBMPRadioButton::Click, this,
                [this, page] { emit EntryClicked(page); });
        connect(label, &controls::TepLabel::Click, this, [this, page] { emit EntryClicked(page); });
        radios_[Index(page)] = radio;
        labels_[Index(page)] = label;
    }
    wizard_ = new controls::TRzBmpButton("RzVkmWzardBmpButton", this);
    wizard_->hide();
    connect(wizard_, &controls::TRzBmpButton::Click, this,
            [this] { emit EntryClicked(Page::AudioWizard); });

    minimise_ = new controls::TepBMPButton("MenuPanel_Minimal_epBMPButton", this);
    minimise_->SetGlyph("BTN_MINIMIZE");
    minimise_->move(660, 6);
    close_ = new controls::TepBMPButton("MenuPanel_Close_epBMPButton", this);
    close_->SetGlyph("BTN_CLOSE");
    close_->move(688, 6);
    connect(minimise_, &controls::TepBMPButton::Click, this, &MenuPanel::MinimiseClicked);
    connect(close_, &controls::TepBMPButton::Click, this, &MenuPanel::CloseClicked);

    masterImage_ = new controls::ImageControl("MenuPanel_MasterVolume_Image", this);
    masterImage_->LoadBitmap("KX_MASTER_VOLUME");
    masterImage_->move(600, 30);
    masterImage_->hide();
    master_ = new controls::TepBMPSlider("MenuPanel_epBMPSlider", this);
    master_->SetOrientation(Qt::Horizontal);
    master_->SetRange(0, 65535);
    master_->setGeometry(560, 95, 140, 24);
    master_->hide();
    connect(master_, &controls::TepBMPSlider::Change, this, &MenuPanel::MasterVolumeChanged);
    HideAllEntries();
}

void MenuPanel::SetLogo(const LogoPlacement& logo) {
    if (logo.name.empty()) {
        logo_->hide();
        return;
    }
    logo_->SetTransparent(logo.transparent);
    logo_->LoadBitmap(QString::fromStdString(logo.name));
    logo_->move(logo.left, logo.top);
    logo_->show();
}

void MenuPanel::HideAllEntries() {
    for (std::size_t i = 0; i < kPageCount; ++i) {
        radios_[i]->hide();
        labels_[i]->hide();
    }
    wizard_->hide();
}

void MenuPanel::PlaceEntry(Page p, int left, int top) {
    auto* radio = radios_[Index(p)];
    auto* label = labels_[Index(p)];
    radio->move(left, top);
    label->move(left + kLabelOffset, top);
    if (p == Page::AudioWizard) {
        // The wizard is a push button in the label's place.
        wizard_->SetCaption(label->text());
        wizard_->setGeometry(label->x() + 1, label->y(), 130, 22);
        wizard_->show();
        radio->hide();
        label->hide();
        return;
    }
    radio->show();
    label->show();
}

void MenuPanel::ClearSelection() {
    for (std::size_t i = 0; i < kPageCount; ++i) {
        radios_[i]->SetChecked(false);
        labels_[i]->SetFontColor(FromColourRef(kNormalColour));
    }
}

void MenuPanel::Select(Page p) {
    radios_[Index(p)]->SetChecked(true);
    labels_[Index(p)]->SetFontColor(FromColourRef(kSelectedColour));
}

} // namespace app
