/*
 * Reads, writes and tests 4-byte registry values through platform::RegistryKey. Each call opens
 * the key itself, and no handle is cached between calls.
 */
#include "speakers/SpeakerRegistry.h"

namespace speakers {

using namespace platform;

std::int32_t ReadStoredValue(RootKey root, std::string_view key, std::string_view name,
                             std::int32_t fallback) {
    RegistryKey k;
    if (RegistryKey::Open(root, key, k) != ERROR_SUCCESS)
        return fallback;
    std::int32_t value = 0;
    DWORD size = sizeof value;
    // Only the size is checked, not the type, so any 4-byte value is accepted, whether REG_DWORD
    // or REG_BINARY; a value of another length gives the fallback.
    if (k.QueryValue(name, nullptr, &value, &size) != ERROR_SUCCESS || size != sizeof value)
        return fallback;
    return value;
}

bool WriteStoredValue(RootKey root, std::string_view key, std::string_view name, std::int32_t value,
                      DWORD type) {
    RegistryKey k;
    // The key is created only when opening it fails, so an existing key is written in place.
    if (RegistryKey::Open(root, key, k) != ERROR_SUCCESS &&
        RegistryKey::Create(root, key, k) != ERROR_SUCCESS)
        return false;
    return k.SetValue(name, type, &value, sizeof value) == ERROR_SUCCESS;
}

bool StoredValueExists(RootKey root, std::string_view key, std::string_view name) {
    RegistryKey k;
    return RegistryKey::Open(root, key, k) == ERROR_SUCCESS && k.ValueExists(name);
}

} // namespace speakers
