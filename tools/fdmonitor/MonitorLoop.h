#pragma once
// The monitoring itself: the codec records its S/PDIF input (the recording source is set to
// "SPDIF") and what it records is played at once through the first playback device, so the input
// is heard at the line output. Both run on the machine's sound clock; a timer moves the samples.
#include "mixer/MixerAccess.h"
#include "platform/DirectSound.h"

#include <QObject>
#include <QTimer>

namespace fdmonitor {

class MonitorLoop : public QObject {
    Q_OBJECT
  public:
    MonitorLoop();
    ~MonitorLoop() override;

    // Chooses the S/PDIF input as the recording source (mixer notices go to `window`) and starts
    // recording and playing. False, with nothing left running, when any step fails.
    bool Start(platform::HWND window);
    void Stop();
    bool Running() const { return capture_ != nullptr; }
    // The recording source still chooses the S/PDIF input.
    bool InputStillRecorded();

  private:
    void Pump();
    void Release();

    mixer::MixerAccess mixer_;
    mixer::MixerControlRecord selector_{};
    platform::DWORD spdifItem_ = 0;
    platform::IDirectSoundCapture* captureDevice_ = nullptr;
    platform::IDirectSoundCaptureBuffer* capture_ = nullptr;
    platform::IDirectSound* playbackDevice_ = nullptr;
    platform::IDirectSoundBuffer* playback_ = nullptr;
    platform::DWORD readAt_ = 0, writeAt_ = 0;
    QTimer pump_;
};

} // namespace fdmonitor
