#pragma once
// Where the codec's analog side reads the mixer settings it depends on.
#include "vhw/AnalogCodec.h"

namespace vhw {

class MixerTap {
  public:
    virtual ~MixerTap() = default;
    virtual MixerInputs Read() = 0;
    // The driver sets the shared-jack switches ("Rear": line in as the rear output, "Center":
    // mic in as centre/subwoofer); the ids of the controls written.
    virtual std::vector<std::uint32_t> SetJackSwitches(bool, bool) { return {}; }
};

} // namespace vhw
