#pragma once
// The speaker modes and the values each one writes to the hardware: the DirectSound speaker
// configuration, the driver's general channel mask and geometry, the speaker-node items and the
// channel count.
#include <cstdint>
#include <optional>

namespace speakers {

inline constexpr std::uint32_t kStereoWide = 0x00140004; // stereo speakers, wide geometry
inline constexpr std::int32_t kHeadphoneGeometry = -1, kSpeakerGeometry = 20;

struct SpeakerMode {
    std::optional<int> ac97Index;             // position in the AC'97 mode list
    std::uint32_t hdTag;                      // item object of the HD-audio mode list
    std::uint32_t directSound;                // speaker configuration
    std::uint32_t channelMask;                // general item 1
    std::int32_t geometry;                    // general item 8
    std::uint32_t nodeMask;                   // speaker-node item 0
    std::optional<std::int32_t> nodeGeometry; // speaker-node item 1, when written
    std::uint32_t channels;
};

inline constexpr SpeakerMode kSpeakerModes[] = {
    {0, 3000, 1, 3, kHeadphoneGeometry, 3, kHeadphoneGeometry, 2},       // headphone
    {1, 3001, kStereoWide, 3, kSpeakerGeometry, 3, kSpeakerGeometry, 2}, // 2 channels
    {2, 3002, 3, 51, kSpeakerGeometry, 51, std::nullopt, 4},             // 4 channels
    {3, 3003, 6, 63, kSpeakerGeometry, 63, std::nullopt, 6},             // 6 channels
    {4, 3004, 7, 1599, kSpeakerGeometry, 1599, std::nullopt, 8},         // 8 channels
    {std::nullopt, 3005, 6, 63, kSpeakerGeometry, 63, std::nullopt, 6},  // Dolby Digital 5.1
    {std::nullopt, 3006, kStereoWide, 3, kSpeakerGeometry, 3, kSpeakerGeometry, 2}, // Dolby/PCM
};

} // namespace speakers
