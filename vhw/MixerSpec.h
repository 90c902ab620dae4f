#pragma once
// The mixer devices a machine profile describes: devices with destination lines, their source
// lines and the controls on each line, with the values the machine starts with.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vhw {

// Line and control kinds, numbered as the platform's mixer interface numbers them (the platform
// layer checks that its own constants agree).
namespace mixer_type {
inline constexpr std::uint32_t kDstUndefined = 0x0000, kDstDigital = 0x0001, kDstLine = 0x0002,
                               kDstMonitor = 0x0003, kDstSpeakers = 0x0004, kDstHeadphones = 0x0005,
                               kDstWaveIn = 0x0007;
inline constexpr std::uint32_t kSrcUndefined = 0x1000, kSrcDigital = 0x1001, kSrcLine = 0x1002,
                               kSrcMicrophone = 0x1003, kSrcSynthesizer = 0x1004,
                               kSrcCompactDisc = 0x1005, kSrcPcSpeaker = 0x1007,
                               kSrcWaveOut = 0x1008, kSrcAuxiliary = 0x1009, kSrcAnalog = 0x100A;
inline constexpr std::uint32_t kOnOff = 0x20010001, kMute = 0x20010002, kLoudness = 0x20010004,
                               kVolume = 0x50030001, kMux = 0x70010001;
} // namespace mixer_type

// Controls are identified machine-wide by their id; this id marks "no control".
inline constexpr std::uint32_t kNoMixerControl = 0xFFFFFFFF;

inline constexpr std::size_t kMixerDeviceNameMax = 31;
inline constexpr std::size_t kMixerShortNameMax = 15;
inline constexpr std::size_t kMixerNameMax = 63;

struct MixerControlSpec {
    std::uint32_t id = 0;
    std::uint32_t type = 0;
    std::string shortName, name;
    bool uniform = true;        // one value stands for every channel of the line
    std::uint32_t channels = 1; // values of a non-list control: 1 when uniform, else the line's
    std::uint32_t minimum = 0, maximum = 1, steps = 1;
    std::vector<std::string> items; // list (MUX) controls only
    std::vector<std::uint32_t> initial;

    bool IsList() const { return type == mixer_type::kMux; }
    // Values stored for the control: one per channel, or one flag per list item.
    std::size_t ValueCount() const { return IsList() ? items.size() : channels; }
};

struct MixerLineSpec {
    std::uint32_t componentType = 0;
    std::string shortName, name;
    std::uint32_t channels = 2;
    std::vector<MixerControlSpec> controls;
    std::vector<MixerLineSpec> sources; // destination lines only
};

struct MixerDeviceSpec {
    std::string name;
    bool opens = true; // false: the device refuses every open (held by another program)
    std::vector<MixerLineSpec> destinations;
};

// Parses the profile's "mixers" section; on failure `error` names the field
// ("mixers[0].destinations[1].controls[0].id: ...").
bool ParseMixers(const nlohmann::json& j, std::vector<MixerDeviceSpec>& out, std::string& error);

// The profile name of a component or control type ("DST_SPEAKERS", "VOLUME"), or "".
std::string MixerTypeName(std::uint32_t type);

} // namespace vhw
