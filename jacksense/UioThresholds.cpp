/*
 * Keeps the threshold bands for the universal jack rows, classifies a row's measured levels with
 * them, and moves them after a correction. A row's values start from the revision's defaults, then
 * a settings file overrides them, then the registry. SaveUioRow writes them back to the registry.
 * Three-measurement rows hold a high and a low bound for each measurement; the other rows hold one
 * pair.
 */
#include "jacksense/UioThresholds.h"

#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include <cmath>
#include <cstdlib>

namespace jacksense {
namespace {

constexpr const char* kKey = "Software\\Corvane\\Jack Sense";
constexpr const char* kSection = "Jack Sense";
// A value from the settings file is cut to 15 characters before strtod parses it.
constexpr std::size_t kValueChars = 16;

constexpr const char* kJack1[] = {"Front1H", "Front1L", "Front2H", "Front2L", "Front3H", "Front3L"};
constexpr const char* kJack2[] = {"SRear1H", "SRear1L", "SRear2H", "SRear2L", "SRear3H", "SRear3L"};
constexpr const char* kJack3[] = {"SCenLfe1H", "SCenLfe1L", "SCenLfe2H",
                                  "SCenLfe2L", "SCenLfe3H", "SCenLfe3L"};
constexpr const char* kRear[] = {"RearH", "RearL"};
constexpr const char* kCenLfe[] = {"CenLfeH", "CenLfeL"};
constexpr const char* kSide[] = {"SideH", "SideL"};

// Slots are ordered differently from UioRow; a value outside the enum maps to slot 0.
std::size_t Slot(UioRow row) {
    switch (row) {
    case UioRow::Jack1:
        return 0;
    case UioRow::Rear:
        return 1;
    case UioRow::CenLfe:
        return 2;
    case UioRow::Jack2:
        return 3;
    case UioRow::Jack3:
        return 4;
    case UioRow::Side:
        return 5;
    }
    return 0;
}

struct Defaults {
    UioRow row;
    UioValues rev22, rev23;
};
// The three-measurement rows hold six values in the order H1, L1, H2, L2, H3, L3 that
// UniversalKind reads; the other rows hold a high and a low.
constexpr Defaults kDefaults[] = {
    {UioRow::Jack1,
     {-7.5, -15.0, -10.0, -22.4, -6.0, -24.0},
     {-8.0, -19.1, -11.5, -27.0, -10.0, -22.0}},
    {UioRow::Jack2,
     {-6.5, -20.0, -10.0, -16.4, -6.0, -24.0},
     {-7.5, -19.1, -11.5, -27.0, -10.0, -22.0}},
    {UioRow::Jack3,
     {-9.0, -20.0, -15.0, -28.5, -6.0, -24.0},
     {-7.5, -19.1, -11.5, -27.0, -10.0, -22.0}},
    {UioRow::Rear, {-5.5, -15.0}, {-6.8, -15.5}},
    {UioRow::CenLfe, {-5.5, -15.0}, {-6.8, -15.5}},
    {UioRow::Side, {-8.0, -15.0}, {-8.2, -16.0}},
};

// Rejects NaN, infinities and magnitudes of 400 dB or more.
bool Plausible(double dB) {
    return std::isfinite(dB) && dB > -400.0 && dB < 400.0;
}

} // namespace

UioValues& UioThresholds::operator[](UioRow row) {
    return rows[Slot(row)];
}
const UioValues& UioThresholds::operator[](UioRow row) const {
    return rows[Slot(row)];
}

std::span<const char* const> UioValueNames(UioRow row) {
    switch (row) {
    case UioRow::Jack1:
        return kJack1;
    case UioRow::Jack2:
        return kJack2;
    case UioRow::Jack3:
        return kJack3;
    case UioRow::Rear:
        return kRear;
    case UioRow::CenLfe:
        return kCenLfe;
    case UioRow::Side:
        return kSide;
    }
    return {};
}

// Revision 0x16 takes the first set and 0x17 the second. Any other revision, or a row missing from
// the table, gets a value-initialised UioValues.
UioValues UioDefaults(UioRow row, std::uint16_t revision) {
    for (const Defaults& d : kDefaults)
        if (d.row == row)
            return revision == 0x16 ? d.rev22 : revision == 0x17 ? d.rev23 : UioValues{};
    return {};
}

void LoadUioRow(UioThresholds& t, UioRow row, bool reset, std::uint16_t revision,
                const std::string& settingsIniPath) {
    UioValues values = UioDefaults(row, revision);
    const auto names = UioValueNames(row);
    const auto ini = platform::PrivateProfileFile::Load(settingsIniPath);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const auto text = ini.Find(kSection, names[i])) {
            const std::string value(text->substr(0, kValueChars - 1));
            const double parsed = std::strtod(value.c_str(), nullptr);
            if (Plausible(parsed))
                values[i] = parsed;
        }
    // t[row] holds the defaults and file values even when the registry key cannot be opened.
    t[row] = values;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A reset deletes the stored values instead of reading them, so the defaults and file
        // values stand.
        if (reset) {
            key.DeleteValue(names[i]);
            continue;
        }
        double value = 0;
        platform::DWORD type = 0, size = sizeof value;
        // Only an 8-byte REG_BINARY value that passes Plausible replaces the loaded one.
        if (key.QueryValue(names[i], &type, &value, &size) == platform::ERROR_SUCCESS &&
            type == platform::REG_BINARY && size == sizeof value && Plausible(value))
            t[row][i] = value;
    }
}

// Creates the key when it is missing and writes one 8-byte binary value per name of the row.
void SaveUioRow(const UioThresholds& t, UioRow row) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    const auto names = UioValueNames(row);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double value = t[row][i];
        key.SetValue(names[i], platform::REG_BINARY, &value, sizeof value);
    }
}

// The tests run in order, the first match wins, and anything unmatched is 4. Take the first Jack1
// default set (H1 -7.5, L1 -15, H2 -10, L2 -22.4, H3 -6, L3 -24) and levels {-10, -25, -5}: the
// first level lies within band 1, the second is below L2 and the third above H3, so the result is
// 2, microphone.
int UniversalKind(const UioValues& t, const std::array<double, 3>& m) {
    const double H1 = t[0], L1 = t[1], H2 = t[2], L2 = t[3], H3 = t[4], L3 = t[5];
    if (L1 <= m[0] && m[0] <= H1 && m[1] < L2 && m[2] > H3)
        return 2; // microphone
    if (m[0] > H1 && L2 <= m[1] && m[1] <= H2 && m[2] > H3)
        return 1; // power speaker
    if (m[0] > H1 && m[1] > H2 && m[2] > H3)
        return 4; // a source holds the jack whatever it is driven with
    if (m[0] < L1 && m[1] < L2 && L3 < m[2] && m[2] < H3)
        return 3; // headphone or passive speaker
    return 4;
}

// With high -5.5 and low -15, a level of -10 gives 2 and -20 gives 3; a level equal to a bound
// falls to the lower kind.
int FixedKind(double high, double low, double level) {
    if (level > high)
        return 1;
    if (level > low)
        return 2;
    return 3;
}

// s is the kind UniversalKind gave and c the kind chosen instead, keyed as s*10+c, so 4 corrected
// to 2 is case 42. Each case moves the bounds toward c's test in UniversalKind for the levels in
// m.
void CorrectUioThresholds(UioValues& t, const std::array<double, 3>& m, int s, int c) {
    double &H1 = t[0], &L1 = t[1], &H2 = t[2], &L2 = t[3], &H3 = t[4], &L3 = t[5];
    const double m1 = m[0], m2 = m[1], m3 = m[2];
    // F puts the third level above H3, as the power-speaker and microphone tests require.
    const auto F = [&] {
        if (H3 >= m3)
            H3 = m3 - 0.5;
        if (!(H3 > L3))
            L3 = m3 - 1.5;
    };
    // The second measurement's band; every jack uses its own second level here.
    const auto G = [&] {
        if (!(L2 > m2))
            L2 = m2 + 2.0;
        if (!(H2 > L2))
            H2 = m2 + 4.0;
    };
    // For example, case 12 with m = {-10, -20, -5} sets H1 to -9.5 and L2 to -19.5, and raises H2
    // to -18.5 if it was below -19.5.
    switch (s * 10 + c) {
    case 12:
        H1 = m1 + 0.5;
        L2 = m2 + 0.5;
        if (!(H2 >= L2))
            H2 = m2 + 1.5;
        break;
    case 13:
        L1 = m1 + 0.5;
        H1 = m1 + 1.5;
        L2 = m2 + 0.5;
        if (!(H2 >= L2))
            H2 = m2 + 1.5;
        H3 = m3 + 0.5;
        break;
    case 21:
        H1 = m1 - 0.5;
        if (!(H1 >= L1))
            L1 = m1 - 1.5;
        L2 = m2 - 0.5;
        break;
    case 23:
        L1 = m1 + 0.5;
        if (!(H1 >= L1))
            H1 = m1 + 1.5;
        H3 = m3 + 0.5;
        break;
    case 31:
        H1 = m1 - 0.5;
        L1 = m1 - 1.5;
        L2 = m2 - 0.5;
        H3 = m3 - 0.5;
        if (!(H3 >= L3))
            L3 = m3 - 1.5;
        break;
    case 32:
        L1 = m1 - 0.5;
        H3 = m3 - 0.5;
        if (!(H3 >= L3))
            L3 = m3 - 1.5;
        break;
    case 41:
        if (m1 <= H1)
            H1 = m1 - 1.0;
        if (!(H1 > L1))
            L1 = m1 - 2.0;
        if (L2 >= m2)
            L2 = m2 - 2.0;
        else if (!(H2 > m2))
            H2 = m2 + 2.0;
        F();
        break;
    case 42:
        if (m1 <= L1)
            L1 = m1 - 1.0;
        else if (!(H1 > m1))
            H1 = m1 + 1.0;
        G();
        F();
        break;
    case 43:
        if (!(L1 > m1))
            L1 = m1 + 1.0;
        if (!(H1 > L1))
            H1 = m1 + 2.0;
        G();
        if (L3 >= m3)
            L3 = m3 - 0.5;
        else if (!(H3 > m3))
            H3 = m3 + 0.5;
        break;
    default: // the same kind, or kinds outside 1..4
        break;
    }
}

} // namespace jacksense
