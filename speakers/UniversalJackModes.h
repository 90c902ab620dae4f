#pragma once
// The universal-jack codec's five speaker modes: what each setter writes (the DirectSound code,
// general items 1, 8 and 22) and what the mode change closes with, and how a mode read from
// the hardware chooses its entry.
#include "speakers/SpeakerModes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace speakers {

struct UniversalJackMode {
    std::uint32_t tag;  // the list item's tag
    std::uint32_t code; // DirectSound speaker configuration
    std::int32_t channelMask, geometry;
    std::uint16_t channels; // general item 22
    bool eightChannel;
    std::int32_t closingMask; // what the mode change writes last
};

// By entry: headphone, two, four, six and eight channels.
inline constexpr std::array<UniversalJackMode, 5> kUniversalJackModes{{
    {kTagHeadphone, kModeHeadphone, 3, kHeadphoneGeometry, 2, false, 3},
    {kTagTwo, kStereoWide, 3, kSpeakerGeometry, 2, false, 3},
    {kTagFour, kModeQuad, 51, kSpeakerGeometry, 4, false, 51},
    {kTagSix, kModeFivePointOne, 63, kSpeakerGeometry, 6, false, 63},
    {kTagEight, kModeSevenPointOne, 1599, kSpeakerGeometry, 8, true, kEightChannelClosingMask},
}};
inline constexpr std::size_t kUniversalFourEntry = 2, kUniversalEightEntry = 4;

// The entry of a DirectSound answer, by its low byte; nothing for another answer.
constexpr std::optional<std::size_t> UniversalEntryOfCode(std::uint32_t code) {
    for (std::size_t i = 0; i < kUniversalJackModes.size(); ++i)
        if ((kUniversalJackModes[i].code & 0xFF) == (code & 0xFF))
            return i;
    return std::nullopt;
}

// Without one, the driver's channel items: eight channels (the closing mask, or the mask the
// eight-channel setter itself writes, read back before any closing), six, four (51 or the quad
// mask some drivers report, 263), else headphone or two by the geometry.
constexpr std::size_t UniversalEntryOfChannels(std::int32_t mask, std::int32_t geometry) {
    if (mask == kEightChannelClosingMask || mask == kUniversalJackModes[4].channelMask)
        return 4;
    if (mask == 63)
        return 3;
    if (mask == 51 || mask == 263)
        return 2;
    return geometry == kHeadphoneGeometry ? 0 : 1;
}

} // namespace speakers
