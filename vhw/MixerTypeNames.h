#pragma once
// Profile names of mixer line and control kinds ("DST_SPEAKERS", "SRC_LINE", "VOLUME").
#include "vhw/MixerSpec.h"

#include <optional>
#include <string_view>

namespace vhw {

enum class MixerTypeClass { Destination, Source, Control };

std::optional<std::uint32_t> MixerTypeByName(std::string_view name, MixerTypeClass kind);

} // namespace vhw
