#pragma once
// The environment through the system's sound buffers: a small object holding a device, a 3D
// buffer and the buffer's property set, made, used and let go within one operation, which sets
// property 6 of the global-reverb set. Also the sound registry's set-up for the codec's device.
#include "driver/Records.h"
#include "platform/DirectSound.h"

#include <cstdint>
#include <string_view>

namespace effects {

// The record as the property takes it: the 48 bytes and one int32, sent as 0.
struct ReverbBuffer {
    driver::ReverbSettings record;
    std::int32_t trailing = 0;
};
static_assert(sizeof(ReverbBuffer) == 52);

// Marks the codec's device present and unaccelerated in the sound registry. Keys are built from
// the device's instance id (and, on Windows 4.x, the "Driver" value under it); an id or a value
// that could name some other key is refused. Stops at the first failing call.
void DirectSoundRegistrySetUp(std::string_view instanceId, platform::DWORD osMajorVersion);

// The device the environment and the speaker modes use: the last one whose description names
// the maker ("Corvane" and "rear" on the newer drivers, "Corvane" or "Ostrel" on the older);
// all zeros (the default device) when none does.
platform::GUID ChooseSoundDevice(bool alternateGeneralSet);

class CDSnd {
  public:
    CDSnd() = default;
    // Releases the property set, then the buffer, then the device.
    ~CDSnd();
    CDSnd(const CDSnd&) = delete;
    CDSnd& operator=(const CDSnd&) = delete;

    // `device` all zeros: chosen now and kept in it for the run. Open only when the device, the
    // 1024-byte 3D buffer in hardware and its property set exist and property 6 can be set.
    bool Open(platform::GUID& device, bool alternateGeneralSet);
    bool IsOpen() const { return properties_ != nullptr; }
    // Sets property 6 with no instance data and the 52-byte record.
    platform::HRESULT SetGlobalReverb(ReverbBuffer& buffer);

  private:
    void Release();

    platform::IKsPropertySet* properties_ = nullptr;
    platform::IDirectSoundBuffer* buffer_ = nullptr;
    platform::IDirectSound* sound_ = nullptr;
};

} // namespace effects
