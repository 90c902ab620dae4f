#pragma once
// The equalizer's built-in presets: the four named buttons (0..3) and the "Others" group
// (4..11). Gains in hundredths of a decibel, band 0 first. The names double as the language
// file's keys (section EQ).
#include <array>
#include <cstdint>
#include <string_view>

namespace effects {

struct EqualizerPreset {
    std::string_view name;
    std::array<std::int32_t, 10> gains;
};

inline constexpr int kNamedPresetCount = 4, kOtherPresetCount = 8;

// clang-format off
inline constexpr std::array<EqualizerPreset, 12> kEqualizerPresets{{
    {"Pop", {-200, 200, 400, 580, 400, -200, -350, -350, -350, -350}},
    {"Live", {-360, 0, 420, 530, 590, 530, 250, 200, 100, 50}},
    {"Club", {0, 0, 200, 500, 500, 500, 200, 0, 0, 0}},
    {"Rock", {400, 200, -250, -530, -250, 250, 530, 650, 650, 650}},
    {"Bass", {1000, 900, 800, 320, 0, -320, -500, -670, -800, -800}},
    {"Treble", {-800, -800, -800, -450, 0, 320, 900, 900, 900, 900}},
    {"Vocal", {-300, 500, 500, 500, -300, -300, -300, -300, -300, -300}},
    {"Powerful", {800, 790, 440, -440, -260, 150, 680, 790, 910, 970}},
    {"Dance", {700, 480, 140, 0, 0, -370, -530, -530, 0, 0}},
    {"Soft", {200, 0, -130, -350, -130, 190, 400, 580, 680, 750}},
    {"Party", {550, 550, 0, 0, 0, 0, 0, 0, 550, 550}},
    {"Classical", {0, 0, 0, 0, 0, 0, -500, -500, -500, -600}},
}};
// clang-format on

} // namespace effects
