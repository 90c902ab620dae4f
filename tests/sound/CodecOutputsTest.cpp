// What reaches each jack when the speaker test plays one channel: the driver's channel mask and
// centre/subwoofer swap, and the jack switches of each kind of board (the mixer's shared-jack
// switches, the universal jacks' types, the HD-audio output switches).
#include "driver/DriverClient.h"
#include "mixer/MixerAccess.h"
#include "platform/DirectSound.h"
#include "speakers/SpkTest.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace {

using namespace platform;
using speakers::CSpkTest;
using testing_support::CurrentMachine;
using testing_support::SpinUntil;
using testing_support::TempMachine;

// Which mechanism switches the shared jacks to outputs; it picks the branch of SwitchJacks and
// whether the speaker test runs in HD-audio mode.
enum class Board { Ac97Mixer, Universal, Hd };

struct Case {
    const char* profile;
    Board board;
    // Passed to SetSpeakerChannelMask; a played channel whose bit lies outside it is heard
    // nowhere, e.g. 0x4 under mask 0x3.
    std::int32_t channelMask;
    // Passed to SetCenterSubwooferSwap; with it on, channel 0x4 moves from clfe.L to clfe.R and
    // 0x8 the other way.
    bool swap;
    bool lineInOut, micInOut;    // the shared jacks switched to outputs
    DWORD played;                // speaker-test channel
    std::set<std::string> heard; // "jack.L" / "jack.R" that carry the sound
};

// Rows of the same profile are adjacent, so each machine is built once for its run of rows. On the
// mixer board with the line-in jack switched to output, channel 0x10 reaches both rear.L and
// linein.L.
const Case kCases[] = {
    // Shared jacks switched by the mixer.
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, false, false, false, 0x1, {"lineout.L"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, false, false, false, 0x2, {"lineout.R"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, false, false, false, 0x4, {"clfe.L"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, false, false, false, 0x8, {"clfe.R"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, false, false, false, 0x20, {"rear.R"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, true, false, false, 0x4, {"clfe.R"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, true, false, false, 0x8, {"clfe.L"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3, false, false, false, 0x4, {}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3, false, false, false, 0x10, {}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x33, false, true, false, 0x10, {"rear.L", "linein.L"}},
    {"ac97-m12-ich5", Board::Ac97Mixer, 0x3F, true, true, true, 0x8, {"clfe.L", "micin.L"}},
    // Universal jacks switched by their types.
    {"ac97-m14-nerid-8ch",
     Board::Universal,
     0x3F,
     false,
     true,
     false,
     0x20,
     {"rear.R", "linein.R"}},
    {"ac97-m14-nerid-8ch", Board::Universal, 0x3F, false, false, true, 0x4, {"clfe.L", "micin.L"}},
    {"ac97-m14-nerid-8ch", Board::Universal, 0x63F, false, false, false, 0x400, {"side.R"}},
    {"ac97-m14-nerid-8ch", Board::Universal, 0xFF, false, false, false, 0x200, {"side.L"}},
    {"ac97-m14-nerid-8ch", Board::Universal, 0x3F, false, false, false, 0x200, {}},
    // HD audio: the program's function records switch the jacks.
    {"hd-m16-intel-e204", Board::Hd, 0x3, false, false, false, 0x1, {"lineout.L"}},
    {"hd-m16-intel-e204", Board::Hd, 0x33, false, true, false, 0x10, {"linein.L"}},
    {"hd-m16-intel-e204", Board::Hd, 0x3F, true, true, true, 0x4, {"micin.R"}},
    {"hd-m16-intel-e204", Board::Hd, 0x3F, false, false, false, 0x4, {}},
    {"hd-m16-kx-2a0f", Board::Hd, 0x63F, false, false, false, 0x400, {"side.R"}},
};

// Powers speakers into every jack of the current machine: a low-impedance device would hide
// what reaches a jack.
void PlugPowerSpeakers() {
    // Plugs only the jacks the board's spec has; a failed plug records a fatal failure with the
    // audio device's error text.
    for (std::size_t j = 0; j < vhw::kJackCount; ++j) {
        const auto id = static_cast<vhw::JackId>(j);
        std::string error;
        if (CurrentMachine()->audio()->Spec().Jack(id)) {
            ASSERT_TRUE(CurrentMachine()->audio()->Plug(id, "power-speaker", error)) << error;
        }
    }
}

// Switches the shared jacks the way the speaker page does on each kind of board.
void SwitchJacks(Board board, driver::DriverClient& driver, bool lineIn, bool micIn) {
    switch (board) {
    case Board::Ac97Mixer: {
        // Mixer board: the playback switch named Rear follows lineIn and the one named Center
        // follows micIn; 1 switches the jack to output.
        mixer::MixerAccess access;
        ASSERT_TRUE(access.OpenMixers(0, false));
        for (const auto& [name, on] : {std::pair{"Rear", lineIn}, std::pair{"Center", micIn}}) {
            mixer::MixerControlRecord record;
            ASSERT_EQ(access.FindPlaybackSwitchByName(name, record), 1) << name;
            ASSERT_EQ(access.SetValue(record, on ? 1 : 0), 1) << name;
        }
        return;
    }
    case Board::Universal:
        // Universal board: universal jack 2 follows lineIn and jack 3 follows micIn, each given
        // one of two driver type numbers.
        ASSERT_EQ(driver.ops.SetUioType(2, lineIn ? 2 : 0), 1);
        ASSERT_EQ(driver.ops.SetUioType(3, micIn ? 5 : 1), 1);
        return;
    case Board::Hd:
        // Positions 6 (rear line in) and 4 (rear microphone) become speakers or stay inputs.
        ASSERT_EQ(driver.ops.SetPinFunction(6, {1, 1, lineIn ? 1u : 8u, 1, 0}), 1);
        ASSERT_EQ(driver.ops.SetPinFunction(4, {1, 1, micIn ? 1u : 10u, 1, 0}), 1);
        return;
    }
}

TEST(CodecOutputs, EachChannelReachesTheJacksTheDriverAndMixerSendItTo) {
    testing_support::EnsureApplication<QCoreApplication>();
    std::string profile;
    // Kept across consecutive cases of the same profile; replaced, and its jacks replugged, only
    // when the profile changes.
    std::optional<TempMachine> machine;
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.profile << " mask " << c.channelMask << " swap " << c.swap << " line in "
                     << c.lineInOut << " mic in " << c.micInOut << " playing " << c.played);
        if (profile != c.profile) {
            machine.reset();
            machine.emplace(c.profile);
            ASSERT_TRUE(machine->ok()) << machine->error();
            profile = c.profile;
            PlugPowerSpeakers();
        }
        auto audio = CurrentMachine()->audio();
        // A new driver client for each case; mask, swap and jack switches are set every time
        // because the machine is reused across the cases of a profile.
        driver::DriverClient driver;
        ASSERT_TRUE(driver.identity.DiscoverDevice());
        driver.identity.IdentifyCodec();
        ASSERT_EQ(driver.ops.SetSpeakerChannelMask(c.channelMask), 1);
        ASSERT_EQ(driver.ops.SetCenterSubwooferSwap(c.swap ? 1 : 0), 1);
        SwitchJacks(c.board, driver, c.lineInOut, c.micInOut);
        // The ASSERTs in SwitchJacks only return from that function, so a fatal failure there is
        // caught here before anything plays.
        if (::testing::Test::HasFatalFailure())
            return;
        IDirectSound* ds = nullptr;
        // DirectSound is set to 7.1 speakers before the test plays, then released.
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        ASSERT_EQ(ds->SetSpeakerConfig(DSSPEAKER_7POINT1), DS_OK);
        ds->Release();

        std::mutex mutex;
        std::map<std::string, double> energy;
        // Each tap call adds the square of every sample to its contact's total; samples alternate
        // left and right, so index 5 of a jack counts toward jack.R.
        audio->SetJackTap([&](const vhw::JackSignals& jacks) {
            std::lock_guard lock(mutex);
            for (std::size_t j = 0; j < jacks.size(); ++j)
                for (std::size_t i = 0; i < jacks[j].size(); ++i)
                    energy[std::string(vhw::JackName(static_cast<vhw::JackId>(j))) +
                           (i % 2 ? ".R" : ".L")] += double{jacks[j][i]} * jacks[j][i];
        });
        // lParams of kSpeakerTestEnded messages sent to the owner window; the first one means
        // playback finished.
        std::vector<LPARAM> ends;
        MessageWindow owner("CodecOutputsOwner", [&](UINT m, WPARAM, LPARAM l) -> LRESULT {
            if (m == speakers::kSpeakerTestEnded)
                ends.push_back(l);
            return 0;
        });
        speakers::SpeakerTestContext context;
        context.hdAudio = c.board == Board::Hd;
        CSpkTest player(context);
        ASSERT_EQ(player.Open(owner.Handle(), "ossndmgr.wav", MMIO_READ), 1);
        ASSERT_EQ(player.PlayChannel(c.played, 8), 1);
        ASSERT_TRUE(SpinUntil([&] { return !ends.empty(); }));
        player.Stop();
        // The tap is removed before energy is read, so no further calls change it.
        audio->SetJackTap(nullptr);

        std::set<std::string> heard;
        for (const auto& [contact, e] : energy) {
            // Above 10 counts as heard; anything else must be exactly 0, so even a faint leak such
            // as 0.5 fails the case.
            if (e > 10.0)
                heard.insert(contact);
            else
                EXPECT_EQ(e, 0.0) << contact << " carries a trace of the sound";
        }
        EXPECT_EQ(heard, c.heard);
    }
}

// Energy of each channel of a WAVE file of 16-bit or float samples; empty when unreadable.
std::vector<double> ChannelEnergy(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Little-endian 16-bit read at a byte offset.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    unsigned channels = 0, bits = 0, tag = 0;
    // Each chunk is a 4-byte id, a 4-byte size and the body; at + 8 <= size keeps the chunk header
    // inside the file.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const std::size_t body = at + 8;
        // In fmt, the format tag is at body offset 0, the channel count at 2 and bits per sample
        // at 14.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            tag = u16(body);
            channels = u16(body + 2);
            bits = u16(body + 14);
            // 0xFFFE marks the extensible format.
            if (tag == 0xFFFE && body + 26 <= bytes.size())
                tag = u16(body + 24); // the sub-format's first word
        } else if (id == "data" && channels) {
            // The writer may not have finished the size: take what is there.
            const std::size_t end =
                size && body + size <= bytes.size() ? body + size : bytes.size();
            // Reached only once fmt has given a channel count; a data chunk before fmt is stepped
            // over like any other chunk.
            std::vector<double> energy(channels, 0.0);
            // Bytes per sample: 2 for 16-bit PCM, 4 for 32-bit float; any other combination
            // returns empty on the first sample.
            const std::size_t step = bits / 8;
            for (std::size_t p = body, n = 0; p + step <= end; p += step, ++n) {
                double v = 0;
                if (tag == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, bytes.data() + p, 4);
                    v = f;
                } else if (tag == 1 && bits == 16) {
                    // Dividing by 32768 scales 16-bit samples to [-1, 1).
                    v = static_cast<std::int16_t>(u16(p)) / 32768.0;
                } else {
                    return {};
                }
                // Samples are interleaved, so sample n belongs to channel n % channels: in stereo,
                // n = 5 goes to channel 1.
                energy[n % channels] += v * v;
            }
            return energy;
        }
        // An odd-sized chunk is followed by one pad byte, hence size & 1; e.g. size 7 at body 20
        // moves on to 28.
        at = body + size + (size & 1);
    }
    // Empty when no data chunk came after an fmt with channels.
    return {};
}

TEST(CodecOutputs, TheHostHearsTheOutputJacksFoldedIntoStereo) {
    // The host's sound device is the sound library's file writer, in a helper process that
    // runs the machine's clock in real time.
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    PlugPowerSpeakers();
    driver::DriverClient driver;
    ASSERT_TRUE(driver.identity.DiscoverDevice());
    driver.identity.IdentifyCodec();
    ASSERT_EQ(driver.ops.SetSpeakerChannelMask(0x3F), 1);
    // The sound library's config, rewritten for each case so each run writes its own WAVE file.
    const auto conf = machine.root() / "alsoft.conf";
    const struct {
        DWORD played;
        bool left, right;
    } cases[] = {{0x2, false, true}, {0x4, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        const auto wave = machine.root() / ("host-" + std::to_string(c.played) + ".wav");
        // The temporary stream closes at the end of this statement, so the config is on disk
        // before the helper starts.
        std::ofstream(conf) << "[wave]\nfile = " << wave.string() << "\n";
        // Runs the helper with the played channel, this machine's root, a real-time clock, host
        // audio on, and the library's wave driver pointed at the config.
        const auto result = testing_support::RunProcess(
            testing_support::BinaryFolder() / "corvane_sound_helper", {std::to_string(c.played)},
            {"CORVANE_ROOT=" + machine.root().string(), "CORVANE_CLOCK=real",
             "CORVANE_HOST_AUDIO=1", "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf.string()});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto energy = ChannelEnergy(wave);
        ASSERT_EQ(energy.size(), 2u) << "no stereo WAVE from the host device";
        // Channel 0x2 must come out only on the right and 0x4 only on the left, each judged
        // against an energy of 1.
        EXPECT_EQ(energy[0] > 1.0, c.left) << energy[0];
        EXPECT_EQ(energy[1] > 1.0, c.right) << energy[1];
        // The silent side must be below 1e-6, not just below 1.
        EXPECT_LT(std::min(energy[0], energy[1]), 1e-6);
    }
}

} // namespace
