/*
 * Runs the codec's power management page: an on/off picture pair, when-to-power-down buttons, an
 * idle-wait spinner, three level buttons with matching pictures and an amplifier switch. SetUp and
 * ReadState both go through ReadDriver, which asks the driver for each item in turn and records in
 * answered_ which items replied. EnableDependents then combines that record with the on/off state
 * to enable each control. The click handlers write each choice straight to the driver, and only
 * the on/off and level handlers also update the page's own state.
 */
#include "sound/PowerPanel.h"

#include "controls/ImageControl.h"
#include "controls/TUpDown.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"

#include <QLabel>

#include <algorithm>

namespace sound {
namespace {

// The wait the page offers, in seconds.
constexpr int kShortestWait = 1, kLongestWait = 99;
// Designer values: the wait shown before the driver is read.
constexpr int kDesignerWait = 60;

// X positions of the two columns; the left holds the on/off, when and wait controls, the right the
// level and amplifier controls.
constexpr int kLeftColumn = 60, kRightColumn = 380;
const QColor kCaptionColour(0x34, 0x40, 0x58), kHeadingColour(0x12, 0x2E, 0x66);

// Radio groups of the page: where to power down, and the level.
constexpr int kWhenGroup = 1, kLevelGroup = 2;

// Used in object names and matched by index to kLevelPictures and to the driver's level numbers 0,
// 1 and 2.
constexpr const char* kLevelNames[] = {"Low", "Mid", "High"};
constexpr const char* kLevelPictures[] = {"POWER_LEVEL_LOW", "POWER_LEVEL_MID", "POWER_LEVEL_HIGH"};
// The level picture (120 wide) sits in the middle of its plate (276 wide); each button stands
// under the picture's bar, left to right.
constexpr int kLevelLeft = kRightColumn + (276 - 120) / 2;
// Bar centres in the level picture's own pixels; button i is centred at kLevelLeft plus its entry,
// so the low button's centre lies at 458 + 27 = 485.
constexpr int kLevelBarCentres[] = {27, 61, 95};

} // namespace

PowerPanel::PowerPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    Background()->setObjectName(name + "_BackGround_Image");
    BuildControls();
}

void PowerPanel::BuildControls() {
    const QString n = objectName();
    // Every caption is 24 pixels high; headings get the heading colour and a bold font, the others
    // the caption colour.
    const auto caption = [this](const QString& name, int left, int top, int width, bool heading) {
        auto* label = new controls::TepLabel(name, this);
        label->setGeometry(left, top, width, 24);
        label->SetFontColor(heading ? kHeadingColour : kCaptionColour);
        if (heading) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        return label;
    };

    // On or off: one of the two pictures shows, and clicking it switches.
    enable_ = new controls::ImageControl(n + "_PowerEnable_Image", this);
    // Both pictures share one spot; ShowOnOff keeps exactly one visible, and the disable picture
    // shows first.
    disable_ = new controls::ImageControl(n + "_PowerDisable_Image", this);
    pagekit::LoadBitmapPicture(enable_, "POWER_ENABLE");
    pagekit::LoadBitmapPicture(disable_, "POWER_DISABLE");
    enable_->move(56, 52);
    disable_->move(56, 52);
    enable_->hide();
    connect(enable_, &controls::ImageControl::Click, this,
            &PowerPanel::PwrMngtPanel_PowerEnable_ImageClick);
    connect(disable_, &controls::ImageControl::Click, this,
            &PowerPanel::PwrMngtPanel_PowerDisable_ImageClick);
    onOffCaption_ = caption(n + "_EnablePowerManagement_Label", 136, 72, 420, true);
    QFont big = onOffCaption_->font();
    big.setPointSize(big.pointSize() + 2);
    onOffCaption_->setFont(big);
    // English text until ShowOnOff sets the looked-up caption from the driver's state.
    onOffCaption_->setText("Disable Power Management");

    auto* bar = new controls::ImageControl(n + "_Bar_Image", this);
    pagekit::LoadBitmapPicture(bar, "POWER_BAR");
    bar->move(40, 134);

    // When to power down.
    whenCaption_ = caption(n + "_PowerDown_Label", kLeftColumn, 158, 280, true);
    // The two when buttons share group 1 and the three level buttons group 2, keeping the two sets
    // separate.
    battery_ = new controls::TepBMPRadioButton(n + "_Battery_epBMPRadioButton", this, kWhenGroup);
    always_ = new controls::TepBMPRadioButton(n + "_Always_epBMPRadioButton", this, kWhenGroup);
    battery_->move(kLeftColumn + 4, 192);
    always_->move(kLeftColumn + 4, 222);
    batteryCaption_ = caption(n + "_Battery_Label", kLeftColumn + 30, 189, 240, false);
    alwaysCaption_ = caption(n + "_Always_Label", kLeftColumn + 30, 219, 240, false);

    // The idle wait.
    waitCaption_ = caption(n + "_WaitTime_Label", kLeftColumn, 264, 280, true);
    waitText_ = new QLabel(this);
    waitText_->setObjectName(n + "_WaitTime_StaticText");
    waitText_->setGeometry(kLeftColumn + 4, 302, 40, 24);
    waitText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    waitText_->setFrameShape(QFrame::Panel);
    waitText_->setFrameShadow(QFrame::Sunken);
    waitText_->setAutoFillBackground(true);
    QPalette white = waitText_->palette();
    white.setColor(QPalette::Window, Qt::white);
    waitText_->setPalette(white);
    // Shows the designer value until ReadDriver gets an answer for the wait.
    waitText_->setText(QString::number(kDesignerWait));
    upDown_ = new controls::TUpDown(n + "_UpDown", this);
    // Limits the wait the user can pick to 1..99 seconds, the range ReadDriver clamps the driver's
    // value into.
    upDown_->SetRange(kShortestWait, kLongestWait);
    upDown_->SetPosition(kDesignerWait);
    upDown_->move(kLeftColumn + 48, 294);
    connect(upDown_, &controls::TUpDown::Changing, this,
            &PowerPanel::PwrMngtPanel_UpDownChangingEx);
    waitUnit_ = new QLabel(this);
    waitUnit_->setObjectName(n + "_WaitTimeUnit_StaticText");
    waitUnit_->setGeometry(kLeftColumn + 76, 302, 160, 24);

    // The level: a plate with the level picture, a button under each of its bars.
    levelCaption_ = caption(n + "_Level_Label", kRightColumn, 158, 300, true);
    auto* plate = new controls::ImageControl(n + "_PwrMngtLevel_Image", this);
    pagekit::LoadBitmapPicture(plate, "POWER_LEVEL_PANEL");
    plate->move(kRightColumn, 186);
    // The three level pictures are stacked at the same place and hidden; ShowLevel shows the one
    // for the chosen level.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = new controls::ImageControl(n + "_" + kLevelNames[i] + "_Image", this);
        pagekit::LoadBitmapPicture(picture, kLevelPictures[i]);
        picture->move(kLevelLeft, 198);
        picture->hide();
        levelPictures_[i] = picture;
        auto* button = new controls::TepBMPRadioButton(
            n + "_" + kLevelNames[i] + "_epBMPRadioButton", this, kLevelGroup);
        button->move(kLevelLeft + kLevelBarCentres[i] - button->width() / 2, 244);
        levelButtons_[i] = button;
    }

    // The external amplifier.
    amplifierCaption_ = caption(n + "_PowerDownExternalAmp_Label", kRightColumn, 304, 220, true);
    amplifier_ = new controls::TepBMPSwitch(n + "_PowerDownExternalAmp_epBMPSwitch", this);
    amplifier_->move(kRightColumn + 228, 304);
    connect(amplifier_, &controls::TepBMPSwitch::Click, this,
            &PowerPanel::PwrMngtPanel_epBMPSwitch);

    // One handler serves all five buttons and tells them apart by the button pointer.
    for (controls::TepBMPRadioButton* button :
         {battery_, always_, levelButtons_[0], levelButtons_[1], levelButtons_[2]})
        connect(button, &controls::TepBMPRadioButton::Click, this,
                [this, button] { PwrMngtPanel_epBMPRadioButtonClick(button); });
}

void PowerPanel::SetUp() {
    // A language change runs the whole set-up again.
    if (!refreshRegistered_) {
        // The flag keeps repeated SetUp calls from registering the refresh more than once, while
        // each call still rereads captions and driver.
        refreshRegistered_ = true;
        Language().Refreshes().Add(pagekit::text::RefreshSlot::PowerPage, this,
                                   [this] { SetUp(); });
    }
    RefreshCaptions();
    ReadDriver(true);
}

void PowerPanel::ReadState() {
    // Reads the driver without writing the on/off item back, unlike SetUp.
    ReadDriver(false);
}

void PowerPanel::RefreshCaptions() {
    const auto& text = Language();
    if (text.JapaneseFonts())
        for (controls::TepLabel* label :
             {levelCaption_, amplifierCaption_, whenCaption_, waitCaption_, batteryCaption_,
              alwaysCaption_, onOffCaption_})
            pagekit::text::UseDefaultCharSet(label);
    levelCaption_->setText(text.LookupText("PowerMgnt", "PMLevel", "Power management level"));
    amplifierCaption_->setText(
        text.LookupText("PowerMgnt", "EAPD", "Power down external amplifier"));
    whenCaption_->setText(text.LookupText("PowerMgnt", "PDWhen", "Power Down When"));
    waitCaption_->setText(text.LookupText("PowerMgnt", "PDWait", "Wait Time"));
    alwaysCaption_->setText(text.LookupText("PowerMgnt", "EnableAC", "Always"));
    batteryCaption_->setText(text.LookupText("PowerMgnt", "EnableBatt", "Battery"));
    waitUnit_->setText(text.LookupText("PowerMgnt", "PDUnit", "seconds"));
}

void PowerPanel::ReadDriver(bool writeOnOffBack) {
    driver::Operations& ops = Driver().ops;
    // Cleared first so an item that stopped answering leaves its control disabled rather than
    // keeping an old answer.
    answered_ = {};
    std::int32_t onOff = 0;
    // When the on/off item fails, answered_.onOff stays false, so EnableDependents disables every
    // dependent control.
    if (!ops.GetPowerManagementOn(onOff)) {
        // Without the switch nothing else of power management is offered.
        EnableDependents();
        return;
    }
    answered_.onOff = true;
    ShowOnOff(onOff != 0);
    // Writes back the normalised value ShowOnOff stored, so a nonzero answer such as 5 goes back
    // as 1.
    if (writeOnOffBack)
        ops.SetPowerManagementOn(powerManagementOn_);

    std::int32_t batteryOnly = 0;
    if (ops.GetPowerDownOnBatteryOnly(batteryOnly)) {
        answered_.battery = true;
        (batteryOnly != 0 ? battery_ : always_)->SetChecked(true);
    }

    std::uint16_t wait = kDesignerWait;
    if (ops.GetPowerDownWait(wait)) {
        answered_.wait = true;
        // Shown within the page's range; the driver's own value stays until the user changes it.
        const int shown = std::clamp<int>(wait, kShortestWait, kLongestWait);
        upDown_->SetPosition(shown);
        waitText_->setText(QString::number(shown));
    }

    std::uint16_t level = 0;
    if (ops.GetPowerLevel(level)) {
        answered_.level = true;
        // A level outside 0..2 checks no button, shows no picture and keeps the previous
        // powerLevel_.
        ShowLevel(level);
    }

    std::int32_t amplifier = 0;
    if (ops.GetExternalAmpPowerDown(amplifier)) {
        answered_.amplifier = true;
        // The driver's 1 shows switch state 0; any other answer shows state 1.
        amplifier_->SetState(amplifier == 1 ? 0 : 1);
    }
    EnableDependents();
}

void PowerPanel::ShowOnOff(bool on) {
    // Stored as 0 or 1 for PowerManagementOn, EnableDependents and the write-back in ReadDriver.
    powerManagementOn_ = on ? 1 : 0;
    enable_->setVisible(on);
    disable_->setVisible(!on);
    onOffCaption_->setText(
        on ? Language().LookupText("PowerMgnt", "EnablePM", "Enable power management")
           : Language().LookupText("PowerMgnt", "PDOff", "Disable Power Management"));
}

void PowerPanel::EnableDependents() {
    // Without an on/off answer everything counts as off, whatever powerManagementOn_ holds.
    const bool on = powerManagementOn_ != 0 && answered_.onOff;
    battery_->setEnabled(on && answered_.battery);
    always_->setEnabled(on && answered_.battery);
    upDown_->setEnabled(on && answered_.wait);
    // The wait text depends only on the wait answer, so it stays enabled while power management is
    // off.
    waitText_->setEnabled(answered_.wait);
    for (controls::TepBMPRadioButton* button : levelButtons_)
        button->setEnabled(on && answered_.level);
    amplifier_->setEnabled(on && answered_.amplifier);
}

void PowerPanel::ShowLevel(int level) {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool chosen = static_cast<int>(i) == level;
        levelButtons_[i]->SetChecked(chosen);
        levelPictures_[i]->setVisible(chosen);
    }
    if (level >= 0 && level <= 2)
        powerLevel_ = level;
}

void PowerPanel::PwrMngtPanel_PowerDisable_ImageClick() {
    // The disable picture shows while power management is off, so clicking it turns it on and the
    // driver is told 1.
    ShowOnOff(true);
    Driver().ops.SetPowerManagementOn(1);
    EnableDependents();
}

void PowerPanel::PwrMngtPanel_PowerEnable_ImageClick() {
    // The enable picture shows while it is on, so clicking it turns it off.
    ShowOnOff(false);
    Driver().ops.SetPowerManagementOn(0);
    EnableDependents();
}

void PowerPanel::PwrMngtPanel_epBMPRadioButtonClick(controls::TepBMPRadioButton* sender) {
    driver::Operations& ops = Driver().ops;
    if (sender == battery_) {
        ops.SetPowerDownOnBatteryOnly(1);
        return;
    }
    if (sender == always_) {
        ops.SetPowerDownOnBatteryOnly(0);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (sender == levelButtons_[i]) {
            ShowLevel(static_cast<int>(i));
            ops.SetPowerLevel(static_cast<std::uint16_t>(i));
        }
}

void PowerPanel::PwrMngtPanel_epBMPSwitch() {
    // The lit switch (state 0) powers the amplifier down with the codec.
    Driver().ops.SetExternalAmpPowerDown(amplifier_->State() == 0 ? 1 : 0);
}

void PowerPanel::PwrMngtPanel_UpDownChangingEx(int newPosition) {
    waitText_->setText(QString::number(newPosition));
    // The up-down's 1..99 range keeps the value inside the 16-bit driver item; each step is
    // written at once.
    Driver().ops.SetPowerDownWait(static_cast<std::uint16_t>(newPosition));
}

} // namespace sound
