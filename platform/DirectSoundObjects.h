#pragma once
// The objects behind the sound-buffer interfaces (platform use only).
#include "backend/Sound.h"
#include "platform/DirectSound.h"

#include <atomic>
#include <memory>
#include <vector>

namespace platform::ds {

// A reference-counted object. After its last Release it drops everything it holds and stays
// behind as an empty shell until the process ends, so that a late call finds a shell that
// answers DSERR_UNINITIALIZED instead of freed memory.
class Shell {
  public:
    virtual ~Shell() = default;

  protected:
    DWORD AddRefShell();
    DWORD ReleaseShell();
    bool Retired() const { return retired_.load(); }
    // Lets go of the object's state; runs once, at the last Release.
    virtual void Retire() = 0;

  private:
    std::atomic<long> references_{1};
    std::atomic<bool> retired_{false};
};

// One device object's state, shared by the buffers made from it.
struct DeviceState {
    std::shared_ptr<backend::SoundSystem> audio;
    std::size_t index = 0;
    bool alive = true;
    DWORD cooperativeLevel = 0;
    std::vector<std::uint8_t> primaryFormat; // WAVEFORMATEX (+ extra), empty until set
    // 3D settings kept until the listener commits them.
    std::vector<std::function<void()>> deferred;
    bool hasListener = false;
    backend::ListenerPosition pendingListener;
    // The voices of its buffers, which go when the device object goes.
    std::vector<std::weak_ptr<backend::RenderBuffer>> voices;
};

struct CaptureDeviceState {
    std::shared_ptr<backend::SoundSystem> audio;
    std::size_t index = 0;
    bool alive = true;
};

// A secondary buffer's state, shared by its interfaces (buffer, notify, 3D, property set).
struct BufferState {
    std::shared_ptr<DeviceState> device;
    std::shared_ptr<backend::RenderBuffer> voice;
    DWORD flags = 0;
    std::vector<std::uint8_t> format;
    // The bytes handed out by Lock, written back by Unlock.
    std::vector<std::uint8_t> staging;
    DWORD lockOffset = 0;
    bool locked = false;
    bool Usable() const { return device && device->alive && voice; }
};

struct CaptureBufferState {
    std::shared_ptr<CaptureDeviceState> device;
    std::shared_ptr<backend::CaptureBuffer> voice;
    std::vector<std::uint8_t> format;
    std::vector<std::uint8_t> staging;
    bool locked = false;
    bool Usable() const { return device && device->alive && voice; }
};

// Hands out a lock's bytes, read into `staging`, as the part up to the buffer's end and the part
// that wraps to its start (`region2` may be null when nothing wraps).
inline void HandOutLockRegions(std::vector<std::uint8_t>& staging, DWORD first, void** region1,
                               DWORD* bytes1, void** region2, DWORD* bytes2) {
    const auto bytes = static_cast<DWORD>(staging.size());
    *region1 = staging.data();
    *bytes1 = first;
    if (region2) {
        *region2 = first < bytes ? staging.data() + first : nullptr;
        *bytes2 = bytes - first;
    }
}

// Interfaces handed out by QueryInterface on a buffer.
IDirectSoundNotify* MakeNotify(std::shared_ptr<BufferState> buffer);
IDirectSoundNotify* MakeCaptureNotify(std::shared_ptr<CaptureBufferState> buffer);
IDirectSound3DBuffer* Make3DBuffer(std::shared_ptr<BufferState> buffer);
IDirectSound3DListener* MakeListener(std::shared_ptr<DeviceState> device);
IKsPropertySet* MakePropertySet(std::shared_ptr<BufferState> buffer);
IDirectSoundBuffer* MakePrimaryBuffer(std::shared_ptr<DeviceState> device, DWORD flags);
IDirectSoundBuffer* MakeSecondaryBuffer(std::shared_ptr<BufferState> buffer);
std::shared_ptr<BufferState> StateOf(IDirectSoundBuffer* buffer);
IDirectSoundCapture* MakeCaptureDevice(std::shared_ptr<CaptureDeviceState> device);

// A wave format the devices play: PCM or extensible PCM, 8 or 16 bits, 1 to 8 channels.
bool ToPcmFormat(const WAVEFORMATEX* format, backend::PcmFormat& out);
std::vector<std::uint8_t> CopyFormat(const WAVEFORMATEX* format);
HRESULT GetFormatBytes(const std::vector<std::uint8_t>& format, WAVEFORMATEX* out, DWORD size,
                       DWORD* written);
void Fire(const backend::Callbacks& callbacks);

// The machine's sound devices, or null.
std::shared_ptr<backend::SoundSystem> MachineAudio();

} // namespace platform::ds
