/*
 * Each sound is computed as doubles and then turned into 16-bit PCM by ToPcm, which scales the
 * loudest sample to a set fraction of full scale. Every generator that needs randomness makes its
 * own Noise with the same fixed seed, so its output does not depend on which other sounds were
 * made first. MusicLoop sums the notes and hits of MusicScore into one buffer through AddWrapped,
 * which carries any tail past the end back to the start. Fade shapes burst and tail edges with a
 * raised-cosine ramp.
 */
#include "tools/resgen/Synth.h"

#include "tools/resgen/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace resgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A fixed generator, so the resources are the same on every build.
class Noise {
  public:
    // One 64-bit linear congruential step, relying on unsigned wraparound modulo 2^64. The top 53
    // bits (shift by 11) divided by 2^53 give a value in [0, 1), which is then mapped to [-1, 1).
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

  private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

// Equal temperament with note 69 at 440 Hz and one twelfth of an octave per step, e.g. 60 gives
// 440 * 2^(-9/12) ≈ 261.63 Hz.
double MidiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Scales to `peak` of full scale and rounds to 16 bits.
std::vector<std::int16_t> ToPcm(const std::vector<double>& x, double peak) {
    // Starting the peak search at 1e-12 keeps all-zero input from dividing by zero; it then comes
    // out as zeros. The largest magnitude maps to peak * 32767, e.g. peak 0.8 gives ±26214, so any
    // peak up to 1 stays inside int16.
    double max = 1e-12;
    for (double v : x)
        max = std::max(max, std::abs(v));
    std::vector<std::int16_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(x[i] / max * peak * 32767.0));
    return out;
}

// Raised-cosine fade in over `in` samples and out over `out` samples.
void Fade(std::vector<double>& x, std::size_t begin, std::size_t end, std::size_t in,
          std::size_t out) {
    // The fade-in gain runs 0, then up toward 1; with in = 4 it is 0, 0.146, 0.5, 0.854. The
    // fade-out mirrors this from the last sample, which gets gain 0. A length of 0 skips that
    // side, and both loops stop at the range edge. The second bound assumes begin <= end.
    for (std::size_t i = 0; i < in && begin + i < end; ++i)
        x[begin + i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                             static_cast<double>(in));
    for (std::size_t i = 0; i < out && i < end - begin; ++i)
        x[end - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                               static_cast<double>(out));
}

// Adds a note into a loop buffer, wrapping past the end so the loop joins without a seam.
template <typename Wave>
void AddWrapped(std::vector<double>& loop, double startSeconds, double seconds, double rate,
                Wave wave) {
    // Start and length are truncated to whole samples. Each sample index is taken modulo the loop
    // size, so the buffer must be non-empty. The wave callback receives seconds since the note's
    // own start, not loop time.
    const auto start = static_cast<std::size_t>(startSeconds * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < count; ++i)
        loop[(start + i) % loop.size()] += wave(static_cast<double>(i) / rate);
}

} // namespace

std::vector<std::int16_t> SenseStimulus() {
    // A three-sample period, with every frame writing the same value to all 6 interleaved
    // channels; frame f holds kCycle[f % 3]. 9600 frames come to 57600 samples.
    constexpr std::int16_t kCycle[3] = {0, 28377, -28377};
    constexpr std::size_t kFrames = 9600, kChannels = 6;
    std::vector<std::int16_t> out(kFrames * kChannels);
    for (std::size_t f = 0; f < kFrames; ++f)
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f * kChannels), kChannels,
                    kCycle[f % 3]);
    return out;
}

std::vector<std::int16_t> Chime(std::uint32_t rate, std::size_t samples) {
    std::vector<double> x(samples, 0.0);
    const double fs = rate;
    // "Ding" then "dong": a bell-like tone, fundamental plus two softer inharmonic partials.
    const struct { double start, hz; } strikes[] = {{0.0, 659.26}, {0.55, 523.25}};
    for (const auto& s : strikes) {
        const auto first = static_cast<std::size_t>(s.start * fs);
        for (std::size_t i = first; i < samples; ++i) {
            const double t = static_cast<double>(i - first) / fs;
            const double attack = std::min(1.0, t / 0.004);
            x[i] += attack * (std::exp(-t / 0.45) * std::sin(kTwoPi * s.hz * t) +
                              0.35 * std::exp(-t / 0.25) * std::sin(kTwoPi * 2.76 * s.hz * t) +
                              0.15 * std::exp(-t / 0.12) * std::sin(kTwoPi * 5.4 * s.hz * t));
        }
    }
    // Only a 50 ms fade-out is applied; in = 0 leaves the onset to the per-strike attack.
    Fade(x, 0, samples, 0, static_cast<std::size_t>(0.05 * fs));
    return ToPcm(x, 0.8);
}

std::vector<std::int16_t> NoiseBursts(std::uint32_t rate) {
    const double fs = rate;
    // The layout is burst, gap, burst, gap, burst. At 48000 Hz that is 12000, 4800 and 240
    // samples, for 45600 in total, with bursts beginning at 0, 16800 and 33600.
    const auto burst = static_cast<std::size_t>(0.25 * fs);
    const auto gap = static_cast<std::size_t>(0.1 * fs);
    const auto edge = static_cast<std::size_t>(0.005 * fs);
    std::vector<double> x(3 * burst + 2 * gap, 0.0);
    Noise noise;
    // Pink noise: white noise through a bank of one-pole filters (-3 dB per octave).
    double b0 = 0, b1 = 0, b2 = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        const std::size_t begin = n * (burst + gap);
        for (std::size_t i = begin; i < begin + burst; ++i) {
            const double w = noise.Next();
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            x[i] = b0 + b1 + b2 + w * 0.1848;
        }
        // Each burst gets a 5 ms raised-cosine ramp at both ends, and the gaps stay at zero.
        Fade(x, begin, begin + burst, edge, edge);
    }
    return ToPcm(x, 0.7);
}

std::vector<std::int16_t> Bee(std::uint32_t rate) {
    // Two seconds; every periodic part completes whole cycles in that time, so the sound loops.
    const double fs = rate, seconds = 2.0;
    const auto count = static_cast<std::size_t>(seconds * fs);
    constexpr double kWingBeat = 230.0; // Hz: the buzz's fundamental
    constexpr double kWobbleHz = 3.0, kWobbleDepth = 9.0;
    constexpr double kFlutterHz = 6.0;
    std::vector<double> x(count);
    Noise noise;
    double air = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / fs;
        // Integrated frequency: the wing beat wobbles as the bee turns.
        const double phase = kTwoPi * kWingBeat * t +
                             kWobbleDepth / kWobbleHz * (1.0 - std::cos(kTwoPi * kWobbleHz * t));
        double buzz = 0.0;
        // A rasping, sawtooth-like spectrum with a resonance near the 4th harmonic.
        for (int k = 1; k * kWingBeat * 1.05 < fs / 2 && k <= 40; ++k) {
            const double resonance = 1.0 + 1.5 * std::exp(-std::pow((k - 4.0) / 2.0, 2.0));
            buzz += resonance / std::pow(k, 0.9) * std::sin(k * phase);
        }
        // A one-pole low-pass over the noise gives a soft breath under the buzz.
        air = 0.85 * air + 0.15 * noise.Next();
        const double flutter = 1.0 + 0.25 * std::sin(kTwoPi * kFlutterHz * t);
        x[i] = flutter * (buzz + 0.6 * air);
    }
    return ToPcm(x, 0.7);
}

// Eight beats of 0.5 s give a 4 s buffer, 88200 samples at 22050 Hz.
std::vector<std::int16_t> MusicLoop(std::uint32_t rate) {
    const double fs = rate;
    const double beatSeconds = 60.0 / kBeatsPerMinute;
    std::vector<double> loop(static_cast<std::size_t>(kLoopBeats * beatSeconds * fs), 0.0);

    for (const Note& n : kScore) {
        const double hz = MidiToHz(n.midi);
        const double seconds = n.length * beatSeconds;
        // Release is 30 ms or a quarter of the note, whichever is shorter; for a 0.45-beat
        // arpeggio note (0.225 s) it is 30 ms. The envelope rises over 5 ms and reaches 0 exactly
        // at the note's end.
        const double release = std::min(0.03, seconds / 4);
        const auto envelope = [=](double t) {
            return std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / release);
        };
        switch (n.voice) {
        case Voice::Bass: // a plucked triangle
            AddWrapped(loop, n.beat * beatSeconds, seconds, fs, [=](double t) {
                // p runs over [0, 1) each cycle, so 4|p − 0.5| − 1 traces a triangle from 1 down
                // to −1 and back.
                const double p = std::fmod(hz * t, 1.0);
                return 0.5 * envelope(t) * std::exp(-t / 0.4) * (4.0 * std::abs(p - 0.5) - 1.0);
            });
            break;
        case Voice::Arpeggio: // a soft square: odd harmonics only
            AddWrapped(loop, n.beat * beatSeconds, seconds, fs, [=](double t) {
                double s = 0.0;
                // Harmonics 1, 3, 5 and 7 with 1/k amplitudes approximate a square wave.
                for (int k = 1; k <= 7; k += 2)
                    s += std::sin(kTwoPi * k * hz * t) / k;
                return 0.18 * envelope(t) * std::exp(-t / 0.25) * s;
            });
            break;
        case Voice::Lead: // a flute-like sine with vibrato
            AddWrapped(loop, n.beat * beatSeconds, seconds, fs, [=](double t) {
                // The vibrato scales the time fed to the sine by ±0.4% at 5.5 Hz, wavering the
                // pitch slightly.
                const double vibrato = 0.004 * std::sin(kTwoPi * 5.5 * t);
                return 0.22 * envelope(t) * std::sin(kTwoPi * hz * t * (1.0 + vibrato));
            });
            break;
        }
    }
    // Snares and hi-hats draw from this one stream in the order of kDrums, sample by sample, so
    // reordering kDrums changes their noise.
    Noise noise;
    for (const Hit& h : kDrums) {
        const double start = h.beat * beatSeconds;
        switch (h.drum) {
        case Drum::Kick: // a falling sine thump
            AddWrapped(loop, start, 0.25, fs, [](double t) {
                // The phase's derivative gives a frequency of 50 + 60·e^(−t/0.04) Hz, sweeping
                // from 110 Hz down toward 50 Hz.
                const double phase =
                    kTwoPi * (50.0 * t + 60.0 * 0.04 * (1.0 - std::exp(-t / 0.04)));
                return 0.8 * std::exp(-t / 0.09) * std::sin(phase);
            });
            break;
        case Drum::Snare: // noise plus a short body tone
            // The noise is captured by reference because AddWrapped calls the wave once per sample
            // in order, advancing the shared stream.
            AddWrapped(loop, start, 0.2, fs, [&noise](double t) {
                return std::exp(-t / 0.06) *
                       (0.35 * noise.Next() + 0.25 * std::sin(kTwoPi * 190 * t));
            });
            break;
        case Drum::HiHat: { // bright noise: successive differences keep the highs
            // `last` starts at 0 for each hit. The first difference w − last acts as a high-pass,
            // leaving mostly high frequencies.
            double last = 0.0;
            AddWrapped(loop, start, 0.06, fs, [&noise, &last](double t) {
                const double w = noise.Next();
                const double hp = w - last;
                last = w;
                return 0.12 * std::exp(-t / 0.015) * hp;
            });
            break;
        }
        }
    }
    // Scaling after everything is summed means overlapping notes and hits cannot clip; the loudest
    // point becomes 0.8 of full scale.
    return ToPcm(loop, 0.8);
}

} // namespace resgen
