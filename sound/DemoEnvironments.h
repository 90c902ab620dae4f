#pragma once
// The 3D demo's four rooms: the environment group's entries, each the reverb record of one row of
// the sound-effect page's environment presets (row 0 is the "off" record), sent to the playing
// sound through the I3DL2 listener properties.
#include "driver/Records.h"

#include <array>
#include <string_view>

namespace sound {

struct DemoEnvironment {
    std::string_view name; // also its key in the language file's [Env] section
    int presetRow;
    driver::ReverbSettings record;
};

inline constexpr std::array<DemoEnvironment, 4> kDemoEnvironments{{
    {"<None>",
     0,
     {-10000, -6000, 0.0f, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f, 5000.0f}},
    {"Bathroom",
     4,
     {0, -1200, 0.0f, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100.0f, 60.0f, 5000.0f}},
    {"Stone Corridor",
     14,
     {0, -237, 0.0f, 2.7f, 0.79f, -1214, 0.013f, 395, 0.02f, 100.0f, 100.0f, 5000.0f}},
    {"Under Water",
     23,
     {0, -4000, 0.0f, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 100.0f, 100.0f, 5000.0f}},
}};

} // namespace sound
