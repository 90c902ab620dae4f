// CSoundManager, CSound and the device they choose, on the machine's sound devices.
#include "sound/SoundManager.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "tests/support/AudioProfiles.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/FastClock.h"
#include "tests/support/RiffBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform;
using namespace testing_support;
using sound::CSound;
using sound::CSoundManager;

// Builds the AC97 audio profile with its render list replaced by one device per description; each
// GUID's first group is the 1-based index, so the third description gets
// "{00000003-0000-0000-0000-000000000000}", which the test below reads back as data1.
nlohmann::json WithDevices(std::vector<std::string> descriptions) {
    nlohmann::json p = Ac97ProfileWithAudio();
    p["audio"]["render"] = nlohmann::json::array();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const std::string guid =
            "{0000000" + std::to_string(i + 1) + "-0000-0000-0000-000000000000}";
        p["audio"]["render"].push_back({{"description", descriptions[i]}, {"guid", guid}});
    }
    return p;
}

// Each case names which device OpenDevice settles on: among four cards the third, "Corvane AC97
// Audio", is chosen; of two HD outputs the second normally and the first with the alternate flag;
// and with the alternate flag and "corvane rear" no device is chosen.
TEST(SoundManagerDevice, TheLastDeviceOfTheFamilyIsChosen) {
    const struct {
        std::vector<std::string> devices;
        bool alternate;
        int chosen; // 1-based data1 of the GUID, 0: the default device
    } cases[] = {
        {{"Corvane AC97 Audio"}, false, 1},
        {{"Other Card", "Ostrel AC97 Audio", "Corvane AC97 Audio", "Other"}, false, 3},
        {{"Corvane HD Audio rear output", "Corvane HD Audio front output"}, false, 2},
        {{"Corvane HD Audio rear output", "Corvane HD Audio front output"}, true, 1},
        {{"Corvane HD Audio front output", "corvane rear"}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devices.size());
        // A fresh machine per case, so the manager only sees this case's device list.
        TempMachine machine(WithDevices(c.devices));
        ASSERT_TRUE(machine.ok()) << machine.error();
        CSoundManager manager(c.alternate);
        ASSERT_EQ(manager.OpenDevice(0, DSSCL_PRIORITY, 2, 22050, 16), 0);
        // Zero stands for the default device, which Device() reports as null.
        if (c.chosen == 0) {
            EXPECT_EQ(manager.Device(), nullptr);
        } else {
            ASSERT_NE(manager.Device(), nullptr);
            EXPECT_EQ(manager.Device()->data1, static_cast<DWORD>(c.chosen));
        }
    }
}

// machine_ is declared before manager_, so the machine exists when the manager is built and
// outlives it on teardown.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(machine_.ok()) << machine_.error();
        ASSERT_EQ(manager_.OpenDevice(0, DSSCL_PRIORITY, 2, 22050, 16), 0);
    }
    // The file goes into the system directory, where the tests then open it by bare name.
    void Write(const char* name, const ByteVector& bytes) {
        ASSERT_TRUE(WriteWholeFile(GetSystemDirectory() + "\\" + name, bytes.data(), bytes.size()));
    }
    TempMachine machine_{Ac97ProfileWithAudio()};
    CSoundManager manager_{false};
};

// A manager that never opened a device answers CO_E_NOTINITIALIZED; on an open one a null listener
// pointer, null name or zero buffer count gives E_INVALIDARG, and a name that is neither file nor
// resource gives E_FAIL.
TEST_F(SoundManagerTest, WithoutADeviceOrANameNothingIsMade) {
    CSoundManager closed(false);
    CSound* sound = nullptr;
    EXPECT_EQ(closed.CreateSound(&sound, "x.wav", 0, GUID_NULL, 1), CO_E_NOTINITIALIZED);
    EXPECT_EQ(closed.SetPrimaryFormat(2, 22050, 16), CO_E_NOTINITIALIZED);
    IDirectSound3DListener* listener = nullptr;
    EXPECT_EQ(closed.GetListener(&listener), CO_E_NOTINITIALIZED);
    EXPECT_EQ(manager_.GetListener(nullptr), E_INVALIDARG);
    EXPECT_EQ(manager_.CreateSound(&sound, nullptr, 0, GUID_NULL, 1), E_INVALIDARG);
    EXPECT_EQ(manager_.CreateSound(&sound, "x.wav", 0, GUID_NULL, 0), E_INVALIDARG);
    EXPECT_EQ(manager_.CreateSound(&sound, "neither-file-nor-resource", 0, GUID_NULL, 1), E_FAIL);
    ASSERT_EQ(manager_.GetListener(&listener), 0);
    listener->Release();
}

// Six wave bytes go into a 16-byte buffer; without repeat the rest is silence (128 for unsigned
// 8-bit, 0 for 16-bit), with repeat the wave starts over, so byte 15 is wave byte 15 mod 6 = 3,
// which holds the value 4.
TEST_F(SoundManagerTest, AWaveShorterThanItsBufferLeavesTheRestSilent) {
    const struct {
        WORD bits;
        bool repeat;
        std::uint8_t restByte; // what follows the wave's 6 bytes
    } cases[] = {{8, false, 128}, {16, false, 0}, {8, true, 1}, {16, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, repeat " << c.repeat);
        Write("short.wav", PcmWave(1, 8000, c.bits, {1, 2, 3, 4, 5, 6}));
        auto wave = std::make_unique<sound::CWaveFile>();
        ASSERT_EQ(wave->OpenForRead("short.wav"), 0);
        // Mono at 8000 Hz: average bytes per second 8000 × bits/8 and block align bits/8.
        WAVEFORMATEX f{1, 1, 8000, 8000u * c.bits / 8, static_cast<WORD>(c.bits / 8), c.bits, 0};
        DSBUFFERDESC d;
        d.dwBufferBytes = 16;
        d.lpwfxFormat = &f;
        IDirectSoundBuffer* b = nullptr;
        ASSERT_EQ(manager_.DirectSound()->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
        // The sound takes ownership of the wave through the move.
        CSound sound({b}, 16, std::move(wave));
        ASSERT_EQ(sound.FillBuffer(b, c.repeat), 0);
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        ASSERT_EQ(b->Lock(0, 16, &p1, &n1, &p2, &n2, 0), DS_OK);
        const auto* bytes = static_cast<const std::uint8_t*>(p1);
        EXPECT_EQ(bytes[5], 6);
        EXPECT_EQ(bytes[6], c.restByte);
        EXPECT_EQ(bytes[15], c.repeat ? 4 : c.restByte);
        b->Unlock(p1, n1, p2, n2);
    }
}

// 44100 bytes is one second of 16-bit mono at 22050 Hz; each play takes the lowest idle buffer, 0,
// 1 and then 2, and once all three loop any of them may be taken.
TEST_F(SoundManagerTest, BusyBuffersArePickedOnlyWhenAllPlay) {
    Write("tone.wav", PcmWave(1, 22050, 16, ByteVector(44100, 7)));
    CSound* raw = nullptr;
    ASSERT_EQ(manager_.CreateSound(&raw, "tone.wav", DSBCAPS_CTRLVOLUME, GUID_NULL, 3), 0);
    std::unique_ptr<CSound> sound(raw);
    ASSERT_EQ(sound->Count(), 3u);
    for (DWORD expected = 0; expected < 3; ++expected) {
        DWORD index = 99;
        ASSERT_EQ(sound->PlayBuffer(0, DSBPLAY_LOOPING, &index), DS_OK);
        EXPECT_EQ(index, expected);
    }
    DWORD index = 99;
    ASSERT_EQ(sound->PlayBuffer(0, DSBPLAY_LOOPING, &index), DS_OK);
    EXPECT_LT(index, 3u) << "all play: any of them";
    // The duplicates hold the same wave.
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // Buffer 2 is a duplicate yet reads the wave's first byte, 7.
    ASSERT_EQ(sound->Buffer(2)->Lock(0, 2, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(*static_cast<std::uint8_t*>(p1), 7);
    sound->Buffer(2)->Unlock(p1, n1, p2, n2);
    EXPECT_EQ(sound->StopAll(), 0);
    EXPECT_EQ(sound->Rewind(), 0);

    CSound* single = nullptr;
    ASSERT_EQ(manager_.CreateSound(&single, "tone.wav", 0, GUID_NULL, 1), 0);
    std::unique_ptr<CSound> one(single);
    ASSERT_EQ(one->PlayBuffer(0, DSBPLAY_LOOPING, nullptr), DS_OK);
    // With a single buffer that is already playing, PickFreeBuffer still returns it.
    EXPECT_EQ(one->PickFreeBuffer(), one->Buffer(0)) << "the only buffer, playing";
    IDirectSound3DBuffer* b3d = nullptr;
    // Index 1 is past the one buffer, so the range check answers before any interface lookup.
    EXPECT_EQ(one->Get3DBuffer(1, &b3d), E_INVALIDARG);
    EXPECT_EQ(one->Get3DBuffer(0, &b3d), E_NOINTERFACE) << "made without 3D control";
}

TEST_F(SoundManagerTest, ALostBufferIsRestoredRefilledAndPlayed) {
    Write("tone.wav", PcmWave(1, 22050, 16, ByteVector(4410, 9)));
    CSound* raw = nullptr;
    ASSERT_EQ(manager_.CreateSound(&raw, "tone.wav", 0, GUID_NULL, 1), 0);
    std::unique_ptr<CSound> sound(raw);
    bool restored = true;
    // A buffer that is not lost gives 1 and leaves restored false.
    EXPECT_EQ(sound->RestoreLostBuffer(sound->Buffer(0), &restored), 1);
    EXPECT_FALSE(restored);
    CurrentMachine()->audio()->LoseBuffers();
    DWORD index = 0;
    // After the machine drops its buffers, playing restores and refills the buffer, so its status
    // shows playing without the lost bit.
    ASSERT_EQ(sound->PlayBuffer(0, DSBPLAY_LOOPING, &index), DS_OK);
    DWORD status = 0;
    ASSERT_EQ(sound->Buffer(0)->GetStatus(&status), DS_OK);
    EXPECT_EQ(status & (DSBSTATUS_PLAYING | DSBSTATUS_BUFFERLOST), DSBSTATUS_PLAYING);
    EXPECT_EQ(sound->RestoreLostBuffer(nullptr, &restored), CO_E_NOTINITIALIZED);
}

// Under a 5.1 speaker setup the full HRTF request reports DS_NO_VIRTUALIZATION, yet the sound is
// still made with its 3D buffer and property set.
TEST_F(SoundManagerTest, FullHrtfWhereItCannotBeHadStillMakesTheSound) {
    ASSERT_EQ(manager_.DirectSound()->SetSpeakerConfig(DSSPEAKER_5POINT1), DS_OK);
    CSound* raw = nullptr;
    EXPECT_EQ(manager_.CreateSound(&raw, "331", 0x8090, DS3DALG_HRTF_FULL, 1),
              DS_NO_VIRTUALIZATION);
    std::unique_ptr<CSound> sound(raw);
    ASSERT_NE(sound, nullptr);
    IDirectSound3DBuffer* b3d = nullptr;
    ASSERT_EQ(sound->Get3DBuffer(0, &b3d), DS_OK);
    b3d->Release();
    IKsPropertySet* props = nullptr;
    ASSERT_EQ(sound->GetPropertySet(0, &props), DS_OK);
    props->Release();
}

} // namespace
