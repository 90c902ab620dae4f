#pragma once
// The speaker pages' stored settings: 4-byte values under the program's registry keys, read with
// a default when missing and written by opening or creating the key.
#include "platform/Registry.h"

#include <cstdint>
#include <string_view>

namespace speakers {

// HKCU "Software\Corvane\InitAp\" (the same key as "...\InitAP").
inline constexpr std::string_view kInitApKey = "Software\\Corvane\\InitAp\\";
// HKCU / HKLM "Software\Ostrel\AC97 Audio" and HKLM "Software\Corvane\AC97 Audio".
inline constexpr std::string_view kOstrelKey = "Software\\Ostrel\\AC97 Audio";
inline constexpr std::string_view kCorvaneAc97Key = "Software\\Corvane\\AC97 Audio";

// A 4-byte value (REG_DWORD or REG_BINARY); `fallback` when the key or value is missing or has
// another size.
std::int32_t ReadStoredValue(platform::RootKey root, std::string_view key, std::string_view name,
                             std::int32_t fallback);
// Writes it as `type` (REG_DWORD or REG_BINARY), creating the key when missing.
bool WriteStoredValue(platform::RootKey root, std::string_view key, std::string_view name,
                      std::int32_t value, platform::DWORD type = platform::REG_DWORD);
bool StoredValueExists(platform::RootKey root, std::string_view key, std::string_view name);

inline std::int32_t ReadInitAp(std::string_view name, std::int32_t fallback = -1) {
    return ReadStoredValue(platform::RootKey::CurrentUser, kInitApKey, name, fallback);
}
inline bool WriteInitAp(std::string_view name, std::int32_t value) {
    return WriteStoredValue(platform::RootKey::CurrentUser, kInitApKey, name, value);
}

} // namespace speakers
