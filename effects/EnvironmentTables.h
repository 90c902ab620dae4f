#pragma once
// The acoustic environments of the sound-effect page: their names in list order, the reverb
// record of each (the routes other than the driver's listener send these), the five quick
// buttons, and the tolerance by which two records count as the same environment.
#include "driver/Records.h"

#include <array>
#include <string_view>

namespace effects {

// List order. 1..26 are the listener's environments 0..25; 0..23 are also the rows of the
// reverb table; the last name is the stored customized environment's.
inline constexpr std::array<std::string_view, 28> kEnvironmentNames{
    "<None>",           "Generic",    "Padded Cell",    "Room",        "Bathroom",   "Living Room",
    "Stone Room",       "Auditorium", "Concert Hall",   "Cave",        "Arena",      "Hangar",
    "Carpeted Hallway", "Hallway",    "Stone Corridor", "Alley",       "Forest",     "City",
    "Mountains",        "Quarry",     "Plain",          "Parking Lot", "Sewer Pipe", "Under Water",
    "Drugged",          "Dizzy",      "Psychotic",      "<Customized>"};

inline constexpr int kNoEnvironment = 0;
// The customized entry: last of the listener's list, after the 24 rows otherwise.
inline constexpr int kCustomizedListenerEntry = 27;
inline constexpr int kCustomizedReverbEntry = 24;
inline constexpr int kReverbPresetCount = 24;

// Row 0 is the "off" record used for "<None>".
extern const std::array<driver::ReverbSettings, kReverbPresetCount> kEnvironmentPresets;

// Equal when Room HF, Reflections and Reverb are equal and the seven other fractional fields
// differ by less than 0.00001; Room and HF Reference are not compared.
bool ReverbRecordsMatch(const driver::ReverbSettings& a, const driver::ReverbSettings& b);

// The quick buttons and the entries they choose.
struct QuickButton {
    std::string_view name; // SoundEffectPanel_Environment_<name>_epBMPRadioButton
    int entry;
    std::string_view glyph;
};
inline constexpr std::array<QuickButton, 5> kQuickButtons{{
    {"UnderWater", 23, "ENV_UNDERWATER"},
    {"Musenm", 7, "ENV_AUDITORIUM"},
    {"BathRoom", 4, "ENV_BATHROOM"},
    {"Sewer", 22, "ENV_SEWERPIPE"},
    {"Arena", 10, "ENV_ARENA"},
}};

} // namespace effects
