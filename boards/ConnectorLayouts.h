#pragma once
// The OEM boards whose HD connector groups are drawn from a fixed layout instead of the pins:
// which jacks each panel shows with which caption, which speaker modes the board offers, how the
// groups look, and the connector pictures. One row per board model, found by one matcher.
#include "boards/BoardMatch.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace boards {

// The caption/picture pairs of the connector groups, the first nine in the order of the
// fixed-layout caption list (line out, rear, centre/subwoofer, side, mic in, front mic in, line
// in, front line in, front headphone); the digital output only carries a picture.
enum class ConnectorSlot : std::uint8_t {
    LineOut,
    Rear,
    CenterLfe,
    Side,
    MicIn,
    FrontMicIn,
    LineIn,
    FrontLineIn,
    FrontHeadphone,
    DigitalOut,
};
inline constexpr std::size_t kCaptionedSlots = 9;

// The caption a layout writes on a jack (the speaker page's texts).
enum class ConnectorText : std::uint8_t {
    FrontSpeakerOut,
    RearSpeakerOut,
    CenterLfeOut,
    SideSpeakerOut,
    MicIn,
    LineIn,
    Headphone,
    LineOut,
};

struct LayoutJack {
    ConnectorSlot slot;
    ConnectorText text;
};

struct LayoutPicture {
    ConnectorSlot slot;
    std::string_view bitmap;
};

// The speaker modes a board offers, by the HD mode list's tags 3000..3006.
namespace layout_modes {
inline constexpr std::uint8_t kHeadphone = 1 << 0, kTwo = 1 << 1, kFour = 1 << 2, kSix = 1 << 3,
                              kEight = 1 << 4, kDolbyDigital51 = 1 << 5, kDigitalPcm = 1 << 6;
}

namespace layout_flags {
inline constexpr std::uint16_t kCaptionClicksRetask = 1 << 0;
inline constexpr std::uint16_t kRearRetasking = 1 << 1;
inline constexpr std::uint16_t kCaptionsWithoutBorder = 1 << 2;
inline constexpr std::uint16_t kBackCaptionsLeft = 1 << 3;
inline constexpr std::uint16_t kFrontCaptionsLeft = 1 << 4;
inline constexpr std::uint16_t kBackCompact = 1 << 5;
inline constexpr std::uint16_t kFrontCompact = 1 << 6;
inline constexpr std::uint16_t kFrontWithoutCaption = 1 << 7;
} // namespace layout_flags

struct ConnectorLayout {
    BoardMatch match;
    std::span<const LayoutJack> back;
    std::span<const LayoutJack> front;
    std::uint8_t modeMask;
    std::uint16_t flags;
    std::span<const LayoutPicture> pictures;

    bool Has(std::uint16_t flag) const { return (flags & flag) != 0; }
};

std::span<const ConnectorLayout> ConnectorLayouts();
// The board's row (the pair the driver reports), or none.
const ConnectorLayout* FindConnectorLayout(const BoardKey& board);

} // namespace boards
