// The WAVE resources the program carries, read back through CWaveFile's resource path.
#include "platform/Resources.h"
#include "sound/WaveFile.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using platform::DWORD;
using sound::CWaveFile;

// What Load returns for one resource: the fixed 18-byte-style header, the cbSize bytes that follow
// it, and the data read as little-endian 16-bit samples.
struct Loaded {
    platform::WAVEFORMATEX format{};
    std::vector<std::uint8_t> extra;
    std::vector<std::int16_t> samples;
};

// Opens the resource by its id string, copies the header and any extra format bytes out of
// CWaveFile's own buffer, then reads the whole data chunk in one ReadData call.
Loaded Load(const char* id) {
    Loaded out;
    CWaveFile wave;
    EXPECT_EQ(wave.OpenForRead(id), 0) << id;
    // With no format there is nothing to copy, so the caller gets an empty Loaded and its own
    // checks fail on zero sizes.
    if (!wave.Format())
        return out;
    std::memcpy(&out.format, wave.Format(), sizeof out.format);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wave.Format());
    // The extra bytes sit directly after the header in the same allocation, and cbSize says how
    // many there are (22 for an extensible format).
    out.extra.assign(bytes + sizeof out.format, bytes + sizeof out.format + out.format.cbSize);
    std::vector<std::uint8_t> data(wave.DataSize());
    DWORD read = 0;
    EXPECT_EQ(wave.ReadData(data.data(), wave.DataSize(), &read), 0);
    // The sample count is the bytes actually read, halved and rounded down, so an odd trailing
    // byte is dropped rather than read past.
    out.samples.resize(read / 2);
    std::memcpy(out.samples.data(), data.data(), out.samples.size() * 2);
    return out;
}

class SoundResourcesTest : public ::testing::Test {
  protected:
    testing_support::TempMachine machine_{testing_support::MinimalAc97Profile()};
};

TEST_F(SoundResourcesTest, SensingStimulusIsTheSixChannelTone) {
    const Loaded w = Load("268");
    EXPECT_EQ(w.format.wFormatTag, 0xFFFE);
    EXPECT_EQ(w.format.nChannels, 6);
    EXPECT_EQ(w.format.nSamplesPerSec, 48000u);
    EXPECT_EQ(w.format.nAvgBytesPerSec, 576000u);
    EXPECT_EQ(w.format.nBlockAlign, 12);
    EXPECT_EQ(w.format.wBitsPerSample, 16);
    ASSERT_EQ(w.extra.size(), 22u);
    platform::WAVEFORMATEXTENSIBLE ext;
    // The 22 extra bytes are Samples, dwChannelMask and SubFormat in that order, so they are
    // copied to start just after ext.Format.cbSize.
    std::memcpy(&ext.Format.cbSize + 1, w.extra.data(), 22);
    EXPECT_EQ(ext.wValidBitsPerSample, 16);
    // 0x3F sets the six lowest speaker bits, one per channel.
    EXPECT_EQ(ext.dwChannelMask, 0x3Fu);
    EXPECT_EQ(ext.SubFormat, platform::KSDATAFORMAT_SUBTYPE_PCM);
    ASSERT_EQ(w.samples.size() * 2, 115200u);
    const std::int16_t cycle[3] = {0, 28377, -28377};
    for (std::size_t i = 0; i < w.samples.size(); ++i)
        ASSERT_EQ(w.samples[i], cycle[(i / 6) % 3]) << "sample " << i;
    double power = 0;
    for (auto s : w.samples)
        power += (s / 32767.0) * (s / 32767.0);
    // Per cycle the squared values are 0, 0.75 and 0.75 of full scale, so the mean power is 1.5 /
    // 3 = 0.5.
    EXPECT_NEAR(power / static_cast<double>(w.samples.size()), 0.5, 1e-3);
}

// Frequency with the strongest autocorrelation between lo and hi Hz.
double Pitch(const std::vector<std::int16_t>& s, double rate, double lo, double hi) {
    // Only positive sums can win, so a signal with no positive correlation at any lag returns 0.
    double best = 0, bestLag = 0;
    // Lags run from rate/hi to rate/lo; at 22050 Hz with 150–400 Hz that is lags 55 to 147, and
    // 230 Hz corresponds to a lag near 96.
    for (auto lag = static_cast<std::size_t>(rate / hi); lag <= static_cast<std::size_t>(rate / lo);
         ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i + lag < s.size(); ++i)
            sum += static_cast<double>(s[i]) * s[i + lag];
        if (sum > best) {
            best = sum;
            bestLag = static_cast<double>(lag);
        }
    }
    return bestLag > 0 ? rate / bestLag : 0;
}

TEST_F(SoundResourcesTest, TestSoundsAndDemoSoundsAreMonoSixteenBit) {
    const struct {
        const char* id;
        DWORD rate;
        std::size_t samples; // 0: any length
    } cases[] = {
        {"228", 44100, 143872 / 2}, {"400", 48000, 0}, {"331", 22050, 0}, {"332", 22050, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Loaded w = Load(c.id);
        EXPECT_EQ(w.format.wFormatTag, 1);
        EXPECT_EQ(w.format.nChannels, 1);
        EXPECT_EQ(w.format.wBitsPerSample, 16);
        EXPECT_EQ(w.format.nSamplesPerSec, c.rate);
        // A zero sample count skips the exact-length check.
        if (c.samples) {
            EXPECT_EQ(w.samples.size(), c.samples);
        }
        // Every sound must last longer than half a second at its own rate.
        EXPECT_GT(w.samples.size(), c.rate / 2);
    }
}

TEST_F(SoundResourcesTest, DemoSoundsLoopWithoutAClickAndSoundLikeThemselves) {
    const Loaded bee = Load("331");
    const Loaded music = Load("332");
    for (const Loaded* w : {&bee, &music}) {
        // At least three samples are needed so there is a step inside the sound to compare
        // against.
        ASSERT_GT(w->samples.size(), 2u);
        // The step across the loop's seam is no larger than steps inside the sound.
        int largest = 0;
        for (std::size_t i = 1; i < w->samples.size(); ++i)
            largest = std::max(largest, std::abs(w->samples[i] - w->samples[i - 1]));
        EXPECT_LE(std::abs(w->samples.front() - w->samples.back()), largest);
    }
    // A bee buzzes at its wing beat, a couple of hundred times a second.
    EXPECT_NEAR(Pitch(std::vector<std::int16_t>(bee.samples.begin(), bee.samples.begin() + 4410),
                      22050, 150, 400),
                230, 15);
    // The music loop is two bars at 120 beats a minute.
    EXPECT_EQ(music.samples.size(), 4u * 22050);
}

} // namespace
