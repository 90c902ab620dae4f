#pragma once
// The PCM output level page: one slider over the driver's PCM attenuation.
#include "pagekit/PagePanel.h"

#include <cstdint>

namespace controls {
class TepBMPSlider;
class TepLabel;
} // namespace controls

namespace speakers {

// The slider runs over these positions; a position p writes the attenuation 26 - p to both bytes.
inline constexpr int kPcmSliderMin = 8, kPcmSliderMax = 18;
constexpr std::uint16_t PcmLevelOfPosition(int position) {
    const auto a = static_cast<std::uint16_t>(26 - position);
    return static_cast<std::uint16_t>(a * 257);
}
constexpr int PcmPositionOfLevel(std::uint16_t level) {
    return 26 - (level & 0x3F);
}

class PcmVolumePanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    PcmVolumePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    void SetUp() override;
    controls::TepBMPSlider* Slider() const { return slider_; }

  protected:
    void ReadState() override;

  private:
    void RefreshCaptions();
    void SliderChanged(int position);

    controls::TepBMPSlider* slider_;
    controls::TepLabel* high_;
    controls::TepLabel* low_;
};

} // namespace speakers
