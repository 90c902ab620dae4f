/*
 * Builds the General page. Fixed-position caption and value rows cover the driver, DirectX,
 * controller and codec, followed by a language list and a tray switch. The constructor only lays
 * out controls and wires signals. SetUp, called later, fills the language list and reads the
 * values from the driver and board flags, then ends with RefreshTexts; RefreshTexts is also
 * registered to run after language changes. The tray switch and the shared tray state feed each
 * other: the switch sends requests, and the state's Changed and Unavailable signals update or hide
 * the switch.
 */
#include "sysinfo/GeneralPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/LanguageChange.h"
#include "pagekit/text/LanguageCombo.h"
#include "pagekit/text/RefreshOrder.h"
#include "sysinfo/CodecName.h"
#include "sysinfo/DirectXVersion.h"

#include <QComboBox>

namespace sysinfo {
namespace {

// Row tops follow from these values: the four information rows sit at 70, 104, 138 and 172.
constexpr int kCaptionLeft = 60, kValueLeft = 300, kRowHeight = 34, kFirstRow = 70;
// Dark text on the light page background.
const QColor kCaptionColour(0x34, 0x40, 0x58), kValueColour(0x0E, 0x2A, 0x5C);

} // namespace

GeneralPanel::GeneralPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    Background()->setObjectName("GeneralPanel_Background_Image");
    driverCaption_ = Caption("GeneralPanel_AudioDriverVersion_Label", kFirstRow);
    directXCaption_ = Caption("GeneralPanel_DirectXVersion_Label", kFirstRow + kRowHeight);
    controllerCaption_ = Caption("GeneralPanel_AudioController_Label", kFirstRow + 2 * kRowHeight);
    codecCaption_ = Caption("GeneralPanel_AudioCodec_Label", kFirstRow + 3 * kRowHeight);
    driverValue_ = Value("GeneralPanel_AudioDriverVersionResult_epLabel", kFirstRow);
    directXValue_ = Value("GeneralPanel_DirectXVersionResult_epLabel", kFirstRow + kRowHeight);
    controllerValue_ =
        Value("GeneralPanel_AudioControllerResult_epLabel", kFirstRow + 2 * kRowHeight);
    codecValue_ = Value("GeneralPanel_AudioCodecResult_epLabel", kFirstRow + 3 * kRowHeight);

    // Skips one row, giving 70 + 5 × 34 = 240.
    const int languageRow = kFirstRow + 5 * kRowHeight;
    languageCaption_ = Caption("GeneralPanel_Language_epLabel", languageRow);
    language_ = new QComboBox(this);
    language_->setObjectName("GeneralPanel_Language_ComboBox");
    // Two pixels above the row and 26 high, so the box centres on the 24-high caption beside it
    // (240 to 264).
    language_->setGeometry(kValueLeft, languageRow - 2, 220, 26);
    // Only the user's choices count: filling the list never raises `activated`.
    connect(language_, &QComboBox::activated, this,
            [this] { pagekit::text::OnLanguageChange(Language(), language_); });

    // The tray row sits one row plus 8 pixels lower: the caption at 282 and the switch at 278.
    trayCaption_ = Caption("GeneralPanel_ShowIconInSystemTray_Label", languageRow + kRowHeight + 8);
    trayCaption_->setFixedWidth(230);
    tray_ = new controls::TepBMPSwitch("GeneralPanel_SystemTray_epBMPSwitch", this);
    tray_->move(kValueLeft, languageRow + kRowHeight + 4);
    // State 0 means shown.
    connect(tray_, &controls::TepBMPSwitch::OnOff, this,
            [this](int switchState) { Tray().Request(switchState == 0); });
    // These two signals keep the switch in step with the shared tray state, through ShowTrayState
    // and HideTraySwitch.
    connect(&Tray(), &pagekit::TrayState::Changed, this, &GeneralPanel::ShowTrayState);
    connect(&Tray(), &pagekit::TrayState::Unavailable, this, &GeneralPanel::HideTraySwitch);

    // The GeneralPageTexts refresh slot reruns RefreshTexts when the language changes.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::GeneralPageTexts, this,
                               [this] { RefreshTexts(); });
}

// Every caption shares one left edge and a 230×24 box; only the top varies per row.
controls::TepLabel* GeneralPanel::Caption(const QString& name, int top) {
    auto* label = new controls::TepLabel(name, this);
    label->setGeometry(kCaptionLeft, top, 230, 24);
    label->SetFontColor(kCaptionColour);
    return label;
}

// Values start at x 300 in a bold 380-wide box to the right of the captions.
controls::TepLabel* GeneralPanel::Value(const QString& name, int top) {
    auto* label = new controls::TepLabel(name, this);
    label->setGeometry(kValueLeft, top, 380, 24);
    label->SetFontColor(kValueColour);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

void GeneralPanel::SetUp() {
    pagekit::text::SetUpLanguageCombo(Language(), language_,
                                      pagekit::text::LanguageComboOwner::General);
    driver::DriverClient& driver = Driver();
    std::string driverText;
    driver.ops.GetDriverText(1, driverText);
    driverValue_->setText(QString::fromStdString(driverText));
    CodecNameInputs codec;
    codec.identified = driver.identity.IdentifyCodec();
    // Unlike the information dialog, this page passes the board's own codec name, so
    // GeneralPageCodecName can show it.
    codec.boardName = Flags().board.first.generalPageCodecName;
    codec.vkm35Name = Flags().board.first.vkm35NameOverride;
    codec.vkm36Name = Flags().board.first.vkm36NameOverride;
    codecValue_->setText(QString::fromStdString(GeneralPageCodecName(codec)));
    directXValue_->setText(QString::fromStdString(DirectXVersionText()));
    controllerValue_->setText(QString::fromStdString(driver.identity.GetControllerName()));
    // Captions are filled last, through the same path a language change takes.
    RefreshTexts();
}

void GeneralPanel::RefreshTexts() {
    const auto& text = Language();
    SetHeading(text.LookupText("General", "Title", "General"));
    driverCaption_->setText(text.LookupText("General", "DriverVer", "Audio Driver Version :"));
    directXCaption_->setText(text.LookupText("General", "DxVersion", "Direct X Version :"));
    controllerCaption_->setText(text.LookupText("General", "Controller", "Audio Controller :"));
    // The colon is appended outside the lookup, so a translated AudioCodec text needs no colon of
    // its own.
    codecCaption_->setText(text.LookupText("General", "AudioCodec", "Audio Codec") + " :");
    languageCaption_->setText(text.LookupText("General", "Language", "Preferred language"));
    trayCaption_->setText(
        text.LookupText("General", "ShowIcon", "Sound Manager show on system tray"));
}

void GeneralPanel::ShowTrayState(bool shown) {
    // Mirrors the switch's mapping: shown gives state 0, hidden gives 1.
    tray_->SetState(shown ? 0 : 1);
}

void GeneralPanel::HideTraySwitch() {
    // Set to the hidden state before hiding, so the switch's state reads as off.
    tray_->SetState(1);
    tray_->hide();
    trayCaption_->hide();
}

} // namespace sysinfo
