/*
 * Lists the sound devices that an enumeration function reports. The given function calls Collect
 * for each device, which records the device's GUID (or its absence) and description in report
 * order. The list is then built by pushing to the front and skipping entries already present. The
 * first report of each device is kept, and later devices come earlier in the list.
 */
#include "sound/SoundDevices.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace sound {
namespace {

// A null GUID is recorded as no GUID and a null description as an empty string. Returning 1 keeps
// the enumeration going.
platform::BOOL Collect(const platform::GUID* guid, const char* description, const char*,
                       void* context) {
    auto* found =
        static_cast<std::vector<std::pair<std::optional<platform::GUID>, std::string>>*>(context);
    found->push_back({guid ? std::optional(*guid) : std::nullopt, description ? description : ""});
    return 1;
}

} // namespace

SoundDeviceList ListSoundDevices(platform::HRESULT (*enumerate)(platform::LPDSENUMCALLBACK,
                                                                void*)) {
    std::vector<std::pair<std::optional<platform::GUID>, std::string>> found;
    enumerate(Collect, &found);
    SoundDeviceList list;
    for (const auto& entry : found) {
        // Named rather than bound: clang 14 cannot capture a structured binding in a lambda.
        const std::optional<platform::GUID>& guid = entry.first;
        const std::string& description = entry.second;
        // Entries match when both lack a GUID or both hold equal GUIDs; descriptions play no part.
        // Example: reports X, Y, X give the list Y, X.
        const bool seen = std::any_of(list.begin(), list.end(), [&](const SoundDeviceEntry& e) {
            return e.hasGuid == guid.has_value() && (!guid || e.guid == *guid);
        });
        if (!seen)
            list.push_front({guid.value_or(platform::GUID{}), guid.has_value(), description});
    }
    return list;
}

} // namespace sound
