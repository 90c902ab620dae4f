// The speaker test player on the machine's playback devices: the sound lands in exactly the
// chosen slot of the eight-channel output, and the owner hears when it ends.
#include "speakers/SpkTest.h"
#include "platform/Mmio.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/RiffBytes.h"
#include "tests/support/TempMachine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using testing_support::SpinUntil;

using namespace platform;
using speakers::CSpkTest;
using testing_support::CurrentMachine;
using testing_support::TempMachine;

// Each row pairs a speaker mask with a channel count and pins both answers: whether
// MaskFitsChannels accepts the pair and which of the eight output slots SlotOfMask gives. In these
// rows, 0x40, 0x800 and the two-bit 0x6 all give slot 0, and counts of 3 or 0 refuse even 0x1.
TEST(SpkTestMasks, ChannelCountsLimitTheMaskAndBitsPickTheSlot) {
    const struct {
        DWORD mask;
        int channels;
        bool accepted;
        int slot;
    } cases[] = {
        {0x1, 2, true, 0},    {0x2, 2, true, 1},   {0x4, 2, false, 2}, {0x10, 4, true, 4},
        {0x200, 4, false, 6}, {0x8, 4, false, 3},  {0x20, 6, true, 5}, {0x40, 6, false, 0},
        {0x400, 8, true, 7},  {0x200, 8, true, 6}, {0x6, 8, true, 0},  {0x800, 8, false, 0},
        {0x1, 3, false, 0},   {0x1, 0, false, 0},
    };
    // The slot does not depend on the count: 0x200 is refused on four channels yet still maps to
    // slot 6, and is accepted on eight.
    for (const auto& c : cases) {
        EXPECT_EQ(CSpkTest::MaskFitsChannels(c.mask, c.channels), c.accepted)
            << c.mask << " on " << c.channels;
        EXPECT_EQ(CSpkTest::SlotOfMask(c.mask), c.slot) << c.mask;
    }
}

// Only the mono 16-bit PCM wave with a data chunk passes; stereo, 8-bit, a missing data chunk and
// an eight-byte fmt chunk are all refused.
TEST(SpkTestSound, OnlyMonoSixteenBitSoundsAreTestSounds) {
    using namespace testing_support;
    const struct {
        const char* what;
        ByteVector file;
        bool accepted;
    } cases[] = {
        {"mono 16-bit", PcmWave(1, 44100, 16, ByteVector(40, 1)), true},
        {"stereo", PcmWave(2, 44100, 16, ByteVector(40, 1)), false},
        {"8-bit", PcmWave(1, 44100, 8, ByteVector(40, 1)), false},
        {"no data", Riff("WAVE", {Chunk("fmt ", PcmFormat(1, 44100, 16))}), false},
        {"short fmt", Riff("WAVE", {Chunk("fmt ", ByteVector(8, 1)), Chunk("data", ByteVector(4))}),
         false},
    };
    for (const auto& c : cases) {
        // The bytes are copied into a char buffer because the memory file reads through a
        // non-const pchBuffer; FOURCC_MEM makes mmioOpen treat that buffer as the file, so
        // ReadTestSound parses it with no disk file.
        std::vector<char> bytes(c.file.begin(), c.file.end());
        MMIOINFO info;
        info.fccIOProc = FOURCC_MEM;
        info.pchBuffer = bytes.data();
        info.cchBuffer = static_cast<LONG>(bytes.size());
        HMMIO file = mmioOpen(nullptr, &info, MMIO_READ);
        ASSERT_NE(file, nullptr);
        WAVEFORMATEXTENSIBLE format;
        sound::WaveChunks chunks;
        EXPECT_EQ(CSpkTest::ReadTestSound(file, format, chunks), c.accepted) << c.what;
        mmioClose(file);
    }
}

// The machine member is built before SetUp runs, so SetUp only checks it. The output tap adds each
// sample's square to a per-render, per-slot total, and the owner window collects the player's end
// notices.
class SpkTestPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QCoreApplication>();
        ASSERT_TRUE(machine_.ok()) << machine_.error();
        audio_ = CurrentMachine()->audio();
        // Samples arrive interleaved eight to a frame, so i % 8 is the slot: sample 13 adds to
        // slot 5. The lock keeps this from racing Energy and ClearEnergy.
        audio_->SetOutputTap([this](std::size_t render, const std::vector<float>& codec) {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < codec.size(); ++i)
                energy_[render][i % 8] += double{codec[i]} * codec[i];
        });
    }
    // The tap captures this, so it has to be removed before the fixture is destroyed.
    void TearDown() override { audio_->SetOutputTap(nullptr); }
    std::array<double, 8> Energy(std::size_t render) {
        std::lock_guard lock(mutex_);
        return energy_[render];
    }
    void ClearEnergy() {
        std::lock_guard lock(mutex_);
        energy_ = {};
    }

    TempMachine machine_{"ac97-m12-ich5"};
    std::shared_ptr<vhw::AudioSystem> audio_;
    std::mutex mutex_;
    std::array<std::array<double, 8>, 2> energy_{};
    std::vector<std::pair<WPARAM, LPARAM>> notices_;
    // Only kSpeakerTestEnded is recorded, with its WPARAM and LPARAM, so the test can check who
    // sent it and for which mask.
    MessageWindow owner_{"SpkTestOwner", [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                             if (m == speakers::kSpeakerTestEnded)
                                 notices_.push_back({w, l});
                             return 0;
                         }};
};

TEST_F(SpkTestPlayer, EachSpeakerGetsTheSoundAloneAndTheOwnerHearsTheEnd) {
    speakers::SpeakerTestContext context;
    CSpkTest player(context);
    ASSERT_EQ(player.Open(owner_.Handle(), "ossndmgr.wav", MMIO_READ), 1);
    IDirectSound* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    // A 7.1 configuration is set first so that every mask below, up to 0x400, has a slot to play
    // in.
    ASSERT_EQ(ds->SetSpeakerConfig(DSSPEAKER_7POINT1), DS_OK);
    ds->Release();
    const DWORD masks[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x200, 0x400};
    for (DWORD mask : masks) {
        SCOPED_TRACE(mask);
        ClearEnergy();
        notices_.clear();
        ASSERT_EQ(player.PlayChannel(mask, 8), 1);
        EXPECT_EQ(player.IsPlaying(), 1);
        // The notice's WPARAM carries the player's address and its LPARAM the mask that was
        // played.
        ASSERT_TRUE(SpinUntil([&] { return !notices_.empty(); }));
        EXPECT_EQ(notices_[0].first, reinterpret_cast<WPARAM>(&player));
        EXPECT_EQ(notices_[0].second, static_cast<LPARAM>(mask));
        // The owner stops the player when the notice comes.
        EXPECT_EQ(player.Stop(), 1);
        EXPECT_EQ(player.IsPlaying(), 0);
        // Render 0 must show energy above 100 in the mask's own slot and exactly zero in the other
        // seven.
        const auto e = Energy(0);
        const auto slot = static_cast<std::size_t>(CSpkTest::SlotOfMask(mask));
        for (std::size_t c = 0; c < 8; ++c) {
            if (c == slot)
                EXPECT_GT(e[c], 100.0) << "slot " << c;
            else
                EXPECT_EQ(e[c], 0.0) << "slot " << c;
        }
    }
    // A second play while playing restarts in the new slot; a refused mask plays nothing.
    ClearEnergy();
    notices_.clear();
    // Two plays in a row: the second restarts the sound in slot 5.
    ASSERT_EQ(player.PlayChannel(0x1, 8), 1);
    ASSERT_EQ(player.PlayChannel(0x20, 8), 1);
    // The pair 0x200 on four channels is refused, as in the mask table, and returns 0.
    EXPECT_EQ(player.PlayChannel(0x200, 4), 0);
    ASSERT_EQ(player.PlayChannel(0x10, 4), 1);
    // The wait is for render 0 to go idle under the audio lock, because no notice is checked here.
    // Only slots 4 and 3 are checked, since slots 0 and 5 may hold sound from the earlier plays.
    ASSERT_TRUE(SpinUntil([&] {
        auto lock = audio_->Lock();
        return !audio_->Render(0).Active();
    }));
    const auto e = Energy(0);
    EXPECT_GT(e[4], 100.0);
    EXPECT_EQ(e[3], 0.0);
    // After Close, PlayChannel returns 0, even for a mask that was accepted before.
    player.Close();
    EXPECT_EQ(player.PlayChannel(0x1, 8), 0) << "closed";
}

// On this HD profile the asserts treat render 1 as the front output and render 0 as the rear.
TEST(SpkTestDevices, TheFrontPlayerPlaysOnTheFrontOutput) {
    testing_support::EnsureApplication<QCoreApplication>();
    TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    auto audio = CurrentMachine()->audio();
    std::mutex mutex;
    std::array<double, 2> energy{};
    // Energy is summed per render only, with no split into slots.
    audio->SetOutputTap([&](std::size_t render, const std::vector<float>& codec) {
        std::lock_guard lock(mutex);
        for (float v : codec)
            energy[render] += double{v} * v;
    });
    std::vector<UINT> notices;
    MessageWindow owner("SpkTestOwner", [&](UINT m, WPARAM, LPARAM) -> LRESULT {
        notices.push_back(m);
        return 0;
    });
    speakers::SpeakerTestContext context;
    context.hdAudio = true;
    CSpkTest rear(context);
    ASSERT_EQ(rear.Open(owner.Handle(), "ossndmgr.wav", MMIO_READ), 1);
    context.frontOutput = true;
    CSpkTest front(context);
    ASSERT_EQ(front.Open(owner.Handle(), "ossndmgr.wav", MMIO_READ), 1);
    ASSERT_EQ(front.PlayChannel(0x1, 2), 1);
    ASSERT_TRUE(SpinUntil([&] { return !notices.empty(); }));
    // The front player ends with kFrontSpeakerTestEnded and the rear one with kSpeakerTestEnded,
    // so one owner window can tell them apart.
    EXPECT_EQ(notices[0], speakers::kFrontSpeakerTestEnded);
    {
        std::lock_guard lock(mutex);
        EXPECT_GT(energy[1], 100.0) << "front output";
        EXPECT_EQ(energy[0], 0.0) << "rear output";
    }
    context.frontOutput = false;
    notices.clear();
    ASSERT_EQ(rear.PlayChannel(0x2, 2), 1);
    ASSERT_TRUE(SpinUntil([&] { return !notices.empty(); }));
    EXPECT_EQ(notices[0], speakers::kSpeakerTestEnded);
    {
        std::lock_guard lock(mutex);
        // Only render 0 is checked here, because render 1 still holds the front player's earlier
        // sound.
        EXPECT_GT(energy[0], 100.0);
    }
    // The tap captures local variables, so it is removed before they go out of scope.
    audio->SetOutputTap(nullptr);
}

} // namespace
