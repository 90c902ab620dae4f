/*
 * Registers the codec's device in the sound registry and drives the global-reverb property through
 * a hardware 3D sound buffer. Registry set-up first checks the instance id. On major versions
 * above 4 it marks a key under the hardware-profile enum tree; on 4.x it reads the device's
 * "Driver" value and marks a key under the services class tree. ChooseSoundDevice runs the
 * system's device enumeration with a callback that keeps the last matching description. CDSnd gets
 * the device, then the buffer, then the property set in Open, and lets them go in reverse order in
 * Release, which every failure path and the destructor call.
 */
#include "effects/DirectSoundReverb.h"

#include "platform/Registry.h"

#include <cctype>
#include <string>

namespace effects {
namespace {

using namespace platform;

constexpr std::string_view kHardwareProfileEnum =
    "System\\CurrentControlSet\\Hardware Profiles\\Current\\System\\CurrentControlSet\\Enum\\";
constexpr std::string_view kServicesClass = "System\\CurrentControlSet\\Services\\Class\\";

// Backslash-separated segments, none empty, none "." or "..", no control characters.
bool IsKeyPart(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\\', start);
        const std::string_view segment = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (const char c : segment)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// A device class and its four-digit instance, such as "MEDIA\0001".
bool IsDriverValue(std::string_view value) {
    // The slash must not come first, and exactly four characters must follow it. For "MEDIA\0001",
    // the slash is at 5 and the size is 10 = 5 + 5, which passes.
    const std::size_t slash = value.find('\\');
    if (slash == 0 || slash == std::string_view::npos || value.size() != slash + 5)
        return false;
    for (std::size_t i = 0; i < slash; ++i)
        if (!std::isalnum(static_cast<unsigned char>(value[i])) && value[i] != '_')
            return false;
    for (std::size_t i = slash + 1; i < value.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}

// The three values under "<base>\DirectSound"; false at the first failure.
bool MarkDevice(const std::string& base) {
    // "Device Presence" gets VxD = 1 and WDM = 1, then "Mixer Defaults" gets Acceleration = 0. If
    // any earlier step fails, the second key is never created.
    RegistryKey presence;
    if (RegistryKey::Create(RootKey::LocalMachine, base + "\\DirectSound\\Device Presence",
                            presence) != ERROR_SUCCESS ||
        presence.SetDword("VxD", 1) != ERROR_SUCCESS ||
        presence.SetDword("WDM", 1) != ERROR_SUCCESS)
        return false;
    RegistryKey defaults;
    return RegistryKey::Create(RootKey::LocalMachine, base + "\\DirectSound\\Mixer Defaults",
                               defaults) == ERROR_SUCCESS &&
           defaults.SetDword("Acceleration", 0) == ERROR_SUCCESS;
}

// The callback's context: the route flag on the way in and the chosen GUID on the way out. The
// GUID stays all zeros when nothing matches.
struct Search {
    bool alternateGeneralSet;
    GUID found{};
};

// Always returns 1, so every device is visited. Entries with a null GUID or a null description are
// skipped.
BOOL TakeMakersDevice(const GUID* guid, const char* description, const char*, void* context) {
    auto* search = static_cast<Search*>(context);
    if (!guid || !description)
        return 1;
    const std::string_view d(description);
    const auto has = [&](std::string_view word) { return d.find(word) != std::string_view::npos; };
    if (search->alternateGeneralSet ? has("Corvane") && has("rear")
                                    : has("Corvane") || has("Ostrel"))
        search->found = *guid; // the enumeration goes on: the last match wins
    return 1;
}

} // namespace

// An id that fails IsKeyPart is dropped silently, with no registry access.
void DirectSoundRegistrySetUp(std::string_view instanceId, DWORD osMajorVersion) {
    if (!IsKeyPart(instanceId))
        return;
    const std::string id(instanceId);
    if (osMajorVersion > 4) {
        MarkDevice(std::string(kHardwareProfileEnum) + id);
        return;
    }
    RegistryKey device;
    if (RegistryKey::Open(RootKey::LocalMachine, "Enum\\" + id, device) != ERROR_SUCCESS)
        return;
    // The value is read into 16 bytes. The size that comes back may include trailing NULs, which
    // are trimmed before the format check.
    char driver[16] = {};
    DWORD size = sizeof driver;
    DWORD type = 0;
    if (device.QueryValue("Driver", &type, driver, &size) != ERROR_SUCCESS || type != REG_SZ)
        return;
    std::string_view value(driver, size);
    while (!value.empty() && value.back() == '\0')
        value.remove_suffix(1);
    if (!IsDriverValue(value))
        return;
    MarkDevice(std::string(kServicesClass) + std::string(value));
}

// Device choice depends only on the description words; the driver name passed to the callback is
// ignored.
GUID ChooseSoundDevice(bool alternateGeneralSet) {
    Search search{alternateGeneralSet};
    DirectSoundEnumerate(&TakeMakersDevice, &search);
    return search.found;
}

CDSnd::~CDSnd() {
    Release();
}

// The pointers are nulled after releasing, so a second call (from Open, a failure path or the
// destructor) releases nothing twice.
void CDSnd::Release() {
    if (properties_)
        properties_->Release();
    if (buffer_)
        buffer_->Release();
    if (sound_)
        sound_->Release();
    properties_ = nullptr;
    buffer_ = nullptr;
    sound_ = nullptr;
}

bool CDSnd::Open(GUID& device, bool alternateGeneralSet) {
    // Reopening first lets go of anything a previous Open held.
    Release();
    // The chosen GUID is written back into the caller's `device`, so later opens skip the
    // enumeration. If it is still all zeros, a null pointer is passed, which asks for the default
    // device.
    if (device == GUID{})
        device = ChooseSoundDevice(alternateGeneralSet);
    const GUID* which = device == GUID{} ? nullptr : &device;
    if (DirectSoundCreate(which, &sound_, nullptr) != DS_OK) {
        Release();
        return false;
    }
    // Two 16-bit channels make a 4-byte block; 11025 frames per second × 4 bytes = 44100 bytes per
    // second.
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 11025;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100;
    DSBUFFERDESC description;
    description.dwFlags = DSBCAPS_LOCHARDWARE | DSBCAPS_CTRL3D;
    description.dwBufferBytes = 1024;
    description.lpwfxFormat = &format;
    void* properties = nullptr;
    DWORD support = 0;
    if (sound_->CreateSoundBuffer(&description, &buffer_, nullptr) != DS_OK ||
        buffer_->QueryInterface(IID_IKsPropertySet, &properties) != DS_OK || !properties) {
        Release();
        return false;
    }
    properties_ = static_cast<IKsPropertySet*>(properties);
    // The reverb property must report set support, because SetGlobalReverb is the only use made of
    // the open object.
    if (properties_->QuerySupport(DSPROPSETID_GlobalReverb, kGlobalReverbProperty, &support) !=
            DS_OK ||
        !(support & KSPROPERTY_SUPPORT_SET)) {
        Release();
        return false;
    }
    return true;
}

// Returns DSERR_UNINITIALIZED when Open has not succeeded, because properties_ is set last in
// Open.
HRESULT CDSnd::SetGlobalReverb(ReverbBuffer& buffer) {
    if (!properties_)
        return DSERR_UNINITIALIZED;
    return properties_->Set(DSPROPSETID_GlobalReverb, kGlobalReverbProperty, nullptr, 0, &buffer,
                            sizeof buffer);
}

} // namespace effects
