#pragma once
// The light-band page of the Tavimax edition: a light band that follows the sound. Frequency
// mode sets ten band levels (sliders, eight presets, the user presets of the equalizer's
// dialogs); amplitude mode one amplitude level; and a pulse duration. Every change goes to the
// driver's set Q at once.
#include "effects/PresetDialogs.h"
#include "pagekit/PagePanel.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QRadioButton;

namespace controls {
class ImageControl;
class TepBMPButton;
class TepBMPRadioButton;
class TepBMPSlider;
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace effects {

class LightBandPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    LightBandPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    // Construction (twice, as the window's steps call it) and after a language change.
    void SetUp() override;

    controls::TepBMPSlider* BandSlider(int band) const { return bands_[band]; }
    controls::TepBMPSlider* AmplitudeSlider() const { return amplitude_; }
    int SelectedPreset() const { return selected_; }
    std::uint16_t PulseDuration() const { return pulse_; }

    // Handlers.
    void TAVILightBandPanel_Amplitude_RadioButtonClick();
    void TAVILightBandPanel_Frequency_RadioButtonClick();
    void TAVILightBandPanel_epBMPSliderChange(QObject* sender);
    void TAVILightBandPanel_epBMPRadioButtonClick(QObject* sender);
    void TAVILightBandPanel_EQReset_epBMPSwitchOn();
    void TAVILightBandPanel_EQLoad_epBMPSwitchOn();
    void TAVILightBandPanel_EQSave_epBMPSwitchOn();
    void TAVILightBandPanel_EQDelete_epBMPSwitchOn();
    void TAVILightBandPanel_UpPulse_epBMPButtonClick();
    void TAVILightBandPanel_DownPulse_epBMPButtonClick();

  private:
    void Build();
    void RefreshCaptions();
    void ShowMode(bool amplitude);
    void ShowPulse();
    void OpenDialog(PresetDialog* dialog);
    void ApplyUserPreset(const PresetRecord& record);

    QRadioButton *frequencyMode_, *amplitudeMode_;
    QGroupBox *eqGroup_, *amplitudeGroup_;
    std::array<controls::TepBMPSlider*, 10> bands_{};
    std::array<controls::TepLabel*, 10> bandLabels_{};
    controls::TepBMPSlider* amplitude_;
    controls::TepLabel *amplitudeLabel_, *minLabel_, *maxLabel_, *hzLabel_;
    std::array<controls::TepBMPRadioButton*, 8> presetButtons_{};
    std::array<controls::TepLabel*, 8> presetLabels_{};
    controls::TepBMPSwitch *reset_, *load_, *save_, *delete_, *power_;
    controls::TepLabel *pulseLabel_, *durationLabel_;
    controls::TepBMPButton *pulseUp_, *pulseDown_;
    controls::ImageControl *pulseImage_, *barImage_;

    std::array<std::uint32_t, 10> levels_{};
    std::array<bool, 10> bandAnswers_{};
    std::uint32_t amplitudeValue_ = 0;
    int selected_ = -1;
    std::uint16_t pulse_ = 30;
};

} // namespace effects
