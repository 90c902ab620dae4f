#pragma once
// The environment editor's twelve properties in each route: the caption's language key, the
// listener property (or record field) behind the row, its limits and how its value is shown.
#include "driver/Records.h"

#include <array>
#include <cstdint>
#include <string_view>

#include <QString>

namespace effects {

enum class ValueKind { Integer, Number };

struct EditorRow {
    std::string_view key;     // section "EAX Editor"
    std::string_view caption; // the English caption
    std::uint32_t property;   // the listener's property id, or the record's field index
    double minimum, maximum;
    ValueKind kind;
    int precision, decimals; // significant digits and decimals of a Number
    std::string_view suffix;
    bool snapsNearZero = false; // the air absorption: values above -1 become -0.001
};

// The listener's rows: each names a property of the EAX 2.0 listener (its single item).
// clang-format off
inline constexpr std::array<EditorRow, 12> kListenerRows{{
    {"Environment Sizee", "Environment Size", 12, 1, 100, ValueKind::Number, 3, 1, " m"},
    {"Environment Diffussion", "Environment Diffussion", 13, 0, 1, ValueKind::Number, 1, 1, ""},
    {"Room", "Room", 2, -10000, 0, ValueKind::Integer, 0, 0, " mB"},
    {"Room HF", "Room HF", 3, -10000, 0, ValueKind::Integer, 0, 0, ""},
    {"Room Roll-off Factor", "Room Roll-off Factor", 4, 0, 10, ValueKind::Number, 2, 1, ""},
    {"Air Absorption HF", "Air Absorption HF", 14, -100, 0, ValueKind::Number, 3, 3, " mB/m", true},
    {"Reflections", "Reflections", 7, -10000, 1000, ValueKind::Integer, 0, 0, " mb"},
    {"Reflections Delay", "Reflections Delay", 8, 0, 0.3, ValueKind::Number, 1, 1, " s"},
    {"Reverb", "Reverb", 9, -10000, 2000, ValueKind::Integer, 0, 0, " mb"},
    {"Reverb Delay", "Reverb Delay", 10, 0, 0.1, ValueKind::Number, 1, 1, " s"},
    {"Decay Time", "Decay Time", 5, 0.1, 20, ValueKind::Number, 2, 1, " s"},
    {"Decay HF Ratio", "Decay HF Ratio", 6, 0.1, 2, ValueKind::Number, 1, 1, ""},
}};

// The reverb record's rows, in record order (property = field index).
inline constexpr std::array<EditorRow, 12> kRecordRows{{
    {"Room", "Room", 0, -10000, 0, ValueKind::Integer, 0, 0, " mB"},
    {"Room HF", "Room HF", 1, -10000, 0, ValueKind::Integer, 0, 0, " mB"},
    {"Room Roll-off Factor", "Room Roll-off Factor", 2, 0, 10, ValueKind::Number, 2, 3, ""},
    {"Decay Time", "Decay Time", 3, 0.1, 20, ValueKind::Number, 2, 3, " s"},
    {"Decay HF Ratio", "Decay HF Ratio", 4, 0.1, 2, ValueKind::Number, 1, 3, ""},
    {"Reflections", "Reflections", 5, -10000, 1000, ValueKind::Integer, 0, 0, " mB"},
    {"Reflections Delay", "Reflections Delay", 6, 0, 0.3, ValueKind::Number, 1, 3, " s"},
    {"Reverb", "Reverb", 7, -10000, 2000, ValueKind::Integer, 0, 0, " mB"},
    {"Reverb Delay", "Reverb Delay", 8, 0, 0.1, ValueKind::Number, 1, 3, " s"},
    {"Diffusion", "Diffusion", 9, 0, 100, ValueKind::Number, 3, 1, " %"},
    {"Density", "Density", 10, 0, 100, ValueKind::Number, 3, 1, " %"},
    {"HF Reference", "HF Reference", 11, 20, 20000, ValueKind::Number, 5, 1, " Hz"},
}};
// clang-format on

inline constexpr int kTrackBarMax = 30000, kTrackBarTick = 3000;

// A row's value in the listener's block or the reverb record, and its change.
double ListenerValue(const driver::EaxListenerBlock& block, std::uint32_t property);
double RecordValue(const driver::ReverbSettings& record, std::uint32_t field);
void SetRecordValue(driver::ReverbSettings& record, std::uint32_t field, double value);

// The value as the list shows it: integers as they are, numbers rounded to the row's significant
// digits and shown with its decimals and the user's digit grouping; then the unit.
QString FormatValue(const EditorRow& row, double value);

// The track bar's position for a value (0 for a value that is not a number; clamped).
int TrackPosition(const EditorRow& row, double value);
// The value of a track bar position: integers truncated, the air absorption's small values
// snapped to -0.001.
double ValueAt(const EditorRow& row, int position);

} // namespace effects
