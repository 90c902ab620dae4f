#pragma once
// The power management page of the codec: power management on or off and, while it is on, when
// it applies (on battery only or always), the power-saving level, the idle wait before the codec
// powers down and whether the external amplifier goes down too. Every choice is written to the
// driver at once (property set F); the page keeps no settings of its own.
#include "pagekit/PagePanel.h"

#include <array>

class QLabel;

namespace controls {
class ImageControl;
class TepBMPRadioButton;
class TepBMPSwitch;
class TepLabel;
class TUpDown;
} // namespace controls

namespace sound {

class PowerPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    PowerPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    // Construction (and a language change): captions, then the driver's values, writing the
    // on/off item back as read.
    void SetUp() override;

    // The user's choices.
    void PwrMngtPanel_PowerDisable_ImageClick();
    void PwrMngtPanel_PowerEnable_ImageClick();
    void PwrMngtPanel_epBMPRadioButtonClick(controls::TepBMPRadioButton* sender);
    void PwrMngtPanel_epBMPSwitch();
    void PwrMngtPanel_UpDownChangingEx(int newPosition);

    bool PowerManagementOn() const { return powerManagementOn_ != 0; }
    int PowerLevel() const { return powerLevel_; }

  protected:
    void ReadState() override;

  private:
    // The items the driver answered when last read; a control whose item is silent stays
    // disabled even while power management is on.
    struct Answered {
        bool onOff = false, battery = false, wait = false, level = false, amplifier = false;
    };

    void BuildControls();
    void RefreshCaptions();
    void ReadDriver(bool writeOnOffBack);
    void ShowOnOff(bool on);
    void EnableDependents();
    void ShowLevel(int level);

    controls::ImageControl *enable_, *disable_;
    controls::TepLabel* onOffCaption_;
    controls::TepLabel *levelCaption_, *whenCaption_, *waitCaption_, *amplifierCaption_;
    controls::TepLabel *batteryCaption_, *alwaysCaption_;
    controls::TepBMPRadioButton *battery_, *always_;
    std::array<controls::TepBMPRadioButton*, 3> levelButtons_{};
    std::array<controls::ImageControl*, 3> levelPictures_{};
    controls::TUpDown* upDown_;
    QLabel *waitText_, *waitUnit_;
    controls::TepBMPSwitch* amplifier_;

    Answered answered_;
    int powerManagementOn_ = 0;
    int powerLevel_ = 0;
    bool refreshRegistered_ = false;
};

} // namespace sound
