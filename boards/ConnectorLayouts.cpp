/*
 * Holds the fixed connector layouts: shared jack lists for the back and front panels, picture
 * lists per slot, and one ConnectorLayout row per board that ties a board match to its two jack
 * lists, its speaker-mode mask, its look flags and its pictures. Several rows point at the same
 * lists, so editing a list changes every board that uses it. All arrays are constexpr with static
 * storage, so the spans inside the rows, the span ConnectorLayouts returns and the pointer
 * FindConnectorLayout returns stay valid for the whole run.
 */
#include "boards/ConnectorLayouts.h"

#include "boards/BoardVendors.h"

namespace boards {
namespace {

using S = ConnectorSlot;
using T = ConnectorText;
namespace f = layout_flags;
namespace m = layout_modes;

// --- Jack lists ------------------------------------------------------------------------------

constexpr LayoutJack kSixJackBack[] = {
    {S::LineOut, T::FrontSpeakerOut}, {S::Rear, T::RearSpeakerOut}, {S::CenterLfe, T::CenterLfeOut},
    {S::Side, T::SideSpeakerOut},     {S::LineIn, T::LineIn},       {S::MicIn, T::MicIn},
};
// Three-jack back panels caption the line-out jack as the front speaker output; the stereo list
// below captions the same slot as plain line out.
constexpr LayoutJack kThreeJackBack[] = {
    {S::LineIn, T::LineIn}, {S::LineOut, T::FrontSpeakerOut}, {S::MicIn, T::MicIn}};
constexpr LayoutJack kStereoBack[] = {{S::LineOut, T::LineOut}, {S::MicIn, T::MicIn}};
constexpr LayoutJack kHeadphoneMicFront[] = {{S::FrontHeadphone, T::Headphone},
                                             {S::FrontMicIn, T::MicIn}};
// Used in place of the headphone front panel; rows that take it pair it with kLineInFrontPictures,
// the only picture list with a FrontLineIn entry.
constexpr LayoutJack kLineInMicFront[] = {{S::FrontLineIn, T::LineIn}, {S::FrontMicIn, T::MicIn}};

// --- Pictures --------------------------------------------------------------------------------

constexpr LayoutPicture kSixJackPictures[] = {
    {S::LineOut, "40X40GREEN"},        {S::Rear, "40X40BLACK"},
    {S::CenterLfe, "40X40ORANGE"},     {S::Side, "40X40GRAY"},
    {S::LineIn, "40X40BLUE"},          {S::MicIn, "40X40PINK"},
    {S::FrontHeadphone, "40X40GREEN"}, {S::FrontMicIn, "40X40PINK"},
    {S::DigitalOut, "SPDIF_B_R"},
};
// Picture lists also cover the front slots and the digital output, which no jack list names.
constexpr LayoutPicture kThreeJackPictures[] = {
    {S::LineIn, "40X40BLUE"},     {S::LineOut, "40X40GREEN"},
    {S::MicIn, "40X40PINK"},      {S::FrontHeadphone, "40X40GREEN"},
    {S::FrontMicIn, "40X40PINK"}, {S::DigitalOut, "SPDIF_BLACK_GREEN"},
};
constexpr LayoutPicture kLineInFrontPictures[] = {
    {S::LineIn, "40X40BLUE"},      {S::LineOut, "40X40GREEN"},   {S::MicIn, "40X40PINK"},
    {S::FrontLineIn, "40X40BLUE"}, {S::FrontMicIn, "40X40PINK"}, {S::DigitalOut, "SPDIF_B_R"},
};
// No LineIn picture here, matching kStereoBack, which has no line-in jack.
constexpr LayoutPicture kStereoPictures[] = {{S::LineOut, "40X40GREEN"},
                                             {S::MicIn, "40X40PINK"},
                                             {S::FrontHeadphone, "40X40GREEN"},
                                             {S::FrontMicIn, "40X40PINK"},
                                             {S::DigitalOut, "SPDIF_BLACK_GREEN"}};

// The four analog modes are bits 0 to 3, so this mask is 1|2|4|8 = 15; adding m::kEight gives 31.
constexpr std::uint8_t kAllAnalogModes = m::kHeadphone | m::kTwo | m::kFour | m::kSix;

// Rows list, in ConnectorLayout's field order, the match, back jacks, front jacks, mode mask,
// flags and pictures. The 0xA002 and 0xA012 rows leave out kHeadphone, so those boards offer no
// headphone mode.
constexpr ConnectorLayout kLayouts[] = {
    {Board(kTavimaxVendor, 0xA0F2), kSixJackBack, kHeadphoneMicFront,
     kAllAnalogModes | m::kEight | m::kDolbyDigital51, f::kBackCaptionsLeft, kSixJackPictures},
    {Board(kTavimaxVendor, 0xA0E2), kSixJackBack, kHeadphoneMicFront, kAllAnalogModes | m::kEight,
     f::kBackCaptionsLeft | f::kFrontCaptionsLeft, kSixJackPictures},
    {Board(kTavimaxVendor, 0xFA00, 0xFA01), kThreeJackBack, kHeadphoneMicFront, kAllAnalogModes,
     f::kCaptionClicksRetask | f::kRearRetasking, kThreeJackPictures},
    {Board(kTavimaxVendor, 0xA002), kThreeJackBack, kHeadphoneMicFront,
     m::kTwo | m::kFour | m::kSix, f::kCaptionClicksRetask | f::kRearRetasking | f::kBackCompact,
     kThreeJackPictures},
    {Board(kTavimaxVendor, 0xA012), kThreeJackBack, kHeadphoneMicFront,
     m::kTwo | m::kFour | m::kSix, f::kRearRetasking | f::kBackCompact | f::kFrontCompact,
     kThreeJackPictures},
    {Board(kTavimaxVendor, 0xA102), kThreeJackBack, kLineInMicFront, kAllAnalogModes,
     f::kCaptionClicksRetask | f::kRearRetasking | f::kCaptionsWithoutBorder, kLineInFrontPictures},
    {Board(kTavimaxVendor, 0xA112), kThreeJackBack, kLineInMicFront, kAllAnalogModes,
     f::kCaptionsWithoutBorder | f::kFrontWithoutCaption, kLineInFrontPictures},
    {Board(kTavimaxVendor, 0xAF02), kThreeJackBack, kHeadphoneMicFront,
     kAllAnalogModes | m::kDolbyDigital51 | m::kDigitalPcm,
     f::kCaptionClicksRetask | f::kRearRetasking | f::kFrontWithoutCaption, kThreeJackPictures},
    {Board(kTavimaxVendor, 0xAF12), kThreeJackBack, kHeadphoneMicFront, kAllAnalogModes,
     f::kRearRetasking | f::kFrontWithoutCaption | f::kFrontCompact, kThreeJackPictures},
    // The stereo notebooks of this series: headphone, two speakers or Dolby Digital out.
    {Board(0x1A56, 0x8006, 0x8008), kStereoBack, kHeadphoneMicFront,
     m::kHeadphone | m::kTwo | m::kDolbyDigital51, f::kCaptionsWithoutBorder | f::kFrontCompact,
     kStereoPictures},
    {Board(0x1A56, 0x800A, 0x800C), kThreeJackBack, kHeadphoneMicFront,
     m::kTwo | m::kFour | m::kSix | m::kDigitalPcm,
     f::kCaptionClicksRetask | f::kRearRetasking | f::kBackCaptionsLeft, kThreeJackPictures},
};

} // namespace

std::span<const ConnectorLayout> ConnectorLayouts() {
    return kLayouts;
}

// Returns a pointer into kLayouts, which the caller must not free, or null when no row matches the
// board.
const ConnectorLayout* FindConnectorLayout(const BoardKey& board) {
    return FirstMatch<ConnectorLayout>(kLayouts, board);
}

} // namespace boards
