#pragma once
// The driver's sensing routes: each value of set G item 12 connects one jack to the sensing
// path and drives it from one stereo pair of the playback channels (1 front, 2 centre and low
// frequency, 3 back, 4 side).
#include "vhw/AudioSpec.h"

#include <cstdint>
#include <optional>

namespace vhw {

// When the routed jack is driven by the codec during sensing.
enum class SenseDrive {
    Always,
    WhenLineInIsOutput, // set G item 26 is 1
    WhenMicInIsOutput,  // set G item 27 is 1
};

struct SenseRoute {
    std::uint16_t value; // of set G item 12
    JackId jack;
    int pair;
    SenseDrive drive;
    int setting; // universal jack 1..3 whose measurement setting (items 32..34) applies; 0 none
};

inline constexpr SenseRoute kSenseRoutes[] = {
    {1, JackId::LineOut, 1, SenseDrive::Always, 0},
    {2, JackId::Rear, 3, SenseDrive::Always, 0},
    {3, JackId::CenterLfe, 2, SenseDrive::Always, 0},
    {4, JackId::LineIn, 3, SenseDrive::WhenLineInIsOutput, 0},
    {5, JackId::MicIn, 2, SenseDrive::WhenMicInIsOutput, 0},
    // The universal jacks sit where line out, line in and mic in sit on other codecs.
    {7, JackId::LineOut, 3, SenseDrive::Always, 1},
    {8, JackId::LineIn, 3, SenseDrive::Always, 2},
    {9, JackId::MicIn, 3, SenseDrive::Always, 3},
    {10, JackId::Side, 4, SenseDrive::Always, 0},
    {11, JackId::FrontHeadphone, 1, SenseDrive::Always, 0},
    {12, JackId::FrontLineIn, 1, SenseDrive::Always, 0},
    {13, JackId::FrontMic, 1, SenseDrive::Always, 0},
};

inline std::optional<SenseRoute> FindSenseRoute(std::uint32_t value) {
    for (const auto& r : kSenseRoutes)
        if (r.value == value)
            return r;
    return std::nullopt;
}

} // namespace vhw
