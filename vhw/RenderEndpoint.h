#pragma once
// A playback device of the machine: its sound buffers, its listener and room, rendered each
// clock period through an OpenAL Soft loopback device in the layout of its speaker
// configuration, into the codec's eight output channels. Every call needs the machine's audio
// lock.
#include "backend/Sound.h"
#include "vhw/AlLoopback.h"
#include "vhw/AudioSpec.h"
#include "vhw/RenderVoice.h"

#include <memory>
#include <vector>

namespace vhw {

class RenderEndpoint final : public backend::RenderDevice {
  public:
    RenderEndpoint(const RenderDeviceSpec& description, std::uint32_t speakerConfig);
    ~RenderEndpoint() override;
    RenderEndpoint(const RenderEndpoint&) = delete;
    RenderEndpoint& operator=(const RenderEndpoint&) = delete;

    const RenderDeviceSpec& Spec() const { return spec_; }

    std::shared_ptr<backend::RenderBuffer>
    CreateBuffer(const PcmFormat& format, std::uint32_t bytes, bool positional) override;
    std::shared_ptr<backend::RenderBuffer>
    DuplicateBuffer(const backend::RenderBuffer& original) override;
    void RemoveBuffer(const backend::RenderBuffer* buffer) override;

    std::uint32_t SpeakerConfig() const { return speakerConfig_; }
    void SetSpeakerConfig(std::uint32_t config);
    // Positional sounds are rendered through head-related filters in this configuration.
    bool Virtualizes() const override;
    bool HasGlobalReverb() const override { return spec_.globalReverb; }

    float listenerGain = 1.0f;
    void SetMasterVolume(std::int32_t volume) override;
    void SetReverb(const RoomReverb& reverb) override;
    const RoomReverb& Reverb() const override { return reverb_; }

    bool Active() const override;
    // The system took the sound memory away: every buffer stops and reports itself lost.
    void LoseAll();
    // Renders one period into `codec` (kPeriodFrames frames of kCodecChannels), collecting the
    // notifications that came due.
    void RenderPeriod(std::vector<float>& codec, Callbacks& fired);

  private:
    bool EnsureDevice();
    void Place(const RenderVoice& voice) const;
    double DopplerPitch(const RenderVoice& voice) const;
    void Feed(RenderVoice& voice);
    void Release(RenderVoice& voice);

    RenderDeviceSpec spec_;
    std::uint32_t speakerConfig_;
    std::vector<std::shared_ptr<RenderVoice>> voices_;
    std::unique_ptr<AlLoopback> al_;
    bool alTried_ = false;
    RoomReverb reverb_;
    bool reverbDirty_ = true;
    std::vector<float> scratch_, rendered_;
};

} // namespace vhw
