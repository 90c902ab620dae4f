#pragma once
// The light band's built-in presets: ten raw values per preset, band 100 Hz first, each sent to
// the driver as value × 256; and how slider positions and driver levels convert.
#include <array>
#include <cstdint>
#include <string_view>

namespace effects {

struct LightBandPreset {
    std::string_view name; // TAVILightBandPanel_<name>_epBMPRadioButton / _Label
    std::array<std::uint32_t, 10> values;
};

// clang-format off
inline constexpr std::array<LightBandPreset, 8> kLightBandPresets{{
    {"Bass1", {16257, 16257, 17273, 32768, 65535, 65535, 65535, 65535, 65535, 65535}},
    {"Bass2", {8636, 8636, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535}},
    {"Bass3", {18797, 8128, 2032, 65535, 65535, 65535, 65535, 65535, 65535, 65535}},
    {"Dance", {65535, 65535, 65535, 65535, 65535, 1016, 1524, 0, 16257, 16257}},
    {"Treble1", {65535, 65535, 65535, 65535, 65535, 65535, 0, 0, 0, 0}},
    {"Treble2", {65535, 65535, 65535, 65535, 15241, 14733, 0, 0, 0, 0}},
    {"Vocal1", {65535, 65535, 65535, 65535, 1016, 10770, 19305, 50294, 50294, 48770}},
    {"Vocal2", {62487, 55883, 57915, 22353, 1016, 9144, 32513, 57407, 58931, 59948}},
}};
// clang-format on

// The bands, in item order, as their sliders and captions are named.
inline constexpr std::array<std::string_view, 10> kLightBandNames{
    "100", "200", "400", "600", "1K", "3K", "6K", "12K", "14K", "16K"};

inline constexpr int kBandSliderMin = -32768, kBandSliderMax = 32767;
inline constexpr int kAmplitudeMax = 32767;
// The bottom of a band slider: its level is sent in the driver's own form.
inline constexpr std::uint32_t kLowestLevel = 0xFFFF00, kLowestLevelSent = 0xFFFF0000;
inline constexpr std::uint32_t kResetLevel = 0x800000;

// Slider position (top -32768) to the level sent.
constexpr std::uint32_t LevelOfPosition(int position) {
    const auto level = static_cast<std::uint32_t>(kBandSliderMax - position) * 256u;
    return level == kLowestLevel ? kLowestLevelSent : level;
}

// A level read from the driver to the slider position that shows it.
constexpr int PositionOfLevel(std::uint32_t level) {
    if (level > 0xFFFFFF)
        level = kLowestLevel;
    return kBandSliderMax - static_cast<int>(level / 256);
}

static_assert(LevelOfPosition(kBandSliderMin) == kLowestLevelSent);
static_assert(PositionOfLevel(kLowestLevelSent) == kBandSliderMin);
static_assert(LevelOfPosition(0) == 0x7FFF00 && PositionOfLevel(kResetLevel) == -1);

} // namespace effects
