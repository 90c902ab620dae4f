#pragma once
// The microphone effect page: noise suppression, acoustic echo cancellation and beam forming in
// the driver, and on AC'97 boards the mixer's stereo-microphone switch that beam forming needs.
// Each box writes its item at once and shows the effect in the pictures beside it.
#include "pagekit/PagePanel.h"

#include <cstdint>

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepLabel;
} // namespace controls

namespace effects {

class MicEffectPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    MicEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    // Construction (when the driver has the effects) and after a language change.
    void SetUp() override;
    // The boards whose stereo microphone the page cannot switch are told what beam forming needs.
    void ShowStereoWarning();
    // The stereo-microphone switch changed in the mixer (this or another program).
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;

    bool StereoMicOn() const { return stereoMicOn_ != 0; }

    void MicEffectPanel_epBMPCheckBoxClick(QObject* sender);

  protected:
    void ReadState() override;

  private:
    controls::TepBMPCheckBox* Box(const char* name, QPoint at);
    controls::TepLabel* BoxCaption(const char* name, QRect where);
    controls::ImageControl* Picture(const char* name, QPoint at);
    void RefreshCaptions();
    void Apply(controls::TepBMPCheckBox* box, bool write);
    void PlaceMicrophone(bool stereo);
    void SetEnabled(controls::TepBMPCheckBox* box, controls::TepLabel* caption, bool enabled);
    void RefreshStereoMic();
    bool HdLayout() const;

    controls::TepBMPCheckBox *noise_, *aec_, *stereo_, *beam_;
    controls::TepLabel *noiseCaption_, *aecCaption_, *stereoCaption_, *beamCaption_, *warning_;
    controls::ImageControl *outlook_, *noiseBackground_, *aecBackground_, *stereoBackground_;
    controls::ImageControl *bar_, *mic_, *talk_, *noise_picture_, *left_, *right_;
    std::int32_t stereoMicOn_ = 0;
    bool ready_ = false;
};

} // namespace effects
