/*
 * Keeps each preset as a binary registry value under the current user's key for its target, with
 * the preset name as the value name. Names enumerates the values. Write and Delete create the key
 * if it is absent, while Read only opens it, so reading before anything was saved yields Missing.
 */
#include "effects/PresetStore.h"

#include "platform/Registry.h"

namespace effects {
namespace {

using platform::RegistryKey;
using platform::RootKey;

} // namespace

std::string_view PresetKey(PresetTarget target) {
    return target == PresetTarget::Equalizer ? "Software\\Ostrel\\AC97 Audio\\EQ"
                                             : "Software\\Ostrel\\AC97 Audio\\LB";
}

// The fixed byte count that every stored record must match exactly: 120 for the equalizer and 40
// for the light band.
std::size_t PresetRecordSize(PresetTarget target) {
    return target == PresetTarget::Equalizer ? 120 : 40;
}

std::vector<std::string> PresetStore::Names() const {
    std::vector<std::string> names;
    RegistryKey key;
    if (RegistryKey::Create(RootKey::CurrentUser, PresetKey(target_), key) !=
        platform::ERROR_SUCCESS)
        return names;
    // The name and size are declared inside the loop, so each index starts with a cleared 33-byte
    // buffer and its full size. An error other than the buffer being too small ends the listing
    // early and returns the names found so far.
    for (platform::DWORD i = 0;; ++i) {
        char name[kMaxPresetNameBytes + 1] = {};
        platform::DWORD size = sizeof name;
        const platform::LONG result = key.EnumValue(i, name, &size);
        if (result == platform::ERROR_NO_MORE_ITEMS)
            break;
        // A name too long for the buffer is passed over; the rest are still listed.
        if (result == platform::ERROR_SUCCESS)
            names.emplace_back(name, size);
        else if (result != platform::ERROR_MORE_DATA)
            break;
    }
    return names;
}

// The checks run left to right and stop at the first failure: an empty or over-long name, a wrong
// record size, key creation, then the write. A record of the other target's size is therefore
// refused.
bool PresetStore::Write(const std::string& name, const std::vector<std::uint8_t>& record) const {
    RegistryKey key;
    return !name.empty() && name.size() <= kMaxPresetNameBytes &&
           record.size() == PresetRecordSize(target_) &&
           RegistryKey::Create(RootKey::CurrentUser, PresetKey(target_), key) ==
               platform::ERROR_SUCCESS &&
           key.SetValue(name, platform::REG_BINARY, record.data(),
                        static_cast<platform::DWORD>(record.size())) == platform::ERROR_SUCCESS;
}

PresetRead PresetStore::Read(const std::string& name, std::vector<std::uint8_t>& record) const {
    RegistryKey key;
    if (RegistryKey::Open(RootKey::CurrentUser, PresetKey(target_), key) != platform::ERROR_SUCCESS)
        return PresetRead::Missing;
    // The buffer holds exactly the record size. Any query result other than success or not-found
    // counts as Damaged, and so does a value whose type or returned size differs.
    std::vector<std::uint8_t> data(PresetRecordSize(target_));
    platform::DWORD type = 0, size = static_cast<platform::DWORD>(data.size());
    const platform::LONG result = key.QueryValue(name, &type, data.data(), &size);
    if (result == platform::ERROR_FILE_NOT_FOUND)
        return PresetRead::Missing;
    if (result != platform::ERROR_SUCCESS || type != platform::REG_BINARY || size != data.size())
        return PresetRead::Damaged;
    record = std::move(data);
    return PresetRead::Ok;
}

bool PresetStore::Delete(const std::string& name) const {
    RegistryKey key;
    // False when the key cannot be created or the value cannot be deleted. The delete dialog then
    // leaves its list unchanged.
    return RegistryKey::Create(RootKey::CurrentUser, PresetKey(target_), key) ==
               platform::ERROR_SUCCESS &&
           key.DeleteValue(name) == platform::ERROR_SUCCESS;
}

} // namespace effects
