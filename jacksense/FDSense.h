#pragma once
// CFDSense: the jack-sensing signal engine. It plays the 16 kHz stimulus on one stereo pair of
// the codec's playback device, captures what comes back through the sensing path, and reports
// the band-passed captured power relative to the played power, in decibels.
#include "platform/DirectSound.h"
#include "platform/NotificationWorker.h"
#include "platform/Sync.h"
#include "sound/SoundDevices.h"
#include "sound/WaveSource.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <string>

namespace jacksense {

using platform::DWORD;
using platform::HRESULT;

// What the engine needs from the rest of the program.
struct EngineContext {
    platform::HWND mainWindow = 0;
    bool alternateGeneralSet = false;
    // The speaker page's two speaker-mode operations (query from the driver first; apply the
    // mode on the engine's device). Without them the device object's own configuration is
    // read and set.
    std::function<HRESULT(platform::IDirectSound*, DWORD*)> querySpeakerMode;
    std::function<HRESULT(platform::IDirectSound*, const platform::GUID*, DWORD)> applySpeakerMode;
};

inline constexpr int kStimulusPairs = 4; // 1 front, 2 centre/LFE, 3 back, 4 side
inline constexpr std::size_t kCaptureFrames = 2048;

class CFDSense {
  public:
    explicit CFDSense(const EngineContext& context) : context_(context) {}
    virtual ~CFDSense();
    CFDSense(const CFDSense&) = delete;
    CFDSense& operator=(const CFDSense&) = delete;

    // 1 on success (at once when already open), 0 on failure with everything released.
    int Open(unsigned resourceId, const char* resourceType);
    // 1 when the capture stopped within 5000 ms.
    int PlayAndCapture(int pair);
    // The last capture's level in dB; 0.0 when not open.
    double MeasureLevel();
    HRESULT GetSpeakerConfig(DWORD* config);
    HRESULT SetSpeakerConfig(DWORD config);
    void Close();

    bool IsOpen() const { return open_ != 0; }
    float LeftRatio() const { return leftRatio_; }
    float RightRatio() const { return rightRatio_; }

  private:
    using DeviceEntry = sound::SoundDeviceEntry;
    using DeviceList = std::forward_list<DeviceEntry>;
    enum Notification : std::size_t { kHalfFull, kFull, kStopped, kNotifications };

    bool LoadStimulus(unsigned resourceId, const char* resourceType);
    bool SetUpPlayback();
    bool SetUpCapture();
    const DeviceEntry* Select(const DeviceList& list) const;
    void OnNotification(std::size_t notification);
    void ReleaseDevices();

    const EngineContext& context_;
    std::array<std::int16_t, kCaptureFrames> capturedLeft_{}, capturedRight_{};
    platform::Event done_;
    std::atomic<int> wrapsRemaining_{0};
    int open_ = 0;
    float leftRatio_ = -1.0f, rightRatio_ = 0.0f;
    std::array<std::int16_t, kCaptureFrames> reference_{};
    platform::NotificationWorker notifications_{kNotifications};
    DeviceList playbackDevices_, captureDevices_;
    const DeviceEntry* playbackDevice_ = nullptr;
    const DeviceEntry* captureDevice_ = nullptr;
    platform::IDirectSoundBuffer* stimulus_ = nullptr;
    platform::IDirectSoundBuffer* keepAlive_ = nullptr;
    platform::DSBUFFERDESC playbackDesc_{};
    platform::IDirectSoundCaptureBuffer* capture_ = nullptr;
    std::array<platform::DSBPOSITIONNOTIFY, kNotifications> positions_{};
    platform::IDirectSound* directSound_ = nullptr;
    platform::IDirectSoundBuffer* primary_ = nullptr;
    platform::IDirectSoundCapture* captureObject_ = nullptr;
    DWORD notifySize_ = 0;
    platform::WAVEFORMATEXTENSIBLE stimulusFormat_{};
    platform::WAVEFORMATEX captureFormat_{};
    sound::WaveChunks chunks_{};
    sound::WaveSource stimulusFile_;
};

} // namespace jacksense
