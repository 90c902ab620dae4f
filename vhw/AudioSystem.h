#pragma once
// The machine's sound hardware: its playback and capture devices, the codec's analog side and
// the device clock that moves them. One per machine; it keeps its own connection to machine.db,
// so objects that still hold it stay valid after the machine itself is closed.
#include "backend/Sound.h"
#include "vhw/AnalogCodec.h"
#include "vhw/AudioSpec.h"
#include "vhw/CaptureEndpoint.h"
#include "vhw/CodecPower.h"
#include "vhw/DeviceClock.h"
#include "vhw/DriverHook.h"
#include "vhw/MixerSpec.h"
#include "vhw/MixerTap.h"
#include "vhw/RenderEndpoint.h"
#include "vhw/UajDetection.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace vhw {

class AlLoopback;
class HostOutput;

class AudioSystem final : public backend::SoundSystem, public DriverHook {
  public:
    AudioSystem(std::filesystem::path dbFile, const AudioSpec& description,
                std::vector<MixerDeviceSpec> mixers = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Everything below that touches devices, voices or the codec needs this lock; callbacks
    // the devices return must run after it is released.
    std::unique_lock<std::mutex> Lock() override { return std::unique_lock(mutex_); }

    const AudioSpec& Spec() const { return spec_; }
    const std::vector<backend::SoundDeviceName>& RenderNames() const override {
        return renderNames_;
    }
    const std::vector<backend::SoundDeviceName>& CaptureNames() const override {
        return captureNames_;
    }
    RenderEndpoint& Render(std::size_t i) override { return *render_[i]; }
    CaptureEndpoint& Capture(std::size_t i) override { return *capture_[i]; }
    AnalogCodec& Codec() { return codec_; }

    // Something started playing or capturing.
    void Wake() override { clock_.Wake(); }
    const DeviceClock& Clock() const { return clock_; }

    // A playback device's speaker configuration: one state with the driver's speaker-node
    // items (set L) of the device's interface.
    std::uint32_t SpeakerConfig(std::size_t render) override;
    bool SetSpeakerConfig(std::size_t render, std::uint32_t config) override;

    // Re-reads what is plugged and the mixer settings (a capture starts).
    void RefreshInputs() override;
    void SetMixerTap(std::shared_ptr<MixerTap> tap);
    bool Plug(JackId jack, const std::string& device, std::string& error);

    // The mixer controls the driver changed by itself since the last call (a driver that
    // switches its shared jacks with the channel mask); their change notices are due.
    std::vector<std::uint32_t> TakeMixerChanges();

    // Every buffer of every playback device reports itself lost until restored.
    void LoseBuffers();

    // The codec's power management (the driver's set F); needs the lock.
    const CodecPower& Power() const { return power_; }
    // The machine changes between mains and battery power.
    bool SetOnBattery(bool battery);

    // Observes each rendered period of each playback device (tests).
    using OutputTap = std::function<void(std::size_t render, const std::vector<float>& codec)>;
    void SetOutputTap(OutputTap tap);
    // Observes each period of what reaches the devices plugged into the output jacks (tests).
    using JackTap = std::function<void(const JackSignals& atDevice)>;
    void SetJackTap(JackTap tap);
    // Observes each period of what the S/PDIF output carries (tests).
    using SpdifTap = std::function<void(const SpdifStream& output)>;
    void SetSpdifTap(SpdifTap tap);
    const DigitalCodec& Digital() const { return digital_; }

    bool OnSet(const std::string& set, std::uint32_t item, const std::string& iface,
               const Bytes& value) override;
    void OnGet(const std::string& set, std::uint32_t item, const std::string& iface,
               Bytes& value) override;

  private:
    MachineDb* Db();
    DeviceClock::Outcome Period();
    void PlayOnHost();
    void ApplySpeakerItems(const std::string& iface, std::uint32_t item, const Bytes& value);
    // Another program may have changed the power items or the supply: read them again.
    void ReloadPower();
    void SavePower();
    void SwitchJacksForMask(MachineDb& db, const std::string& set, std::uint32_t mask);
    // The digital side follows other programs' changes while the clock runs.
    void RefreshDigital();

    const std::filesystem::path dbFile_;
    const AudioSpec spec_;
    std::vector<backend::SoundDeviceName> renderNames_, captureNames_;
    std::mutex mutex_;
    std::unique_ptr<MachineDb> db_;
    bool dbTried_ = false;
    AnalogCodec codec_;
    DigitalCodec digital_;
    SpdifStream spdifOut_;
    SpdifTap spdifTap_;
    std::uint64_t periodsSinceRefresh_ = 0;
    std::shared_ptr<MixerTap> mixerTap_;
    std::vector<std::unique_ptr<RenderEndpoint>> render_;
    std::vector<std::unique_ptr<CaptureEndpoint>> capture_;
    std::vector<std::vector<float>> outputs_;
    std::vector<float> input_, front_;
    OutputTap tap_;
    JackTap jackTap_;
    JackSignals drive_, atDevice_;
    CodecPower power_;
    UajDetection uaj_;
    std::vector<std::uint32_t> mixerChanges_;
    bool wasBusy_ = false;
    std::unique_ptr<HostOutput> host_;
    bool hostTried_ = false;
    DeviceClock clock_; // last: its thread stops before the rest goes
};

} // namespace vhw
