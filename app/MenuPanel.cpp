/*
 * Builds the menu band once, with a lamp radio button and a caption for every page, the wizard
 * button, the window buttons and a hidden master-volume slider. The window then hides all entries,
 * calls PlaceEntry for each placement LayoutMenu returns, and marks the open page with
 * ClearSelection followed by Select. Clicks on a lamp, a caption or the wizard button, and the
 * Alt-digit shortcuts, all end in EntryClicked with the page. Keyboard order comes from the
 * window's tab stops, filtered to this band's captions and wizard button, so the shortcuts and the
 * arrow keys follow whatever is placed.
 */
#include "app/MenuPanel.h"

#include "app/EditionLook.h"
#include "controls/AccessibleTraits.h"
#include "controls/ImageControl.h"
#include "controls/TRzBmpButton.h"
#include "controls/TabOrder.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/Pictures.h"

#include <QKeyEvent>
#include <QShortcut>

#include <algorithm>

namespace app {
namespace {

constexpr int kLabelOffset = 20; // caption to the right of its radio button
constexpr unsigned kMenuBackgroundPicture = 2090;
// Alt+1 .. Alt+9, then Alt+0 for the tenth entry.
constexpr Qt::Key kEntryKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                  Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};

} // namespace

// Splits a colour stored as 0x00BBGGRR: kNormalColour 0xFFFF00 gives red 0, green 255 and blue
// 255.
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

    // Every row of kPages gets controls, whether it is placed later or not, so every slot of
    // radios_ and labels_ (page number minus one) is filled before HideAllEntries reads it.
    for (const auto& row : kPages) {
        const QString name =
            QString::fromUtf8(row.menuName.data(), static_cast<qsizetype>(row.menuName.size()));
        auto* radio =
            new controls::TepBMPRadioButton("MenuPanel_" + name + "_epBMPRadioButton", this);
        radio->SetGlyph("MENU_LAMP");
        // The lamp takes no focus, so each entry is a single keyboard stop: its caption.
        radio->setFocusPolicy(Qt::NoFocus);
        controls::SetAccessibleKind(*radio, controls::AccessibleKind::Decoration);
        auto* label = new controls::TepLabel("MenuPanel_" + name + "_epLabel", this);
        controls::SetAccessibleKind(*label, controls::AccessibleKind::MenuItem);
        label->SetFontColor(FromColourRef(kNormalColour));
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        label->resize(128, 20);
        const Page page = row.page;
        // Lamp and caption report the same page; the page is captured by value because the loop's
        // row changes.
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
    SetAccessibleNames("Pages", "Minimize", "Close", "Master Volume");

    // Each shortcut is bound to a position in Entries, not to a page: Alt+3 opens whatever is
    // third among the entries when it is pressed.
    for (std::size_t i = 0; i < std::size(kEntryKeys); ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | kEntryKeys[i]), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, i] { OpenEntry(static_cast<qsizetype>(i)); });
    }
    // Nothing shows until PlaceEntry places it.
    HideAllEntries();
}

void MenuPanel::SetAccessibleNames(const QString& band, const QString& minimise,
                                   const QString& close, const QString& masterVolume) {
    setAccessibleName(band);
    minimise_->setAccessibleName(minimise);
    close_->setAccessibleName(close);
    master_->setAccessibleName(masterVolume);
}

QList<QWidget*> MenuPanel::Entries() const {
    QList<QWidget*> entries;
    // Only this band's captions and the wizard button count; the lamps, the window buttons and the
    // slider are left out.
    for (QWidget* w : controls::TabStops(*window()))
        if (w->parentWidget() == this && (qobject_cast<controls::TepLabel*>(w) || w == wizard_))
            entries.append(w);
    return entries;
}

void MenuPanel::AssignShortcuts() {
    const QList<QWidget*> entries = Entries();
    // Every shortcut is cleared first so that an entry hidden since the last layout keeps no stale
    // key; then only the first ten entries get Alt+1 to Alt+0.
    for (controls::TepLabel* label : labels_)
        controls::SetAccessibleShortcut(*label, {});
    controls::SetAccessibleShortcut(*wizard_, {});
    for (qsizetype i = 0; i < entries.size() && i < qsizetype(std::size(kEntryKeys)); ++i)
        controls::SetAccessibleShortcut(*entries[i],
                                        QKeySequence(Qt::ALT | kEntryKeys[std::size_t(i)]));
}

void MenuPanel::OpenEntry(qsizetype index) {
    const QList<QWidget*> entries = Entries();
    // A key past the end, such as Alt+0 with only seven entries, does nothing.
    if (index >= entries.size())
        return;
    QWidget* entry = entries[index];
    // Focus moves first, so the entry that is activated is also the one focused.
    entry->setFocus(Qt::ShortcutFocusReason);
    if (auto* label = qobject_cast<controls::TepLabel*>(entry))
        emit label->Click();
    else
        wizard_->Press();
}

void MenuPanel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const QList<QWidget*> entries = Entries();
    const qsizetype at = entries.indexOf(focusWidget());
    // Only bare arrow keys on a focused entry are handled here; other keys, arrows with a
    // modifier, and focus on any other control go to the base class.
    if ((!back && !forward) || at < 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qsizetype n = entries.size();
    // Wraps around: with n = 5, Right from index 4 gives (4 + 1) % 5 = 0, and Left from 0 gives (0
    // + 4) % 5 = 4.
    entries[(at + (forward ? 1 : n - 1)) % n]->setFocus(Qt::TabFocusReason);
}

void MenuPanel::SetLogo(const LogoPlacement& logo) {
    // An empty name, as in the KX HD look, hides the logo; height and width are not used here.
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
        // The button takes the caption's text and sits one pixel right of it; the lamp and caption
        // stay hidden, so only the button is an entry.
        wizard_->setGeometry(label->x() + 1, label->y(), 130, 22);
        wizard_->show();
        radio->hide();
        label->hide();
    } else {
        radio->show();
        label->show();
    }
    // Reassigned after every placement, because each one can change the entry order and so which
    // Alt digit goes where.
    AssignShortcuts();
}

void MenuPanel::ClearSelection() {
    for (std::size_t i = 0; i < kPageCount; ++i) {
        radios_[i]->SetChecked(false);
        labels_[i]->SetFontColor(FromColourRef(kNormalColour));
        // The checked state also goes to the screen reader, on the caption, since that is the
        // control that takes focus.
        controls::SetAccessibleChecked(*labels_[i], false);
    }
}

void MenuPanel::Select(Page p) {
    radios_[Index(p)]->SetChecked(true);
    labels_[Index(p)]->SetFontColor(FromColourRef(kSelectedColour));
    controls::SetAccessibleChecked(*labels_[Index(p)], true);
}

} // namespace app
