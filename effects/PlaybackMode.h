#pragma once
// The playback buttons of the sound-effect page (boards without a speaker page): headphone,
// stereo speakers and AC-3 output, each a speaker mode plus two general items and the AC-3 flag.
#include "driver/Operations.h"
#include "platform/DirectSound.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace effects {

enum class PlaybackMode { Headphone, Speaker, Ac3 };

struct PlaybackButtonRow {
    PlaybackMode mode;
    std::string_view name; // SoundEffectPanel_<name>_epBMPRadioButton
    std::string_view glyph;
    platform::DWORD speakerMode;
    std::int32_t channelMask; // general item 1
    std::int32_t subMode;     // general item 8: -1 headphone, 20 speaker
};

inline constexpr std::array<PlaybackButtonRow, 3> kPlaybackButtons{{
    {PlaybackMode::Headphone, "HeadPhone", "PLAY_HEADPHONE", platform::DSSPEAKER_HEADPHONE, 3, -1},
    {PlaybackMode::Speaker, "Speaker", "PLAY_SPEAKER",
     platform::DSSPEAKER_COMBINED(platform::DSSPEAKER_STEREO, platform::DSSPEAKER_GEOMETRY_WIDE), 3,
     20},
    {PlaybackMode::Ac3, "AC3", "PLAY_AC3", platform::DSSPEAKER_5POINT1, 63, 20},
}};

class PlaybackModes {
  public:
    explicit PlaybackModes(driver::Operations& driver) : driver_(driver) {}

    // The button the hardware's state names, if any; also learns whether the AC-3 flag answers.
    // `device`: the chosen sound device, null for the default one.
    std::optional<PlaybackMode> ReadMode(const platform::GUID* device);
    // The speaker mode, the two general items, then the AC-3 flag when the driver has it.
    // `dolbyListed`: the speaker list offers its Dolby Digital 5.1 entry.
    void Apply(PlaybackMode mode, const platform::GUID* device, bool dolbyListed);

    bool Ac3Supported() const { return ac3Supported_; }

  private:
    driver::Operations& driver_;
    bool ac3Supported_ = false;
};

const PlaybackButtonRow& RowOf(PlaybackMode mode);

} // namespace effects
