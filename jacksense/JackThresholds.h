#pragma once
// The thresholds that turn a jack's level into a device kind: one (high, middle, low) triple per
// sensed jack, from per-codec defaults, the settings file and the registry.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace jacksense {

enum class ThresholdRow {
    Front = 1,     // line out
    SRear,         // line-in jack measured as a shared surround output
    SCenLfe,       // mic-in jack measured as a shared centre/subwoofer output
    Rear,          // rear (surround) output
    CenLfe,        // centre/subwoofer output
    SFrontLineOut, // front-panel headphone jack
    SFrontLineIn,  // front-panel line-in jack
    SFrontMicIn,   // front-panel mic-in jack
};
inline constexpr std::size_t kThresholdRows = 8;

struct ThresholdTriple {
    double high = 0, middle = 0, low = 0;
    bool operator==(const ThresholdTriple&) const = default;
};

struct JackThresholds {
    std::array<ThresholdTriple, kThresholdRows> rows{};
    ThresholdTriple& operator[](ThresholdRow r) { return rows[static_cast<std::size_t>(r) - 1]; }
    const ThresholdTriple& operator[](ThresholdRow r) const {
        return rows[static_cast<std::size_t>(r) - 1];
    }
};

// "Front", "SRear", ...: the registry and settings-file names add "H", "M" or "L".
std::string_view RowPrefix(ThresholdRow row);

// The built-in triple for a row on a codec (its model and the revision word of its identity).
ThresholdTriple DefaultThresholds(ThresholdRow row, std::uint16_t codecModel,
                                  std::uint16_t revision);

// Defaults, then the settings file's [Jack Sense] keys, then (without reset) the registry's
// values under HKLM "Software\Corvane\Jack Sense". With reset the registry's values are deleted.
void LoadThresholdRow(JackThresholds& thresholds, ThresholdRow row, bool reset,
                      std::uint16_t codecModel, std::uint16_t revision,
                      const std::string& settingsIniPath);
// Writes the triple as three 8-byte binary values; skipped when the key cannot be made.
void SaveThresholdRow(const JackThresholds& thresholds, ThresholdRow row);

} // namespace jacksense
