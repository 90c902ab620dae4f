/*
 * Implements the codec's S/PDIF side. SpdifInSignal renders the input as a test tone or a looping
 * WAVE file, and DigitalCodec keeps three such renderers, each with its own position, for the
 * monitor, the capture input and pass-through. Load reads the input source and the driver's
 * digital items from the database, and OnSet updates them on each driver write. OutputPeriod
 * builds each period of the S/PDIF output, either by passing the input through or by resampling
 * the first playback device's front pair from 48 kHz to the chosen rate.
 */
#include "vhw/DigitalCodec.h"

#include "vhw/AudioTypes.h"

#include <cmath>
#include <numbers>

namespace vhw {
namespace {

constexpr float kToneAmplitude = 0.5f; // -6 dBFS
constexpr std::uint32_t kOutputModeItem = 1, kAc97RateItem = 8, kHdRateItem = 1;
constexpr std::uint32_t kRelockItem = 2, kAc97PassThroughItem = 13;
constexpr const char* kGeneralSets[] = {"J", "I"};

// A receiver mutes when nothing is plugged or the frames are flagged invalid or non-PCM.
bool Muted(const SpdifSource& s) {
    return !s.plugged || s.invalid || s.nonPcm;
}

// An absent or empty item gives nothing, which lets callers tell an item that is not offered from
// a zero.
std::optional<std::uint32_t> ItemU32(MachineDb& db, const char* set, std::uint32_t item) {
    Bytes v;
    if (!db.GetItem(set, item, "", v) || v.empty())
        return std::nullopt;
    return ReadU32(v, 0);
}

} // namespace

void SpdifInSignal::SetSource(const SpdifSource& source, std::shared_ptr<const SpdifWave> wave) {
    // A changed source or wave restarts from the beginning; setting the same one again keeps
    // playback continuous.
    if (source != source_ || wave != wave_) {
        position_ = 0.0;
        phase_ = 0.0;
    }
    source_ = source;
    wave_ = std::move(wave);
}

void SpdifInSignal::Render(float* stereo, std::size_t frames, std::uint32_t rate) {
    const bool fromWave = source_.wave && wave_ && !wave_->stereo.empty();
    // A source that asks for a wave file that is missing or empty gives silence, not a tone.
    if (!source_.plugged || rate == 0 || (source_.wave && !fromWave)) {
        std::fill(stereo, stereo + frames * 2, 0.0f);
        return;
    }
    if (!fromWave) {
        // The phase step per frame: a 1 kHz tone at 48 kHz advances 2π/48 per frame, and fmod
        // keeps the phase bounded.
        const double step = 2.0 * std::numbers::pi * source_.toneHz / rate;
        for (std::size_t f = 0; f < frames; ++f) {
            const auto v = static_cast<float>(kToneAmplitude * std::sin(phase_));
            stereo[f * 2] = stereo[f * 2 + 1] = v;
            phase_ = std::fmod(phase_ + step, 2.0 * std::numbers::pi);
        }
        return;
    }
    // The file loops; frames between its samples are interpolated.
    const std::vector<float>& s = wave_->stereo;
    const std::size_t length = s.size() / 2;
    // Source frames per output frame: a 44.1 kHz file at 48 kHz advances 0.91875 per frame, and j
    // wraps to frame 0 so the end of the loop is interpolated into its start.
    const double step = static_cast<double>(wave_->rate) / rate;
    for (std::size_t f = 0; f < frames; ++f) {
        const auto i = static_cast<std::size_t>(position_);
        const auto frac = static_cast<float>(position_ - static_cast<double>(i));
        const std::size_t j = (i + 1) % length;
        for (std::size_t c = 0; c < 2; ++c)
            stereo[f * 2 + c] = s[i * 2 + c] + (s[j * 2 + c] - s[i * 2 + c]) * frac;
        position_ = std::fmod(position_ + step, static_cast<double>(length));
    }
}

void DigitalCodec::Load(MachineDb& db) {
    source_ = CurrentSpdifSource(db);
    ReloadWave();
    monitor_.SetSource(source_, wave_);
    capture_.SetSource(source_, wave_);
    passed_.SetSource(source_, wave_);
    Bytes v;
    // The mode is a 16-bit value; with fewer than two bytes it defaults to 1, digital only.
    mode_ = db.GetItem("F", kOutputModeItem, "", v) && v.size() >= 2
                ? static_cast<std::uint16_t>(v[0] | v[1] << 8)
                : 1;
    hdRate_ = ItemU32(db, "P", kHdRateItem);
    ac97RateFlag_ = ItemU32(db, "F", kAc97RateItem);
    if (auto hd = ItemU32(db, "O", 0)) {
        passThrough_ = *hd != 0;
    } else {
        passThrough_ = false;
        for (const char* set : kGeneralSets)
            if (auto ac97 = ItemU32(db, set, kAc97PassThroughItem)) {
                passThrough_ = *ac97 != 0;
                break;
            }
    }
}

void DigitalCodec::ReloadWave() {
    if (!source_.wave) {
        wave_.reset();
        return;
    }
    const auto file = root_ / kSpdifWaveFile;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) {
        wave_.reset();
        return;
    }
    // The file is re-read only when its modification time changes; a failed read drops the wave.
    if (wave_ && time == waveTime_)
        return;
    auto wave = std::make_shared<SpdifWave>();
    std::string error;
    if (ReadSpdifWave(file, *wave, error)) {
        wave_ = std::move(wave);
        waveTime_ = time;
    } else {
        wave_.reset();
    }
}

void DigitalCodec::OnSet(MachineDb& db, const std::string& set, std::uint32_t item,
                         const Bytes& value) {
    const std::uint32_t v = ReadU32(value, 0);
    if (set == "F" && item == kOutputModeItem)
        mode_ = static_cast<std::uint16_t>(v & 0xFFFF);
    else if (set == "F" && item == kAc97RateItem)
        ac97RateFlag_ = v;
    else if (set == "P" && item == kHdRateItem)
        hdRate_ = v;
    else if (set == "O" && item == 0)
        passThrough_ = v != 0;
    else if ((set == "I" || set == "J") && item == kAc97PassThroughItem)
        passThrough_ = v != 0;
    else if ((set == "I" || set == "J") && item == kRelockItem) {
        // A relock re-reads the input source and every digital item; the renderers restart only if
        // the source or wave changed.
        RelockSpdifInput(db);
        Load(db);
    }
}

bool DigitalCodec::Monitoring() const {
    return mixer_.monitor && source_.plugged;
}

std::uint32_t DigitalCodec::OutputRate() const {
    if (hdRate_)
        return *hdRate_;
    if (ac97RateFlag_)
        return *ac97RateFlag_ != 0 ? 44100 : 48000;
    return 48000;
}

void DigitalCodec::AddMonitor(std::vector<float>& codecOutput, std::size_t frames,
                              std::size_t channels) {
    if (!Monitoring() || Muted(source_))
        return;
    scratch_.resize(frames * 2);
    monitor_.Render(scratch_.data(), frames, kDeviceRate);
    // The output grows to hold the period if needed; only the first two channels receive the
    // input.
    codecOutput.resize(std::max(codecOutput.size(), frames * channels), 0.0f);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < 2; ++c)
            codecOutput[f * channels + c] += scratch_[f * 2 + c];
}

void DigitalCodec::CaptureInput(float* stereo, std::size_t frames) {
    if (Muted(source_)) {
        std::fill(stereo, stereo + frames * 2, 0.0f);
        return;
    }
    capture_.Render(stereo, frames, kDeviceRate);
}

void DigitalCodec::OutputPeriod(const std::vector<float>& codecOutput, std::size_t frames,
                                std::size_t channels, double waveGain, SpdifStream& out) {
    out.stereo.clear();
    out.carrying = false;
    out.invalid = out.nonPcm = false;
    if (!mixer_.outputOn)
        return;
    if (passThrough_) {
        if (!source_.plugged)
            return;
        out.carrying = true;
        out.rate = source_.rate;
        out.invalid = source_.invalid;
        out.nonPcm = source_.nonPcm;
        // As many of the input's frames as arrive in one period of the device clock.
        const double wanted = static_cast<double>(frames) * source_.rate / kDeviceRate;
        outPosition_ += wanted;
        const auto n = static_cast<std::size_t>(outPosition_);
        outPosition_ -= static_cast<double>(n);
        out.stereo.resize(n * 2);
        passed_.Render(out.stereo.data(), n, source_.rate);
        return;
    }
    const std::uint32_t rate = OutputRate();
    // A rate SpdifRateCode rejects, or a period shorter than frames × channels, leaves the output
    // without a carrier.
    if (!SpdifRateCode(rate) || codecOutput.size() < frames * channels)
        return;
    out.carrying = true;
    out.rate = rate;
    // "Digital and analog" sends what the line output plays; "digital only" the stream itself.
    const auto gain = static_cast<float>(mode_ == 2 ? waveGain : 1.0);
    // Linear resampling: step is input frames per output frame, e.g. 48000/44100 ≈ 1.088; a
    // position below 0 interpolates from the previous period's last frame.
    const double step = static_cast<double>(kDeviceRate) / rate;
    const auto last = static_cast<double>(frames - 1);
    while (outPosition_ < last) {
        const double floorPos = std::floor(outPosition_);
        const auto frac = static_cast<float>(outPosition_ - floorPos);
        const auto i = static_cast<std::ptrdiff_t>(floorPos);
        for (std::size_t c = 0; c < 2; ++c) {
            const float a =
                i < 0 ? previous_[c] : codecOutput[static_cast<std::size_t>(i) * channels + c];
            const float b = codecOutput[static_cast<std::size_t>(i + 1) * channels + c];
            out.stereo.push_back((a + (b - a) * frac) * gain);
        }
        outPosition_ += step;
    }
    // The position carries into the next period relative to its start, so it can be negative there
    // and draw on previous_.
    outPosition_ -= static_cast<double>(frames);
    previous_[0] = codecOutput[(frames - 1) * channels];
    previous_[1] = codecOutput[(frames - 1) * channels + 1];
}

} // namespace vhw
