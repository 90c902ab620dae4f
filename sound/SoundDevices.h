#pragma once
// The sound devices an enumeration reports, as the program's sound engines search them, and the
// release of the objects they hold.
#include "platform/DirectSound.h"

#include <forward_list>
#include <string>

namespace sound {

struct SoundDeviceEntry {
    platform::GUID guid{};
    bool hasGuid = false;
    std::string description;
};
using SoundDeviceList = std::forward_list<SoundDeviceEntry>;

// Every device reported (DirectSoundEnumerate or DirectSoundCaptureEnumerate), each GUID once,
// the last one reported first: the engines take the first match of that order.
SoundDeviceList ListSoundDevices(platform::HRESULT (*enumerate)(platform::LPDSENUMCALLBACK, void*));

inline bool DescriptionHas(const std::string& description, const char* word) {
    return description.find(word) != std::string::npos;
}

template <typename T> void ReleaseAndClear(T*& object) {
    if (object)
        object->Release();
    object = nullptr;
}

} // namespace sound
