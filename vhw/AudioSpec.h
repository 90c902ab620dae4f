#pragma once
// The audio side of a machine profile: the DirectSound playback and capture devices the system
// lists, and the codec's jacks with what is plugged into each.
#include "vhw/ItemCatalog.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vhw {

struct RenderDeviceSpec {
    std::string description;
    Guid guid;
    // The driver interface whose speaker-node items (set L) hold this device's speaker
    // configuration: "rear" or "front".
    std::string interfaceKey = "rear";
    std::uint32_t speakerConfig = 0x00140004; // used when the driver offers no set-L items
    bool globalReverb = true;                 // answers the global-reverb and I3DL2 property sets
    // The most speaker channels the device takes; a configuration with more is taken as stereo.
    std::uint32_t maxChannels = 8;
};

struct CaptureDeviceSpec {
    std::string description;
    Guid guid;
};

// The codec's jacks, by the place the driver gives them.
enum class JackId {
    LineOut,
    LineIn,
    MicIn,
    Rear,
    CenterLfe,
    Side,
    FrontHeadphone,
    FrontLineIn,
    FrontMic,
    // The universal audio jack's two connectors (no sensing path).
    Uaj1,
    Uaj2,
};
inline constexpr std::size_t kJackCount = 11;

struct JackSpec {
    JackId id = JackId::LineOut;
    bool present = false;
    double sourceOhms = 100.0;       // output stage seen from the jack
    std::optional<double> shuntOhms; // input network across the jack (line input, mic bias)
    std::optional<std::uint32_t> presenceItem; // set G item telling whether something is plugged
    std::string plugged = "nothing";           // the device plugged when the machine is made
    // Universal jacks: output resistance for measurement settings 1, 2 and 3.
    std::optional<std::array<double, 3>> measureOhms;
    std::size_t render = 0; // the playback device that drives the jack
};

struct AudioSpec {
    std::vector<RenderDeviceSpec> render;
    std::vector<CaptureDeviceSpec> capture;
    // Attenuation of the codec's sensing path, in dB: the program adds it back as its level
    // offset.
    double senseAttenuationDb = 12.0;
    // The capture input's own noise, as a fraction of full scale (about 2 LSB by default).
    double inputNoise = 2.0 / 32768.0;
    // How long the universal audio jack's driver takes to detect a connector's device (ms).
    std::uint32_t uajDetectMs = 400;
    std::array<JackSpec, kJackCount> jacks{};

    const JackSpec* Jack(JackId id) const {
        const JackSpec& j = jacks[static_cast<std::size_t>(id)];
        return j.present ? &j : nullptr;
    }
};

std::string_view JackName(JackId id);
std::optional<JackId> JackByName(std::string_view name);

// Parses the optional "audio" section of a profile; `error` names the offending field.
bool ParseAudioProfile(const nlohmann::json& profile, AudioSpec& out, std::string& error);

} // namespace vhw
