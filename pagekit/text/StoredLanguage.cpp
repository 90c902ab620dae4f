/*
 * Reads and writes the user's stored language id as a raw 2-byte binary registry value under the
 * current user's language key.
 */
#include "pagekit/text/StoredLanguage.h"

#include "platform/Registry.h"

namespace pagekit::text {

using platform::RegistryKey;
using platform::RootKey;

bool ReadStoredLanguage(platform::WORD& id) {
    RegistryKey key;
    if (RegistryKey::Open(RootKey::CurrentUser, kLanguageKey, key) != platform::ERROR_SUCCESS)
        return false;
    // The size passed in is the 2 bytes of the id, the most the query may write straight over it.
    platform::DWORD size = sizeof id;
    return key.QueryValue(kLanguageValue, nullptr, &id, &size) == platform::ERROR_SUCCESS;
}

void StoreLanguage(platform::WORD id) {
    RegistryKey key;
    if (RegistryKey::Create(RootKey::CurrentUser, kLanguageKey, key) == platform::ERROR_SUCCESS)
        key.SetValue(kLanguageValue, platform::REG_BINARY, &id, sizeof id);
}

} // namespace pagekit::text
