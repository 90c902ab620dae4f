#pragma once
// One OpenAL Soft loopback device rendering float samples at 48 kHz in a speaker layout, with
// an auxiliary reverb slot. Only the thread holding the machine's audio lock uses it; each use
// starts with MakeCurrent, which binds the context to that thread alone.
#include "vhw/AudioTypes.h"
#include "vhw/SpeakerLayout.h"

#include <memory>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace vhw {

class AlLoopback {
  public:
    // Nothing when OpenAL Soft offers no loopback device.
    static std::unique_ptr<AlLoopback> Open(const SpeakerLayout& layout);
    ~AlLoopback();
    AlLoopback(const AlLoopback&) = delete;
    AlLoopback& operator=(const AlLoopback&) = delete;

    void MakeCurrent() const;
    // Leaves the calling thread without a context (before it ends).
    static void ClearCurrent();
    // Switches to another layout; sources and buffers stay.
    bool Reset(const SpeakerLayout& layout);
    const SpeakerLayout& Layout() const { return *layout_; }
    bool HrtfActive() const;
    // Renders `frames` frames of Layout().outputs interleaved floats.
    void Render(float* out, std::size_t frames);

    // The reverb slot positional sources send to, or 0 without effects.
    unsigned ReverbSlot() const { return slot_; }
    void SetReverb(const RoomReverb& reverb);

  private:
    AlLoopback() = default;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    const SpeakerLayout* layout_ = nullptr;
    unsigned slot_ = 0, effect_ = 0;
    bool eaxReverb_ = false;
};

// The host's own sound output, for hearing the machine's front outputs. Nothing when the host
// has no sound device (or CORVANE_HOST_AUDIO=0).
class HostOutput {
  public:
    static std::unique_ptr<HostOutput> Open();
    ~HostOutput();
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;
    // One period of interleaved stereo at 48 kHz.
    void Play(const float* stereo, std::size_t frames);

  private:
    HostOutput() = default;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    unsigned source_ = 0;
};

} // namespace vhw
