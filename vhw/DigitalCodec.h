#pragma once
// The codec's digital side. The S/PDIF output carries, while the mixer's S/PDIF switch lets it:
//   - in pass-through mode (HD set O item 0, AC'97 general item 13) the input's stream as it
//     arrives, at the input's rate and with its flags;
//   - otherwise the front pair of the first playback device at the chosen rate (HD set P item 1;
//     AC'97 set F item 8: non-zero 44.1 kHz, 0 48 kHz), as played ("digital only", set F item 1
//     = 1) or as the line output carries it after the wave volume ("digital and analog", 2).
// The S/PDIF input is heard at the front outputs while the mixer's S/PDIF-in monitor switch is
// on, and is what the capture device records while the recording source is "SPDIF". Like a
// receiver's DAC, both mute frames marked invalid or carrying coded data.
#include "vhw/MachineDb.h"
#include "vhw/SpdifSource.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace vhw {

// One period of what the S/PDIF output carries.
struct SpdifStream {
    bool carrying = false; // false: no signal, a receiver finds nothing to lock onto
    std::uint32_t rate = 48000;
    bool invalid = false, nonPcm = false;
    std::vector<float> stereo; // interleaved frames at `rate`
};

// The mixer controls the digital side follows.
struct DigitalMixer {
    bool outputOn = true;        // the S/PDIF playback line's mute is clear (or there is none)
    bool monitor = false;        // the S/PDIF-in monitor switch of the recording destination
    bool recordingSpdif = false; // the recording-source selector chooses "SPDIF"
};

// The input's frames at any rate, as a receiver delivers them.
class SpdifInSignal {
  public:
    void SetSource(const SpdifSource& source, std::shared_ptr<const SpdifWave> wave);
    const SpdifSource& Source() const { return source_; }
    // Interleaved stereo frames at `rate`; silence while nothing is connected.
    void Render(float* stereo, std::size_t frames, std::uint32_t rate);

  private:
    SpdifSource source_;
    std::shared_ptr<const SpdifWave> wave_;
    double position_ = 0.0; // in the source's frames
    double phase_ = 0.0;
};

class DigitalCodec {
  public:
    // `root`: the machine root holding the input's WAVE file.
    explicit DigitalCodec(std::filesystem::path root) : root_(std::move(root)) {}

    // Re-reads the input source and the driver's digital items.
    void Load(MachineDb& db);
    void SetMixer(const DigitalMixer& mixer) { mixer_ = mixer; }
    // A driver write on any set; the digital items take effect at once.
    void OnSet(MachineDb& db, const std::string& set, std::uint32_t item, const Bytes& value);

    // The input is heard at the front outputs (the monitor switch, with something to hear).
    bool Monitoring() const;
    bool RecordingSpdif() const { return mixer_.recordingSpdif; }
    // Adds the monitored input to the front pair of a playback device's codec channels.
    void AddMonitor(std::vector<float>& codecOutput, std::size_t frames, std::size_t channels);
    // One period of the capture input (48 kHz stereo) while the recording source is "SPDIF".
    void CaptureInput(float* stereo, std::size_t frames);
    // One period of the S/PDIF output from the first playback device's codec channels at 48 kHz.
    void OutputPeriod(const std::vector<float>& codecOutput, std::size_t frames,
                      std::size_t channels, double waveGain, SpdifStream& out);

    std::uint32_t OutputRate() const;
    bool PassThrough() const { return passThrough_; }

  private:
    void ReloadWave();

    std::filesystem::path root_;
    DigitalMixer mixer_;
    SpdifSource source_;
    std::shared_ptr<const SpdifWave> wave_;
    std::filesystem::file_time_type waveTime_{};
    SpdifInSignal monitor_, capture_, passed_;
    std::uint16_t mode_ = 1;
    std::optional<std::uint32_t> hdRate_, ac97RateFlag_;
    bool passThrough_ = false;
    // The output's resampler: position in the input period, the previous period's last frame.
    double outPosition_ = 0.0;
    float previous_[2] = {0.0f, 0.0f};
    std::vector<float> scratch_;
};

} // namespace vhw
