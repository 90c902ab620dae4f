#pragma once
// The machine's sound devices, as the platform's DirectSound objects use them. Every call on a
// device or buffer, and every access to their settings, needs the sound system's lock; the
// callbacks that calls hand back must run after it is released.
#include "backend/SoundTypes.h"

#include <cstddef>
#include <memory>
#include <mutex>

namespace backend {

// One sound buffer of a playback device.
class RenderBuffer {
  public:
    virtual ~RenderBuffer() = default;

    virtual const PcmFormat& Format() const = 0;
    virtual std::uint32_t Size() const = 0;
    virtual void Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const = 0;
    virtual void Write(std::uint32_t offset, std::uint32_t count, const std::uint8_t* in) = 0;

    virtual void Play(bool looping) = 0;
    // Stops; the stop notifications to fire come back.
    virtual Callbacks Stop() = 0;
    virtual bool Playing() const = 0;
    virtual bool Looping() const = 0;
    virtual std::uint32_t PlayCursor() const = 0;
    virtual std::uint32_t WriteCursor() const = 0;
    virtual void SetPosition(std::uint32_t byteOffset) = 0;

    // Settings the device reads each period.
    std::int32_t volume = 0, pan = 0; // hundredths of a decibel
    std::uint32_t frequency = 0;      // 0: the format's rate
    SoundPosition position;
    std::vector<Notification> notifications;
    bool lost = false; // the system took the sound memory away until restored

  protected:
    RenderBuffer() = default;
    RenderBuffer(const RenderBuffer&) = default;
    RenderBuffer& operator=(const RenderBuffer&) = default;
};

// One capture buffer of a capture device.
class CaptureBuffer {
  public:
    virtual ~CaptureBuffer() = default;

    virtual std::uint32_t Size() const = 0;
    virtual void Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const = 0;

    virtual void Start(bool looping) = 0;
    virtual Callbacks Stop() = 0;
    virtual bool Capturing() const = 0;
    virtual bool Looping() const = 0;
    // Where the next captured byte goes.
    virtual std::uint32_t CaptureCursor() const = 0;

    std::vector<Notification> notifications;

  protected:
    CaptureBuffer() = default;
    CaptureBuffer(const CaptureBuffer&) = default;
    CaptureBuffer& operator=(const CaptureBuffer&) = default;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // May throw std::bad_alloc.
    virtual std::shared_ptr<RenderBuffer> CreateBuffer(const PcmFormat& format, std::uint32_t bytes,
                                                       bool positional) = 0;
    // A second buffer on the same bytes (of a buffer of this device), with its own cursor.
    virtual std::shared_ptr<RenderBuffer> DuplicateBuffer(const RenderBuffer& original) = 0;
    virtual void RemoveBuffer(const RenderBuffer* buffer) = 0;

    // Something of the device is playing.
    virtual bool Active() const = 0;
    // Positional sounds are rendered through head-related filters in the speaker configuration.
    virtual bool Virtualizes() const = 0;
    // The device answers the global-reverb and I3DL2 property sets.
    virtual bool HasGlobalReverb() const = 0;
    virtual void SetReverb(const RoomReverb& reverb) = 0;
    virtual const RoomReverb& Reverb() const = 0;
    // The primary buffer's volume, in hundredths of a decibel.
    virtual void SetMasterVolume(std::int32_t volume) = 0;

    ListenerPosition listener;

  protected:
    RenderDevice() = default;
    RenderDevice(const RenderDevice&) = default;
    RenderDevice& operator=(const RenderDevice&) = default;
};

class CaptureDevice {
  public:
    virtual ~CaptureDevice() = default;

    // Nothing for a format the device cannot capture.
    virtual std::shared_ptr<CaptureBuffer> CreateBuffer(const PcmFormat& format,
                                                        std::uint32_t bytes) = 0;
    virtual void RemoveBuffer(const CaptureBuffer* buffer) = 0;

  protected:
    CaptureDevice() = default;
    CaptureDevice(const CaptureDevice&) = default;
    CaptureDevice& operator=(const CaptureDevice&) = default;
};

// All sound devices of the machine. Objects of the platform that hold it stay valid after the
// machine itself is replaced.
class SoundSystem {
  public:
    virtual ~SoundSystem() = default;

    virtual std::unique_lock<std::mutex> Lock() = 0;

    // In the order the system lists them; indexes select the devices below.
    virtual const std::vector<SoundDeviceName>& RenderNames() const = 0;
    virtual const std::vector<SoundDeviceName>& CaptureNames() const = 0;
    virtual RenderDevice& Render(std::size_t index) = 0;
    virtual CaptureDevice& Capture(std::size_t index) = 0;

    // Something started playing or capturing (no lock needed).
    virtual void Wake() = 0;
    // Re-reads what is plugged and the mixer settings before a buffer starts.
    virtual void RefreshInputs() = 0;
    // A playback device's speaker configuration, in DirectSound's encoding.
    virtual std::uint32_t SpeakerConfig(std::size_t render) = 0;
    virtual bool SetSpeakerConfig(std::size_t render, std::uint32_t config) = 0;

  protected:
    SoundSystem() = default;
    SoundSystem(const SoundSystem&) = default;
    SoundSystem& operator=(const SoundSystem&) = default;
};

} // namespace backend
