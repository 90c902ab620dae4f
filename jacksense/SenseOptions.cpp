/*
 * Reads and writes the four sensing options as 4-byte values under one registry key, starting from
 * defaults taken from the board's traits. A read keeps each default unless the stored value
 * exists, is exactly 4 bytes and is in range. The single-value writers leave the other options as
 * stored.
 */
#include "jacksense/SenseOptions.h"

#include "platform/Registry.h"

#include <optional>

namespace jacksense {
namespace {

constexpr const char* kKey = "Software\\Corvane\\Jack Sense";

// Only the size is checked, not the type, so both the DWORD and the binary values written below
// read back.
std::optional<std::int32_t> ReadFour(const platform::RegistryKey& key, const char* name) {
    std::int32_t value = 0;
    platform::DWORD type = 0, size = sizeof value;
    if (key.QueryValue(name, &type, &value, &size) != platform::ERROR_SUCCESS ||
        size != sizeof value)
        return std::nullopt;
    return value;
}

// Does nothing when the key can be neither opened nor made.
void WriteFour(const char* name, platform::DWORD type, std::int32_t value) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, kKey, key) ==
        platform::ERROR_SUCCESS)
        key.SetValue(name, type, &value, sizeof value);
}

bool Flag(std::int32_t v) {
    return v == 0 || v == 1;
}

} // namespace

SenseOptions DefaultSenseOptions(const boards::JackSenseTraits& board) {
    SenseOptions o;
    o.autoSense = board.autoSenseOffByDefault ? 0 : 1;
    // On boards with manual selection, sensing also runs on unplugging and the warning starts off;
    // displayMode keeps its struct default.
    o.autoType = board.manualSelection ? 2 : 1;
    o.showWarning = board.manualSelection ? 0 : 1;
    return o;
}

SenseOptions ReadSenseOptions(const SenseOptions& defaults) {
    SenseOptions o = defaults;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return o;
    if (auto v = ReadFour(key, "Auto"); v && Flag(*v))
        o.autoSense = *v;
    // Any type but "on unplugging too" reads as "on plugging in".
    if (auto v = ReadFour(key, "AutoType"))
        o.autoType = *v == 2 ? 2 : 1;
    // ShowEzc takes the three GuideWhen values; a stored 3 keeps the default.
    if (auto v = ReadFour(key, "ShowEzc"); v && *v >= 0 && *v <= 2)
        o.displayMode = *v;
    if (auto v = ReadFour(key, "ShowAutoSenseWarn"); v && Flag(*v))
        o.showWarning = *v;
    return o;
}

void WriteSenseOptions(const SenseOptions& o) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, kKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    // Auto and ShowAutoSenseWarn are written as DWORD, as the single-value writers do, while
    // AutoType and ShowEzc are written as binary; the 4-byte read accepts either.
    key.SetValue("Auto", platform::REG_DWORD, &o.autoSense, 4);
    key.SetValue("AutoType", platform::REG_BINARY, &o.autoType, 4);
    key.SetValue("ShowEzc", platform::REG_BINARY, &o.displayMode, 4);
    key.SetValue("ShowAutoSenseWarn", platform::REG_DWORD, &o.showWarning, 4);
}

void WriteShowAutoSenseWarn(std::int32_t show) {
    WriteFour("ShowAutoSenseWarn", platform::REG_DWORD, show);
}

void WriteAutoSense(std::int32_t on) {
    WriteFour("Auto", platform::REG_DWORD, on);
}

} // namespace jacksense
