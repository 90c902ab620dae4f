#pragma once
// Which playback channels each jack carries when it is an output, and where the HD-audio
// driver keeps its output switch.
#include "vhw/AudioSpec.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vhw {

// Stereo pairs of the codec's eight channels.
enum class ChannelPair { None, Front, CenterLfe, Back, Side };

// Whether a jack of an AC'97 codec is an output: fixed, or by the mixer's shared-jack switches.
enum class Ac97Role {
    Output,
    Input,
    LineInShared, // an output when the line input is switched to the rear speakers
    MicInShared,  // an output when the mic input is switched to centre/subwoofer
};

struct JackRole {
    JackId jack;
    ChannelPair pair; // what it carries as an output
    // HD audio: the set H item holding the jack's output switch.
    std::optional<std::uint32_t> hdPosition;
    Ac97Role ac97;
    // The codec with driver-switched jacks: which of its universal jacks (1..3, types in set G
    // items 29..31) this is; 0 for none. There the type decides instead of the mixer.
    int universal;
};

inline constexpr JackRole kJackRoles[kJackCount] = {
    {JackId::LineOut, ChannelPair::Front, 0, Ac97Role::Output, 1},
    {JackId::LineIn, ChannelPair::Back, 6, Ac97Role::LineInShared, 2},
    {JackId::MicIn, ChannelPair::CenterLfe, 4, Ac97Role::MicInShared, 3},
    {JackId::Rear, ChannelPair::Back, 1, Ac97Role::Output, 0},
    {JackId::CenterLfe, ChannelPair::CenterLfe, 2, Ac97Role::Output, 0},
    {JackId::Side, ChannelPair::Side, 3, Ac97Role::Output, 0},
    {JackId::FrontHeadphone, ChannelPair::Front, 7, Ac97Role::Output, 0},
    {JackId::FrontLineIn, ChannelPair::Front, 7, Ac97Role::Input, 0},
    {JackId::FrontMic, ChannelPair::Front, 5, Ac97Role::Input, 0},
    // The universal audio jack's connectors are switched by their own page's items.
    {JackId::Uaj1, ChannelPair::None, std::nullopt, Ac97Role::Input, 0},
    {JackId::Uaj2, ChannelPair::None, std::nullopt, Ac97Role::Input, 0},
};

// Universal-jack types (G 29..31): what each jack is switched to.
inline constexpr std::uint16_t kUniversalLineIn = 0, kUniversalMic = 1, kUniversalOutput = 2,
                               kUniversalEmpty = 4, kUniversalCenterLfe = 5;

// WAVEFORMATEXTENSIBLE speaker bits that open each codec channel: eight-channel masks use
// either the side bits or the front-of-centre bits for the side pair, and the four-channel
// mask with a back-centre bit opens the back pair.
inline constexpr std::array<std::uint32_t, 8> kChannelMaskBits = {
    0x1, 0x2, 0x4, 0x8, 0x10 | 0x100, 0x20 | 0x100, 0x200 | 0x40, 0x400 | 0x80,
};

} // namespace vhw
