#pragma once
// The mixer settings the codec's analog side follows, read from the machine's mixer model: the
// wave-out volume and mute of the first mixer's speaker destination, and its two shared-jack
// switches (the on/off controls named "Rear" and "Center").
#include "vhw/MixerModel.h"
#include "vhw/MixerTap.h"

namespace vhw {

class MixerModelTap : public MixerTap {
  public:
    // `db` must outlive the tap.
    MixerModelTap(std::vector<MixerDeviceSpec> devices, MachineDb& db);
    MixerInputs Read() override;

  private:
    std::vector<MixerDeviceSpec> devices_;
    MixerModel model_;
    std::optional<std::uint32_t> volume_, mute_, rear_, center_;
    double volumeMaximum_ = 65535.0;
};

} // namespace vhw
