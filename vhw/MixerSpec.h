#pragma once
// The mixer devices a machine profile describes: devices with destination lines, their source
// lines and the controls on each line, with the values the machine starts with.
#include "backend/Mixer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vhw {

namespace mixer_type = backend::mixer_type;
using backend::MixerControlSpec;
using backend::MixerDeviceSpec;
using backend::MixerLineSpec;

// Controls are identified machine-wide by their id; this id marks "no control".
inline constexpr std::uint32_t kNoMixerControl = 0xFFFFFFFF;

inline constexpr std::size_t kMixerDeviceNameMax = 31;
inline constexpr std::size_t kMixerShortNameMax = 15;
inline constexpr std::size_t kMixerNameMax = 63;

// Parses the profile's "mixers" section; on failure `error` names the field
// ("mixers[0].destinations[1].controls[0].id: ...").
bool ParseMixers(const nlohmann::json& j, std::vector<MixerDeviceSpec>& out, std::string& error);

// The profile name of a component or control type ("DST_SPEAKERS", "VOLUME"), or "".
std::string MixerTypeName(std::uint32_t type);

} // namespace vhw
