#pragma once
// CSoundManager: the DirectSound object of the codec's playback device, and the sounds made on
// it.
#include "platform/DirectSound.h"
#include "sound/Sound.h"

namespace sound {

class CSoundManager {
  public:
    // With the newer general property set the device is the codec's rear output.
    explicit CSoundManager(bool alternateGeneralSet) : alternateGeneralSet_(alternateGeneralSet) {}
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    HRESULT OpenDevice(platform::HWND window, platform::DWORD cooperativeLevel,
                       platform::DWORD channels, platform::DWORD rate, platform::DWORD bits);
    HRESULT SetPrimaryFormat(platform::DWORD channels, platform::DWORD rate, platform::DWORD bits);
    HRESULT GetListener(platform::IDirectSound3DListener** listener);
    HRESULT CreateSound(CSound** sound, const char* fileName, platform::DWORD flags,
                        const platform::GUID& algorithm3D, platform::DWORD count);

    platform::IDirectSound* DirectSound() const { return directSound_; }
    // The chosen device, or null for the default device.
    const platform::GUID* Device() const { return device_; }

  private:
    bool alternateGeneralSet_;
    platform::IDirectSound* directSound_ = nullptr;
    platform::GUID deviceId_{};
    platform::GUID* device_ = nullptr;
};

} // namespace sound
