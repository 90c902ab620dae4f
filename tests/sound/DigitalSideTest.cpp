// The codec's digital side, measured where the signal leaves: the S/PDIF output carries the
// front pair at the chosen rate (or the input, passed through), and the input is heard at the
// line output while the mixer's monitor switch is on and recorded while the recording source is
// "SPDIF".
#include "driver/DriverClient.h"
#include "mixer/MixerAccess.h"
#include "platform/DirectSound.h"
#include "platform/MachineContext.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"
#include "vhw/AudioSystem.h"
#include "vhw/MixerModel.h"
#include "vhw/SpdifSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <numbers>

namespace {

using namespace platform;
using testing_support::CurrentMachine;
using testing_support::SpinUntil;
using testing_support::TempMachine;

// The tone every Player in the output cases plays. Cases that send the front pair out expect this
// frequency. Pass-through cases expect the input tone's frequency instead.
constexpr DWORD kToneHz = 1000;
// Control numbers handed to MixerModel::Write. In the output cases, writing 0 to kSpdifSwitch
// leaves the output carrying and writing 1 turns it off. kRecordingSource takes one value per
// selector item.
constexpr std::uint32_t kSpdifSwitch = 11, kWaveVolume = 3, kMonitorSwitch = 26,
                        kRecordingSource = 20;

// Positive-going zero crossings per second.
double Frequency(const std::vector<float>& samples, std::uint32_t rate) {
    // Each cycle of a tone has one negative-to-non-negative step, so crossings per sample times
    // the rate gives Hz. Example: 4800 samples of 1000 Hz at 48000 have about 100 crossings, and
    // 100 * 48000 / 4800 = 1000. The phase can cost one crossing, which the callers' 2–3%
    // tolerances absorb. Empty input returns 0 instead of dividing by zero.
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            ++crossings;
    return samples.empty()
               ? 0.0
               : crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

// The sum is accumulated in double. Empty input gives 0. A sine of amplitude 0.5 gives about
// 0.354, the kPlayed reference.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples)
        sum += double{s} * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// A looping 48 kHz stereo buffer on the machine's first playback device.
class Player {
  public:
    // Fills a 16-bit stereo PCM buffer with the same sine on both channels at half of full scale
    // (16384 of 32768). It is read back as 0.5 amplitude. With hz 0 every sample is 0, so the
    // buffer is silent.
    explicit Player(double hz) {
        EXPECT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
        // The fields in order are PCM, 2 channels, 48000 frames/s, 4 bytes/frame times the rate, a
        // 4-byte block and 16 bits.
        WAVEFORMATEX f{1, 2, 48000, 48000 * 4, 4, 16, 0};
        DSBUFFERDESC d;
        // 96000 bytes is 24000 frames, half a second. A 1000 Hz tone completes exactly 500 cycles
        // in that time, so looping leaves no seam.
        d.dwBufferBytes = 48000 * 4 / 2;
        d.lpwfxFormat = &f;
        EXPECT_EQ(ds_->CreateSoundBuffer(&d, &buffer_, nullptr), DS_OK);
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        // DSBLOCK_ENTIREBUFFER ignores offset and size and returns the whole buffer in p1. The
        // fill uses only p1.
        EXPECT_EQ(buffer_->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
        auto* s = static_cast<std::int16_t*>(p1);
        // n1 / 4 is the frame count, and each frame writes left and right from one computed
        // sample.
        for (DWORD i = 0; i < n1 / 4; ++i)
            s[2 * i] = s[2 * i + 1] = static_cast<std::int16_t>(
                16384 * std::sin(2 * std::numbers::pi * hz * i / 48000.0));
        buffer_->Unlock(p1, n1, p2, n2);
    }
    // Playback is stopped before the buffer and device are released.
    ~Player() {
        buffer_->Stop();
        buffer_->Release();
        ds_->Release();
    }
    // Looping keeps the half-second buffer sounding for as many periods as a caller waits.
    void Play() { EXPECT_EQ(buffer_->Play(0, 0, DSBPLAY_LOOPING), DS_OK); }
    void Stop() { buffer_->Stop(); }

  private:
    IDirectSound* ds_ = nullptr;
    IDirectSoundBuffer* buffer_ = nullptr;
};

// Results shared between the S/PDIF tap and the test thread's SpinUntil, always read and written
// under mutex. left holds only the left channel. rate, invalid and nonPcm come from the latest
// carrying period. rateChanged latches once two carrying periods disagree.
struct Collected {
    std::mutex mutex;
    std::vector<float> left;
    std::uint32_t rate = 0;
    bool invalid = false, nonPcm = false, rateChanged = false;
    int carrying = 0, silent = 0;
};

// What the S/PDIF output carries over some periods of the clock, from a fresh start.
void CollectSpdif(vhw::AudioSystem& audio, Player& player, Collected& out) {
    // The tap is installed before Play, so every period from the start is counted as either
    // carrying or silent.
    audio.SetSpdifTap([&](const vhw::SpdifStream& s) {
        std::lock_guard lock(out.mutex);
        if (!s.carrying) {
            ++out.silent;
            return;
        }
        // rate starts at 0, so the first carrying period never counts as a change. For example,
        // 44100 followed by 48000 sets the flag for good.
        out.rateChanged = out.rateChanged || (out.rate && out.rate != s.rate);
        out.rate = s.rate;
        out.invalid = s.invalid;
        out.nonPcm = s.nonPcm;
        ++out.carrying;
        // The stereo data is interleaved, so the even indices are the left channel.
        for (std::size_t i = 0; i < s.stereo.size(); i += 2)
            out.left.push_back(s.stereo[i]);
    });
    player.Play();
    SpinUntil([&] {
        std::lock_guard lock(out.mutex);
        // Forty periods of either kind end the collection, carrying or not.
        return out.carrying + out.silent >= 40;
    });
    player.Stop();
    // Removing the tap keeps later periods from writing into out after this returns.
    audio.SetSpdifTap(nullptr);
}

// One output expectation. items are raw driver writes done before the mixer writes. An empty input
// leaves the stored S/PDIF source alone.
struct OutputCase {
    const char* profile;
    const char* what;
    std::vector<std::tuple<const char*, std::uint32_t, std::uint32_t>> items; // set, item, value
    std::uint32_t outputSwitch, waveVolume;
    std::optional<vhw::SpdifSource> input;
    bool carrying;
    std::uint32_t rate;
    double hz;
    // A negative level, used by the pass-through cases, skips the RMS check.
    double level; // RMS relative to the played tone's
    bool invalid, nonPcm;
};

// Builds a plugged source with the given rate, tone and flags.
vhw::SpdifSource Tone(std::uint32_t rate, double hz, bool invalid = false, bool nonPcm = false) {
    vhw::SpdifSource s;
    s.plugged = true;
    s.rate = rate;
    s.toneHz = hz;
    s.invalid = invalid;
    s.nonPcm = nonPcm;
    return s;
}

TEST(DigitalSide, TheSpdifOutputCarriesWhatTheDriverAndMixerSay) {
    testing_support::EnsureApplication<QCoreApplication>();
    // 16384 / 32768 = 0.5 amplitude, and a sine's RMS is amplitude / √2 ≈ 0.3536.
    constexpr double kPlayed = 0.5 / std::numbers::sqrt2; // RMS of the played tone
    // Stored as the input in "pass-through of nothing", where no carrying period is expected.
    vhw::SpdifSource unplugged;
    const OutputCase cases[] = {
        {"ac97-m12-ich5",
         "digital only at 48 kHz",
         {},
         0,
         65535,
         {},
         true,
         48000,
         1000,
         1.0,
         false,
         false},
        {"ac97-m12-ich5",
         "44.1 kHz",
         {{"F", 8, 1}},
         0,
         65535,
         {},
         true,
         44100,
         1000,
         1.0,
         false,
         false},
        {"ac97-m12-ich5",
         "digital only ignores the wave volume",
         {{"F", 1, 1}},
         0,
         32768,
         {},
         true,
         48000,
         1000,
         1.0,
         false,
         false},
        {"ac97-m12-ich5",
         "digital and analog follows it",
         {{"F", 1, 2}},
         0,
         32768,
         {},
         true,
         48000,
         1000,
         0.5,
         false,
         false},
        {"ac97-m12-ich5", "output switched off", {}, 1, 65535, {}, false, 0, 0, 0, false, false},
        {"ac97-m12-ich5",
         "pass-through",
         {{"I", 13, 1}},
         0,
         65535,
         Tone(44100, 3000),
         true,
         44100,
         3000,
         1.0,
         false,
         false},
        {"ac97-m12-ich5",
         "pass-through keeps the flags",
         {{"I", 13, 1}},
         0,
         65535,
         Tone(48000, 2000, true, true),
         true,
         48000,
         2000,
         -1,
         true,
         true},
        {"ac97-m12-ich5",
         "pass-through of nothing",
         {{"I", 13, 1}},
         0,
         65535,
         unplugged,
         false,
         0,
         0,
         0,
         false,
         false},
        {"hd-m16-intel-e204",
         "96 kHz",
         {{"P", 1, 96000}},
         0,
         65535,
         {},
         true,
         96000,
         1000,
         1.0,
         false,
         false},
        {"hd-m16-intel-e204",
         "HD pass-through at 32 kHz",
         {{"O", 0, 1}},
         0,
         65535,
         Tone(32000, 1500),
         true,
         32000,
         1500,
         -1,
         false,
         false},
    };
    // Each case gets a fresh TempMachine, so one case's item and mixer writes don't carry into the
    // next.
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + ": " + c.what);
        TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        vhw::Machine& m = *CurrentMachine();
        std::string error;
        // Each item is read first only to learn its width. The value is then written little-endian
        // in that many bytes, for example 96000 into a 4-byte item.
        for (const auto& [set, item, value] : c.items) {
            vhw::Bytes old;
            ASSERT_TRUE(m.driver().ReadItem(set, item, old, error)) << error;
            ASSERT_TRUE(
                m.driver().WriteItem(set, item, vhw::LittleEndian(value, old.size()), error))
                << error;
        }
        vhw::MixerModel mixers(m.profile().mixers, m.db());
        ASSERT_TRUE(mixers.Write(kSpdifSwitch, {c.outputSwitch}, error)) << error;
        ASSERT_TRUE(mixers.Write(kWaveVolume, {c.waveVolume, c.waveVolume}, error)) << error;
        // An empty optional stores nothing. unplugged is actually stored.
        if (c.input) {
            ASSERT_TRUE(vhw::StoreSpdifSource(m.db(), *c.input));
        }
        Player player(kToneHz);
        Collected got;
        CollectSpdif(*m.audio(), player, got);

        std::lock_guard lock(got.mutex);
        // Off means no carrying period at all and at least one silent period.
        if (!c.carrying) {
            EXPECT_EQ(got.carrying, 0);
            EXPECT_GT(got.silent, 0);
            continue;
        }
        // Over 30 of the 40 periods must carry, and none may be silent.
        ASSERT_GT(got.carrying, 30);
        EXPECT_EQ(got.silent, 0);
        EXPECT_EQ(got.rate, c.rate);
        EXPECT_FALSE(got.rateChanged);
        EXPECT_EQ(got.invalid, c.invalid);
        EXPECT_EQ(got.nonPcm, c.nonPcm);
        // As many frames as the rate gives for the periods seen (one period's rounding).
        const double expectedFrames = got.carrying * 512.0 * c.rate / 48000.0;
        EXPECT_NEAR(static_cast<double>(got.left.size()), expectedFrames, 2.0);
        // A 2% window, so ±20 Hz at 1000.
        EXPECT_NEAR(Frequency(got.left, got.rate), c.hz, c.hz * 0.02);
        if (c.level > 0) {
            EXPECT_NEAR(Rms(got.left) / kPlayed, c.level, 0.03);
        }
    }
}

// Both settings run on one machine in the order on then off, so the second pass checks that
// switching off silences the line again.
TEST(DigitalSide, TheMonitorSwitchLetsTheLineOutputCarryTheInput) {
    testing_support::EnsureApplication<QCoreApplication>();
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    vhw::Machine& m = *CurrentMachine();
    // The input is a 44.1 kHz, 500 Hz tone. It is measured at the line output as 48 kHz samples.
    ASSERT_TRUE(vhw::StoreSpdifSource(m.db(), Tone(44100, 500)));
    std::string error;
    ASSERT_TRUE(m.audio()->Plug(vhw::JackId::LineOut, "power-speaker", error)) << error;
    vhw::MixerModel mixers(m.profile().mixers, m.db());
    for (const bool monitor : {true, false}) {
        SCOPED_TRACE(monitor ? "monitor on" : "monitor off");
        ASSERT_TRUE(mixers.Write(kMonitorSwitch, {monitor ? 1u : 0u}, error)) << error;
        // Only to run the clock: the played buffer is silent. Starting it also makes the
        // machine read the mixer again, so every period tapped below has the switch as set.
        Player silence(0.0);
        silence.Play();
        std::mutex mutex;
        std::vector<float> lineOut;
        int periods = 0;
        // JackSignals is indexed by JackId, and each jack's data is interleaved stereo. Only the
        // left channel is kept.
        m.audio()->SetJackTap([&](const vhw::JackSignals& jacks) {
            std::lock_guard lock(mutex);
            ++periods;
            const auto& j = jacks[static_cast<std::size_t>(vhw::JackId::LineOut)];
            for (std::size_t i = 0; i < j.size(); i += 2)
                lineOut.push_back(j[i]);
        });
        SpinUntil([&] {
            std::lock_guard lock(mutex);
            return periods >= 30;
        });
        silence.Stop();
        m.audio()->SetJackTap(nullptr);
        std::lock_guard lock(mutex);
        if (monitor) {
            EXPECT_NEAR(Frequency(lineOut, 48000), 500.0, 10.0);
            EXPECT_GT(Rms(lineOut), 0.1);
        } else {
            // Exact zero: with the monitor off, nothing of the input reaches the line output.
            EXPECT_EQ(Rms(lineOut), 0.0);
        }
    }
}

TEST(DigitalSide, TheSpdifRecordingSourceRecordsTheInput) {
    testing_support::EnsureApplication<QCoreApplication>();
    TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    vhw::Machine& m = *CurrentMachine();
    // Cases marked 0 expect silence: invalid or non-PCM data, and a default source.
    const struct {
        vhw::SpdifSource input;
        double hz; // 0: silence
    } cases[] = {
        {Tone(48000, 700), 700},
        {Tone(96000, 1200), 1200},
        {Tone(44100, 700, true), 0}, // a receiver mutes invalid data
        {Tone(44100, 700, false, true), 0},
        {vhw::SpdifSource{}, 0},
    };
    vhw::MixerModel mixers(m.profile().mixers, m.db());
    std::string error;
    // Item 3 of the selector is "SPDIF".
    ASSERT_TRUE(mixers.Write(kRecordingSource, {0, 0, 0, 1}, error)) << error;
    // Every input, including 96 kHz, is captured in the same 48 kHz format and measured at 48000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.rate);
        ASSERT_TRUE(vhw::StoreSpdifSource(m.db(), c.input));
        IDirectSoundCapture* capture = nullptr;
        ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), DS_OK);
        WAVEFORMATEX f{1, 2, 48000, 48000 * 4, 4, 16, 0};
        DSCBUFFERDESC d;
        // 48000 bytes is 12000 frames, a quarter second.
        d.dwBufferBytes = 48000 * 4 / 4;
        d.lpwfxFormat = &f;
        IDirectSoundCaptureBuffer* buffer = nullptr;
        ASSERT_EQ(capture->CreateCaptureBuffer(&d, &buffer, nullptr), DS_OK);
        // Without DSCBSTART_LOOPING, capture stops once the buffer is full, which the wait below
        // detects by DSCBSTATUS_CAPTURING clearing.
        ASSERT_EQ(buffer->Start(0), DS_OK);
        ASSERT_TRUE(SpinUntil([&] {
            DWORD status = 0;
            buffer->GetStatus(&status);
            return (status & DSCBSTATUS_CAPTURING) == 0;
        }));
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        // The whole filled buffer comes back in p1.
        ASSERT_EQ(buffer->Lock(0, d.dwBufferBytes, &p1, &n1, &p2, &n2, 0), DS_OK);
        std::vector<float> left;
        const auto* s = static_cast<const std::int16_t*>(p1);
        for (DWORD i = 0; i < n1 / 4; ++i)
            left.push_back(s[2 * i] / 32768.0f);
        buffer->Unlock(p1, n1, p2, n2);
        buffer->Release();
        capture->Release();
        if (c.hz > 0) {
            EXPECT_NEAR(Frequency(left, 48000), c.hz, c.hz * 0.03);
            EXPECT_GT(Rms(left), 0.2);
        } else {
            // Silence allows residue under 1e-3 RMS, far below the 0.2 required of a recorded
            // tone.
            EXPECT_LT(Rms(left), 1e-3);
        }
    }
}

} // namespace
