#pragma once
// The mixer settings the codec follows, read from the machine's mixer model: the wave-out volume
// and mute of the first mixer's speaker destination, the destination's own (master) volume and
// mute, and its two shared-jack switches (the on/off
// controls named "Rear" and "Center"); on any mixer, the digital side's controls: the mute of the
// playback source "SPDIF" (or "DIGITALOUT"), the on/off control of the recording source "SPDIF"
// and the recording selector's item "SPDIF".
#include "vhw/MixerModel.h"
#include "vhw/MixerTap.h"

namespace vhw {

class MixerModelTap : public MixerTap {
  public:
    // `db` must outlive the tap.
    MixerModelTap(std::vector<MixerDeviceSpec> devices, MachineDb& db);
    MixerInputs Read() override;
    std::vector<std::uint32_t> SetJackSwitches(bool rear, bool center) override;

  private:
    void FindDigitalControls();

    std::vector<MixerDeviceSpec> devices_;
    MixerModel model_;
    std::optional<std::uint32_t> volume_, mute_, rear_, center_, masterVolume_, masterMute_;
    std::optional<std::uint32_t> spdifMute_, spdifMonitor_, selector_;
    std::size_t selectorSpdifItem_ = 0;
    double volumeMaximum_ = 65535.0, masterMaximum_ = 65535.0;
};

} // namespace vhw
