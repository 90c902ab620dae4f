#pragma once
// The universal-jack codec's thresholds: six per universal jack (a high and a low for each of
// its three measurements) and two per fixed jack (rear, centre/subwoofer, side), from per-revision
// defaults, the settings file and the registry.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace jacksense {

// The store's row numbers.
enum class UioRow : int { Jack1 = 1, Rear = 2, CenLfe = 3, Jack2 = 4, Jack3 = 5, Side = 10 };

// H1, L1, H2, L2, H3, L3 of a universal jack; H, L of a fixed jack in the first two.
using UioValues = std::array<double, 6>;

struct UioThresholds {
    std::array<UioValues, 6> rows{};
    UioValues& operator[](UioRow row);
    const UioValues& operator[](UioRow row) const;
};

// The value names of a row (six or two).
std::span<const char* const> UioValueNames(UioRow row);
UioValues UioDefaults(UioRow row, std::uint16_t revision);

void LoadUioRow(UioThresholds& t, UioRow row, bool reset, std::uint16_t revision,
                const std::string& settingsIniPath);
void SaveUioRow(const UioThresholds& t, UioRow row);

// What a universal jack holds from its three levels (output codes 1..4; the presence read is
// the caller's).
int UniversalKind(const UioValues& t, const std::array<double, 3>& m);
// A fixed jack: power speaker, microphone, or headphone or passive speaker.
int FixedKind(double high, double low, double level);

// A universal jack sensed as `sensed` holds `chosen`: its six thresholds move around its levels.
void CorrectUioThresholds(UioValues& t, const std::array<double, 3>& m, int sensed, int chosen);

} // namespace jacksense
