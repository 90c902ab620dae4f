#pragma once
// Where the codec's analog side reads the mixer settings it depends on.
#include "vhw/AnalogCodec.h"

namespace vhw {

class MixerTap {
  public:
    virtual ~MixerTap() = default;
    virtual MixerInputs Read() = 0;
};

} // namespace vhw
