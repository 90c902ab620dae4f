/*
 * Builds each jack row's (high, middle, low) threshold triple in three layers and writes it back.
 * The layers are the codec's built-in defaults, then the settings file's [Jack Sense] keys, then
 * 8-byte binary registry values, each overriding the last field by field. Names join a row prefix
 * with H, M or L, and Fields lists the doubles in that same order, so one index picks both the
 * suffix and the field.
 */
#include "jacksense/JackThresholds.h"

#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace jacksense {
namespace {

constexpr const char* kKey = "Software\\Corvane\\Jack Sense";
constexpr const char* kSection = "Jack Sense";
constexpr std::size_t kValueChars = 16; // values of at most 15 characters
constexpr const char* kSuffix[3] = {"H", "M", "L"};

constexpr std::string_view kPrefixes[kThresholdRows] = {
    "Front", "SRear", "SCenLfe", "Rear", "CenLfe", "SFrontLineOut", "SFrontLineIn", "SFrontMicIn",
};

std::array<double*, 3> Fields(ThresholdTriple& t) {
    return {&t.high, &t.middle, &t.low};
}

// A threshold anyone could mean: a finite level within what a capture can report. Anything else
// stored (a damaged value, another type) leaves the default in force.
bool Plausible(double dB) {
    return std::isfinite(dB) && dB > -400.0 && dB < 400.0;
}

} // namespace

// Rows are numbered from 1, so SRear (2) reads kPrefixes[1], and its names become "SRearH",
// "SRearM" and "SRearL".
std::string_view RowPrefix(ThresholdRow row) {
    return kPrefixes[static_cast<std::size_t>(row) - 1];
}

void LoadThresholdRow(JackThresholds& thresholds, ThresholdRow row, bool reset,
                      std::uint16_t codecModel, std::uint16_t revision,
                      const std::string& settingsIniPath) {
    ThresholdTriple defaults = DefaultThresholds(row, codecModel, revision);
    const auto ini = platform::PrivateProfileFile::Load(settingsIniPath);
    const std::string prefix(RowPrefix(row));
    const auto fields = Fields(defaults);
    for (std::size_t i = 0; i < 3; ++i) {
        if (const auto value = ini.Find(kSection, prefix + kSuffix[i])) {
            // Only the first 15 characters reach strtod.
            const std::string text(value->substr(0, kValueChars - 1));
            const double parsed = std::strtod(text.c_str(), nullptr);
            if (Plausible(parsed))
                *fields[i] = parsed;
        }
    }
    // The row takes the defaults plus the file's values before the registry is tried, so a key
    // that cannot be opened still leaves the file's values in force.
    ThresholdTriple& target = thresholds[row];
    target = defaults;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    const auto out = Fields(target);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = prefix + kSuffix[i];
        // With reset the stored value is deleted instead of read, so the row keeps the defaults
        // and the file's values.
        if (reset) {
            key.DeleteValue(name);
            continue;
        }
        double value = 0;
        platform::DWORD type = 0, size = sizeof value;
        // A registry value counts only when it is binary, exactly 8 bytes and plausible; a failed
        // check keeps the earlier layer's value for that field alone.
        if (key.QueryValue(name, &type, &value, &size) == platform::ERROR_SUCCESS &&
            type == platform::REG_BINARY && size == sizeof value && Plausible(value))
            *out[i] = value;
    }
}

void SaveThresholdRow(const JackThresholds& thresholds, ThresholdRow row) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    ThresholdTriple t = thresholds[row];
    const auto fields = Fields(t);
    const std::string prefix(RowPrefix(row));
    // Stores the raw bytes of each double, the form whose type and size the load checks for.
    for (std::size_t i = 0; i < 3; ++i)
        key.SetValue(prefix + kSuffix[i], platform::REG_BINARY, fields[i], sizeof(double));
}

} // namespace jacksense
