// The sound-buffer stand-in on the machine's devices: what the program calls, and what comes
// out of the devices' eight codec channels.
#include "platform/DirectSound.h"
#include "platform/Sync.h"
#include "tests/support/AudioProfiles.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/FastClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testing_support::CurrentMachine;
using testing_support::TempMachine;

// Milliseconds each wait for a notification event allows before the test counts the event as
// missed.
constexpr DWORD kTimeout = 5000;

// Block align is channels × bits / 8 and the byte rate is rate × align: two 16-bit channels at
// 44100 give 4 and 176400.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits = 16) {
    const auto align = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// cbSize announces the extension bytes after WAVEFORMATEX; the channel mask comes from the caller
// and the subformat is PCM, which notPcm later alters.
WAVEFORMATEXTENSIBLE Extensible(WORD channels, DWORD rate, DWORD mask) {
    WAVEFORMATEXTENSIBLE f{};
    f.Format = Pcm(channels, rate);
    f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    f.Format.cbSize = kExtensibleExtraSize;
    f.wValidBitsPerSample = 16;
    f.dwChannelMask = mask;
    f.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    return f;
}

// Per codec channel: the energy each rendered period put there.
class OutputMonitor {
  public:
    // The tap gets each rendered period as interleaved codec samples; i % 8 sends sample i to its
    // channel, and every sample is also kept in order for Frames. Energy, Frames and Clear take
    // the same lock as the tap, so a reader never sees a half-added period.
    explicit OutputMonitor(vhw::AudioSystem& audio) : audio_(audio) {
        audio_.SetOutputTap([this](std::size_t, const std::vector<float>& codec) {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < codec.size(); ++i)
                energy_[i % 8] += double{codec[i]} * codec[i];
            frames_.insert(frames_.end(), codec.begin(), codec.end());
        });
    }
    // Removing the tap keeps the audio system from calling into a destroyed monitor.
    ~OutputMonitor() { audio_.SetOutputTap(nullptr); }
    std::array<double, 8> Energy() {
        std::lock_guard lock(mutex_);
        return energy_;
    }
    std::vector<float> Frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        energy_ = {};
        frames_.clear();
    }

  private:
    vhw::AudioSystem& audio_;
    std::mutex mutex_;
    std::array<double, 8> energy_{};
    std::vector<float> frames_;
};

class DirectSoundTest : public ::testing::Test {
  protected:
    // Every fixture test gets the machine's default render device at priority level; SetUp's
    // assertions stop the test if the profile failed to load.
    void SetUp() override {
        ASSERT_TRUE(machine_.ok()) << machine_.error();
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
        ASSERT_EQ(ds_->SetCooperativeLevel(0, DSSCL_PRIORITY), DS_OK);
    }
    // ds_ is null when a test has released the device itself.
    void TearDown() override {
        if (ds_)
            ds_->Release();
    }
    // A failing create is reported through EXPECT, not ASSERT, so the caller gets the pointer,
    // null on failure, and decides whether to stop.
    IDirectSoundBuffer* Make(const WAVEFORMATEX* format, DWORD bytes, DWORD flags,
                             HRESULT expected = DS_OK) {
        DSBUFFERDESC d;
        d.dwFlags = flags;
        d.dwBufferBytes = bytes;
        d.lpwfxFormat = format;
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), expected);
        return b;
    }
    // samples must cover the whole buffer: a whole-buffer lock returns it as one region with
    // nothing in the second, and the byte count is checked against samples × 2 before the copy.
    void Fill(IDirectSoundBuffer* b, const std::vector<std::int16_t>& samples) {
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
        ASSERT_EQ(n1, samples.size() * 2);
        std::memcpy(p1, samples.data(), n1);
        ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    }
    vhw::AudioSystem& Audio() { return *CurrentMachine()->audio(); }

    // Members are built before SetUp, so the machine exists when DirectSoundCreate runs; SetUp
    // then checks that it loaded.
    TempMachine machine_{testing_support::Ac97ProfileWithAudio()};
    IDirectSound* ds_ = nullptr;
};

// The default entry comes first with a null GUID, and render devices follow in profile order.
// Capture lists only the AC97 device, as the added output went into the render list alone.
TEST(DirectSoundDevices, EnumerationListsTheDefaultFirstThenEachDevice) {
    nlohmann::json p = testing_support::Ac97ProfileWithAudio();
    p["audio"]["render"].push_back({{"description", "Corvane HD Audio front output"},
                                    {"guid", "{01234567-89AB-CDEF-0123-456789ABCDEF}"}});
    TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    std::vector<std::pair<bool, std::string>> seen;
    // The callback cannot capture because it must convert to a function pointer, so the vector
    // travels through the context argument.
    const auto collect = [](const GUID* g, const char* d, const char*, void* ctx) -> BOOL {
        static_cast<decltype(seen)*>(ctx)->push_back({g != nullptr, d});
        return 1;
    };
    ASSERT_EQ(DirectSoundEnumerate(collect, &seen), DS_OK);
    EXPECT_EQ(seen, (decltype(seen){{false, "Primary Sound Driver"},
                                    {true, "Corvane AC97 Audio"},
                                    {true, "Corvane HD Audio front output"}}));
    seen.clear();
    ASSERT_EQ(DirectSoundCaptureEnumerate(collect, &seen), DS_OK);
    EXPECT_EQ(seen, (decltype(seen){{false, "Primary Sound Capture Driver"},
                                    {true, "Corvane AC97 Audio"}}));

    // front matches the added device's GUID string; unknown differs only in its last eight bytes,
    // and no device has it.
    const GUID front{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    const GUID unknown{0x01234567, 0x89AB, 0xCDEF, {0, 0, 0, 0, 0, 0, 0, 0}};
    IDirectSound* ds = nullptr;
    EXPECT_EQ(DirectSoundCreate(&front, &ds, nullptr), DS_OK);
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->Release(), 0u);
    EXPECT_EQ(DirectSoundCreate(&unknown, &ds, nullptr), DSERR_NODRIVER);
}

// With no devices the callback is not called even once, not even for the default entry, and
// creating either default device fails with DSERR_NODRIVER.
TEST(DirectSoundDevices, AMachineWithoutSoundDevicesListsNone) {
    TempMachine machine(testing_support::MinimalAc97Profile());
    ASSERT_TRUE(machine.ok());
    int calls = 0;
    const auto count = [](const GUID*, const char*, const char*, void* ctx) -> BOOL {
        ++*static_cast<int*>(ctx);
        return 1;
    };
    EXPECT_EQ(DirectSoundEnumerate(count, &calls), DS_OK);
    EXPECT_EQ(calls, 0);
    IDirectSound* ds = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    IDirectSoundCapture* capture = nullptr;
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), DSERR_NODRIVER);
}

TEST_F(DirectSoundTest, BufferDescriptionsAreCheckedBeforeAnythingIsMade) {
    const WAVEFORMATEX stereo = Pcm(2, 44100);
    const WAVEFORMATEXTENSIBLE eight = Extensible(8, 48000, 0x63F);
    WAVEFORMATEXTENSIBLE notPcm = eight;
    // Changing the first field of SubFormat makes it differ from the PCM subtype.
    notPcm.SubFormat.data1 = 3;
    const WAVEFORMATEX badAlign = {WAVE_FORMAT_PCM, 2, 44100, 176400, 3, 16, 0};
    const WAVEFORMATEX mono = Pcm(1, 22050);
    // Description sizes 36 and 20 are accepted and 24 is not. Formats are checked for their
    // subformat and block align, and a primary buffer needs size 0 and no format. 3D is refused on
    // the eight-channel buffer but accepted on mono.
    const struct {
        const char* what;
        DWORD size, flags, bytes;
        const WAVEFORMATEX* format;
        HRESULT expected;
    } cases[] = {
        {"stereo", 36, DSBCAPS_CTRLVOLUME, 4096, &stereo, DS_OK},
        {"older description", 20, 0, 4096, &stereo, DS_OK},
        {"unknown description size", 24, 0, 4096, &stereo, DSERR_INVALIDPARAM},
        {"eight-channel extensible", 36, 0x8180, 1150976, &eight.Format, DS_OK},
        {"extensible, not PCM", 36, 0, 4096, &notPcm.Format, DSERR_BADFORMAT},
        {"block align disagrees", 36, 0, 4096, &badAlign, DSERR_BADFORMAT},
        {"no format", 36, 0, 4096, nullptr, DSERR_INVALIDPARAM},
        {"too small", 36, 0, 2, &stereo, DSERR_INVALIDPARAM},
        {"3D with eight channels", 36, DSBCAPS_CTRL3D, 4096, &eight.Format, DSERR_INVALIDPARAM},
        {"primary with a size", 36, DSBCAPS_PRIMARYBUFFER, 4096, nullptr, DSERR_INVALIDPARAM},
        {"primary", 36, DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, nullptr, DS_OK},
        {"3D mono", 36, 0x8090, 4096, &mono, DS_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DSBUFFERDESC d;
        d.dwSize = c.size;
        d.dwFlags = c.flags;
        d.dwBufferBytes = c.bytes;
        d.lpwfxFormat = c.format;
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), c.expected);
        // A buffer pointer comes back exactly when the call succeeds, so every failing case also
        // leaves the output null.
        EXPECT_EQ(b != nullptr, SUCCEEDED(c.expected));
        if (b)
            b->Release();
    }
}

TEST_F(DirectSoundTest, FullHrtfOutsideStereoReportsNoVirtualization) {
    const WAVEFORMATEX mono = Pcm(1, 22050);
    DSBUFFERDESC d;
    d.dwFlags = 0x8090;
    d.dwBufferBytes = 4096;
    d.lpwfxFormat = &mono;
    d.guid3DAlgorithm = DS3DALG_HRTF_FULL;
    // DS_NO_VIRTUALIZATION is a success code: under 5.1 the full-HRTF buffer is still made, as the
    // ASSERT_NE below requires.
    for (const auto& [config, expected] :
         {std::pair{DSSPEAKER_COMBINED(DSSPEAKER_STEREO, 20), DS_OK},
          std::pair{DSSPEAKER_HEADPHONE, DS_OK},
          std::pair{DSSPEAKER_5POINT1, DS_NO_VIRTUALIZATION}}) {
        ASSERT_EQ(ds_->SetSpeakerConfig(config), DS_OK);
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), expected) << config;
        ASSERT_NE(b, nullptr);
        b->Release();
    }
}

TEST_F(DirectSoundTest, LockingPastTheEndWrapsIntoTheSecondRegion) {
    const WAVEFORMATEX f = Pcm(1, 8000, 8);
    IDirectSoundBuffer* b = Make(&f, 100, 0);
    ASSERT_NE(b, nullptr);
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // The buffer holds 100 bytes and 30 are locked from byte 90: the first region is bytes 90–99
    // (10), and the rest wraps to bytes 0–19 (20) in the second.
    ASSERT_EQ(b->Lock(90, 30, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 10u);
    EXPECT_EQ(n2, 20u);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(b->Lock(0, 10, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDCALL) << "already locked";
    std::memset(p1, 0xAA, n1);
    std::memset(p2, 0xBB, n2);
    // Unlock must get each region pointer back in its own slot. With the pointers swapped it
    // refuses, and the lock stays, so the correct unlock that follows still succeeds.
    EXPECT_EQ(b->Unlock(p2, n1, p1, n2), DSERR_INVALIDPARAM) << "regions swapped";
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);

    ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(n1, 100u);
    EXPECT_EQ(n2, 0u);
    const auto* bytes = static_cast<const std::uint8_t*>(p1);
    // Bytes 0–19 came through the second region and 90–99 through the first; bytes never written
    // hold 128, the midpoint of unsigned 8-bit samples.
    EXPECT_EQ(bytes[0], 0xBB);
    EXPECT_EQ(bytes[19], 0xBB);
    EXPECT_EQ(bytes[20], 128) << "8-bit silence";
    EXPECT_EQ(bytes[90], 0xAA);
    // An offset equal to the buffer size is out of range.
    EXPECT_EQ(b->Lock(100, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    b->Unlock(p1, n1, p2, n2);
    b->Release();
}

TEST_F(DirectSoundTest, AOneShotPlayFiresItsPositionsThenStops) {
    const WAVEFORMATEX f = Pcm(2, 48000);
    // 4800 frames × 4 bytes of 16-bit stereo make 19200 bytes, so the half and end positions are
    // bytes 9599 and 19199, the last byte of each half.
    const DWORD bytes = 4800 * 4; // 0.1 s
    IDirectSoundBuffer* b = Make(&f, bytes, DSBCAPS_CTRLPOSITIONNOTIFY);
    ASSERT_NE(b, nullptr);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event half, end, stop;
    const DSBPOSITIONNOTIFY positions[] = {
        {bytes / 2 - 1, &half}, {bytes - 1, &end}, {DSBPN_OFFSETSTOP, &stop}};
    ASSERT_EQ(notify->SetNotificationPositions(3, positions), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    DWORD status = 0;
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), DSBSTATUS_PLAYING);
    EXPECT_EQ(notify->SetNotificationPositions(3, positions), DSERR_INVALIDCALL) << "while playing";
    Event* all[] = {&half, &end, &stop};
    for (Event* e : all)
        EXPECT_EQ(WaitForSingleObject(*e, kTimeout), WAIT_OBJECT_0);
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    // After a one-shot play ends, the status is 0 and the play cursor is back at 0.
    EXPECT_EQ(status, 0u);
    DWORD play = 1, write = 1;
    ASSERT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, 0u);
    notify->Release();
    b->Release();
}

TEST_F(DirectSoundTest, StoppingALoopFiresTheStopPositionOnly) {
    const WAVEFORMATEX f = Pcm(1, 48000);
    // 960 bytes of 16-bit mono are 480 frames, 10 ms at 48000 Hz, so the loop passes byte 959 many
    // times within one wait.
    IDirectSoundBuffer* b = Make(&f, 960, DSBCAPS_CTRLPOSITIONNOTIFY);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event wrapped, stop;
    const DSBPOSITIONNOTIFY positions[] = {{959, &wrapped}, {DSBPN_OFFSETSTOP, &stop}};
    ASSERT_EQ(notify->SetNotificationPositions(2, positions), DS_OK);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(WaitForSingleObject(wrapped, kTimeout), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(wrapped, kTimeout), WAIT_OBJECT_0) << "every time around";
    // A zero timeout checks the stop event without waiting: looping never reaches the stop
    // position, and only Stop fires it.
    EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_TIMEOUT);
    ASSERT_EQ(b->Stop(), DS_OK);
    EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_OBJECT_0);
    notify->Release();
    b->Release();
}

TEST_F(DirectSoundTest, DuplicatesShareTheBytesButNotTheCursor) {
    const WAVEFORMATEX f = Pcm(1, 48000);
    IDirectSoundBuffer* a = Make(&f, 9600, DSBCAPS_CTRLVOLUME);
    IDirectSoundBuffer* b = nullptr;
    // The duplicate shares a's sample bytes, so a fill through a is read back through b, but b has
    // its own play cursor.
    ASSERT_EQ(ds_->DuplicateSoundBuffer(a, &b), DS_OK);
    Fill(a, std::vector<std::int16_t>(4800, 1234));
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, 2, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(*static_cast<std::int16_t*>(p1), 1234);
    b->Unlock(p1, n1, p2, n2);
    ASSERT_EQ(a->SetCurrentPosition(4000), DS_OK);
    DWORD play = 0;
    ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 0u);

    // The primary buffer takes no format and no size, and it cannot be duplicated.
    IDirectSoundBuffer* primary = Make(nullptr, 0, DSBCAPS_PRIMARYBUFFER);
    IDirectSoundBuffer* none = nullptr;
    EXPECT_EQ(ds_->DuplicateSoundBuffer(primary, &none), DSERR_INVALIDCALL);
    primary->Release();
    a->Release();
    ASSERT_EQ(b->Lock(0, 2, &p1, &n1, &p2, &n2, 0), DS_OK) << "the bytes outlive the original";
    EXPECT_EQ(*static_cast<std::int16_t*>(p1), 1234);
    b->Unlock(p1, n1, p2, n2);
    b->Release();
}

TEST_F(DirectSoundTest, ControlsTheBufferLacksOnlyAcceptTheirDefault) {
    const WAVEFORMATEX f = Pcm(2, 44100);
    IDirectSoundBuffer* b = Make(&f, 4096, DSBCAPS_CTRLVOLUME);
    // Only the volume control was asked for: an attenuation up to 0 is taken and +1 is not. Pan 0,
    // the default, is taken without the pan control, while -100 and a new frequency fail with
    // DSERR_CONTROLUNAVAIL.
    EXPECT_EQ(b->SetVolume(-600), DS_OK);
    EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->SetPan(0), DS_OK);
    EXPECT_EQ(b->SetPan(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
    LONG volume = 0;
    EXPECT_EQ(b->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);
    b->Release();
}

TEST_F(DirectSoundTest, CallsOnReleasedObjectsFailCleanly) {
    const WAVEFORMATEX f = Pcm(1, 48000);
    // The 3D interface is taken from kept so it can be tried after the device is gone.
    IDirectSoundBuffer* kept = Make(&f, 960, DSBCAPS_CTRL3D);
    IDirectSound3DBuffer* b3d = nullptr;
    ASSERT_EQ(kept->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&b3d)),
              DS_OK);
    IDirectSoundBuffer* gone = Make(&f, 960, 0);
    EXPECT_EQ(gone->Release(), 0u);
    DWORD status = 0;
    // Calls on a released buffer fail with DSERR_UNINITIALIZED, and a further Release returns 0
    // again.
    EXPECT_EQ(gone->GetStatus(&status), DSERR_UNINITIALIZED);
    EXPECT_EQ(gone->Release(), 0u) << "a release too many";

    ASSERT_EQ(kept->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // Releasing the device ends kept's looping play: render 0 is no longer active, which is
    // checked under the audio system's lock.
    EXPECT_EQ(ds_->Release(), 0u);
    ds_ = nullptr;
    // The device went, and its buffers with it.
    EXPECT_EQ(kept->Play(0, 0, 0), DSERR_UNINITIALIZED);
    EXPECT_EQ(b3d->SetPosition(1, 0, 0, DS3D_IMMEDIATE), DSERR_UNINITIALIZED);
    {
        auto lock = Audio().Lock();
        EXPECT_FALSE(Audio().Render(0).Active());
    }
    b3d->Release();
    kept->Release();
}

TEST_F(DirectSoundTest, LostBuffersRefuseToPlayUntilRestored) {
    const WAVEFORMATEX f = Pcm(1, 48000);
    IDirectSoundBuffer* b = Make(&f, 960, 0);
    // LoseBuffers marks existing buffers lost; the status then carries only the lost flag until
    // Restore clears it.
    Audio().LoseBuffers();
    DWORD status = 0;
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(b->Play(0, 0, 0), DSERR_BUFFERLOST);
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    EXPECT_EQ(b->Lock(0, 4, &p1, &n1, &p2, &n2, 0), DSERR_BUFFERLOST);
    ASSERT_EQ(b->Restore(), DS_OK);
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    b->Release();
}

TEST(DirectSoundSpeakers, SpeakerConfigurationIsTheDriversSpeakerNode) {
    nlohmann::json p = testing_support::Ac97ProfileWithAudio();
    // The driver's "L" set starts with item 0 = 3 and item 1 = 20; each speaker configuration is
    // written through as a mask in item 0 and a geometry in item 1.
    p["driver"]["sets"]["L"] = {{"0", 3}, {"1", 20}};
    TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    IDirectSound* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    vhw::DriverModel& driver = CurrentMachine()->driver();
    std::string error;
    // Headphones write geometry -1 and every other configuration writes 20; 1599 is 0x63F, the
    // channel mask of the eight-channel buffers in this file.
    const struct {
        DWORD config;
        std::uint32_t mask;
        std::int32_t geometry;
    } cases[] = {
        {DSSPEAKER_HEADPHONE, 3, -1},  {DSSPEAKER_COMBINED(DSSPEAKER_STEREO, 20), 3, 20},
        {DSSPEAKER_QUAD, 51, 20},      {DSSPEAKER_5POINT1, 63, 20},
        {DSSPEAKER_7POINT1, 1599, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        ASSERT_EQ(ds->SetSpeakerConfig(c.config), DS_OK);
        vhw::Bytes mask, geometry;
        ASSERT_TRUE(driver.ReadItem("L", 0, mask, error));
        ASSERT_TRUE(driver.ReadItem("L", 1, geometry, error));
        EXPECT_EQ(vhw::ReadU32(mask, 0), c.mask);
        EXPECT_EQ(static_cast<std::int32_t>(vhw::ReadU32(geometry, 0)), c.geometry);
    }
    // A change on the driver's side shows in the configuration.
    ASSERT_TRUE(driver.WriteItem("L", 0, vhw::LittleEndian(63, 4), error));
    DWORD config = 0;
    ASSERT_EQ(ds->GetSpeakerConfig(&config), DS_OK);
    EXPECT_EQ(config, DSSPEAKER_5POINT1);
    ds->Release();
}

// Where one channel of an eight-channel buffer lands among the codec's outputs.
TEST_F(DirectSoundTest, EachSpeakerConfigurationCarriesTheChannelsItHas) {
    OutputMonitor monitor(Audio());
    const WAVEFORMATEXTENSIBLE eight = Extensible(8, 48000, 0x63F);
    // 4800 × 16 bytes are 4800 frames of eight 16-bit channels, 0.1 s at 48000 Hz.
    IDirectSoundBuffer* b = Make(&eight.Format, 4800 * 16, DSBCAPS_CTRLPOSITIONNOTIFY);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event stop;
    const DSBPOSITIONNOTIFY at{DSBPN_OFFSETSTOP, &stop};
    ASSERT_EQ(notify->SetNotificationPositions(1, &at), DS_OK);
    constexpr int kNone = -1;
    // landsIn[slot] is the codec output that should carry buffer channel slot, or kNone where the
    // configuration drops that channel.
    const struct {
        DWORD config;
        std::array<int, 8> landsIn; // per buffer channel
    } cases[] = {
        {DSSPEAKER_7POINT1, {0, 1, 2, 3, 4, 5, 6, 7}},
        // The 5.1 surround pair is the back pair; the sides join it.
        {DSSPEAKER_5POINT1, {0, 1, 2, 3, 4, 5, 4, 5}},
        {DSSPEAKER_QUAD, {0, 1, kNone, kNone, 4, 5, kNone, kNone}},
        {DSSPEAKER_COMBINED(DSSPEAKER_STEREO, 20),
         {0, 1, kNone, kNone, kNone, kNone, kNone, kNone}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ds_->SetSpeakerConfig(c.config), DS_OK);
        for (int slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE(::testing::Message() << "config " << c.config << " slot " << slot);
            // Only channel slot of each interleaved frame is set to 8000, so any energy above 1.0
            // on an output came from that one channel. The monitor is cleared after the fill, and
            // each play runs to its stop event.
            std::vector<std::int16_t> samples(4800 * 8, 0);
            for (std::size_t i = 0; i < 4800; ++i)
                samples[i * 8 + static_cast<std::size_t>(slot)] = 8000;
            Fill(b, samples);
            monitor.Clear();
            ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
            ASSERT_EQ(WaitForSingleObject(stop, kTimeout), WAIT_OBJECT_0);
            const auto energy = monitor.Energy();
            for (int out = 0; out < 8; ++out) {
                const bool expected = c.landsIn[static_cast<std::size_t>(slot)] == out;
                EXPECT_EQ(energy[static_cast<std::size_t>(out)] > 1.0, expected)
                    << "output " << out;
            }
        }
    }
    notify->Release();
    b->Release();
}

// A positional sound, one of its settings deferred, and the listener's commit.
TEST_F(DirectSoundTest, APositionalSoundLeansTowardsItsSideOnceCommitted) {
    ASSERT_EQ(ds_->SetSpeakerConfig(DSSPEAKER_HEADPHONE), DS_OK);
    OutputMonitor monitor(Audio());
    const WAVEFORMATEX mono = Pcm(1, 48000);
    IDirectSoundBuffer* b = Make(&mono, 48000 * 2, DSBCAPS_CTRL3D | DSBCAPS_CTRLPOSITIONNOTIFY);
    // One second of pseudo-random noise from a fixed-seed linear congruential generator, the same
    // on every run, with samples from -8000 to 7999.
    std::vector<std::int16_t> noise(48000);
    std::uint32_t seed = 1;
    for (auto& s : noise) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>((seed >> 16) % 16000) - 8000;
    }
    Fill(b, noise);
    IDirectSound3DBuffer* b3d = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&b3d)), DS_OK);
    // The primary buffer with the 3D flag provides the listener, whose commit applies the deferred
    // buffer settings.
    IDirectSoundBuffer* primary = Make(nullptr, 0, DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D);
    IDirectSound3DListener* listener = nullptr;
    ASSERT_EQ(
        primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener)),
        DS_OK);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event stop;
    const DSBPOSITIONNOTIFY at{DSBPN_OFFSETSTOP, &stop};
    ASSERT_EQ(notify->SetNotificationPositions(1, &at), DS_OK);

    // Each call plays the whole clip once and returns 10·log10 of output 0's energy over output
    // 1's, in dB; 1e-12 keeps silence from dividing by zero or taking the log of zero. 0 means
    // balanced, and a negative value means output 1 is louder.
    const auto leftOverRight = [&] {
        monitor.Clear();
        EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(WaitForSingleObject(stop, kTimeout), WAIT_OBJECT_0);
        const auto e = monitor.Energy();
        return 10.0 * std::log10((e[0] + 1e-12) / (e[1] + 1e-12));
    };
    ASSERT_EQ(b3d->SetPosition(0, 0, 2, DS3D_IMMEDIATE), DS_OK); // ahead
    EXPECT_NEAR(leftOverRight(), 0.0, 1.0);
    ASSERT_EQ(b3d->SetPosition(2, 0, 0, DS3D_DEFERRED), DS_OK); // to the right, later
    EXPECT_NEAR(leftOverRight(), 0.0, 1.0) << "not yet committed";
    ASSERT_EQ(listener->CommitDeferredSettings(), DS_OK);
    // Once committed, the position two units to the right leaves output 0 at least 6 dB below
    // output 1.
    EXPECT_LT(leftOverRight(), -6.0);

    DS3DBUFFER params{};
    params.dwSize = sizeof params;
    // GetAllParameters shows the committed x of 2, and SetAllParameters refuses a dwSize of 60
    // instead of sizeof.
    ASSERT_EQ(b3d->GetAllParameters(&params), DS_OK);
    EXPECT_EQ(params.vPosition.x, 2.0f);
    params.dwSize = 60;
    EXPECT_EQ(b3d->SetAllParameters(&params, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);
    notify->Release();
    listener->Release();
    primary->Release();
    b3d->Release();
    b->Release();
}

TEST_F(DirectSoundTest, TheReverbPropertiesLeaveARoomTail) {
    const WAVEFORMATEX mono = Pcm(1, 48000);
    IDirectSoundBuffer* b = Make(&mono, 48000, DSBCAPS_CTRL3D | DSBCAPS_CTRLPOSITIONNOTIFY);
    // A 0.5 s buffer of 24000 samples: the first 480 alternate between +20000 and -20000 and the
    // rest is silence, so what sounds after the click is the tail the test measures.
    std::vector<std::int16_t> click(24000, 0);
    for (std::size_t i = 0; i < 480; ++i)
        click[i] = static_cast<std::int16_t>(i % 2 ? 20000 : -20000);
    Fill(b, click);
    IKsPropertySet* props = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IKsPropertySet, reinterpret_cast<void**>(&props)), DS_OK);
    DWORD support = 0;
    EXPECT_EQ(props->QuerySupport(DSPROPSETID_I3DL2_ListenerProperties, 0, &support), DS_OK);
    EXPECT_EQ(support, 3u);
    EXPECT_EQ(props->QuerySupport(DSPROPSETID_GlobalReverb, 6, &support), DS_OK);
    EXPECT_EQ(support, 3u);
    EXPECT_EQ(props->QuerySupport(DSPROPSETID_GlobalReverb, 5, &support), DSERR_UNSUPPORTED);

    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event stop;
    const DSBPOSITIONNOTIFY at{DSBPN_OFFSETSTOP, &stop};
    ASSERT_EQ(notify->SetNotificationPositions(1, &at), DS_OK);
    OutputMonitor monitor(Audio());
    // Energy in the second half second, after the click has passed.
    const auto tail = [&] {
        monitor.Clear();
        EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(WaitForSingleObject(stop, kTimeout), WAIT_OBJECT_0);
        const auto frames = monitor.Frames();
        double e = 0;
        // Skipping 8 × 4800 samples passes over the first 4800 codec frames of eight samples each.
        for (std::size_t i = 8 * 4800; i < frames.size(); ++i)
            e += double{frames[i]} * frames[i];
        return e;
    };
    // GlobalReverb item 6 takes 52 bytes and refuses 48, while the listener properties take 48
    // (sizeof hall), so hall is copied to the front of a zeroed 52-byte block.
    std::uint8_t room[52] = {};
    I3DL2_LISTENERPROPERTIES hall{0, -300, 0, 3.9f, 0.5f, -1000, 0.02f, 200, 0.03f, 100, 100, 5000};
    std::memcpy(room, &hall, sizeof hall);
    EXPECT_EQ(props->Set(DSPROPSETID_GlobalReverb, 6, nullptr, 0, room, 48), DSERR_INVALIDPARAM);
    ASSERT_EQ(props->Set(DSPROPSETID_GlobalReverb, 6, nullptr, 0, room, 52), DS_OK);
    const double withHall = tail();
    I3DL2_LISTENERPROPERTIES off = hall;
    // -10000 is the lowest I3DL2 room level. Set through the listener properties, it changes the
    // state that GlobalReverb wrote, since reading back still gives the hall's decay time of 3.9.
    off.lRoom = -10000;
    ASSERT_EQ(props->Set(DSPROPSETID_I3DL2_ListenerProperties, 0, nullptr, 0, &off, 48), DS_OK);
    I3DL2_LISTENERPROPERTIES back{};
    DWORD got = 0;
    ASSERT_EQ(props->Get(DSPROPSETID_I3DL2_ListenerProperties, 0, nullptr, 0, &back, 48, &got),
              DS_OK);
    EXPECT_EQ(back.lRoom, -10000);
    EXPECT_FLOAT_EQ(back.flDecayTime, 3.9f);
    const double dry = tail();
    // The tail with the hall must carry over 100 times the dry tail's energy; 1e-9 keeps the bound
    // above zero when the dry tail is silent.
    EXPECT_GT(withHall, 100 * (dry + 1e-9));
    notify->Release();
    props->Release();
    b->Release();
}

TEST(DirectSoundReverb, ADeviceWithoutTheReverbPropertyRefusesIt) {
    nlohmann::json p = testing_support::Ac97ProfileWithAudio();
    p["audio"]["render"][0]["globalReverb"] = false;
    TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    IDirectSound* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    const WAVEFORMATEX f = Pcm(2, 11025);
    DSBUFFERDESC d;
    d.dwFlags = DSBCAPS_LOCHARDWARE | DSBCAPS_CTRL3D;
    d.dwBufferBytes = 1024;
    d.lpwfxFormat = &f;
    IDirectSoundBuffer* b = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    IKsPropertySet* props = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IKsPropertySet, reinterpret_cast<void**>(&props)), DS_OK);
    // support starts at 7 so the check shows that the failed query wrote 0 into it.
    DWORD support = 7;
    EXPECT_NE(props->QuerySupport(DSPROPSETID_GlobalReverb, 6, &support), DS_OK);
    EXPECT_EQ(support, 0u);
    props->Release();
    b->Release();
    ds->Release();
}

TEST_F(DirectSoundTest, CaptureBuffersFillAndNotifyAsTheyWrap) {
    IDirectSoundCapture* capture = nullptr;
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &capture, nullptr), DS_OK);
    const WAVEFORMATEX f = Pcm(2, 48000);
    DSCBUFFERDESC d;
    d.dwBufferBytes = 8192;
    d.lpwfxFormat = &f;
    // A 44100 Hz format is refused, while 48000 Hz is taken on this device.
    const WAVEFORMATEX wrongRate = Pcm(2, 44100);
    DSCBUFFERDESC bad = d;
    bad.lpwfxFormat = &wrongRate;
    IDirectSoundCaptureBuffer* b = nullptr;
    EXPECT_EQ(capture->CreateCaptureBuffer(&bad, &b, nullptr), DSERR_BADFORMAT);
    d.dwSize = kCaptureBufferDesc1Size;
    ASSERT_EQ(capture->CreateCaptureBuffer(&d, &b, nullptr), DS_OK);
    IDirectSoundNotify* notify = nullptr;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    Event first, second, stop;
    // 8192 bytes of 16-bit stereo are 2048 frames; 4095 and 8191 are the last bytes of each half.
    const DSBPOSITIONNOTIFY positions[] = {
        {4095, &first}, {8191, &second}, {DSBPN_OFFSETSTOP, &stop}};
    ASSERT_EQ(notify->SetNotificationPositions(3, positions), DS_OK);
    ASSERT_EQ(b->Start(0), DS_OK);
    EXPECT_EQ(WaitForSingleObject(first, kTimeout), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(second, kTimeout), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(stop, kTimeout), WAIT_OBJECT_0) << "a one-shot capture stops";
    DWORD status = 1;
    ASSERT_EQ(b->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    // The line source on the line input plays into the recording.
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSCBLOCK_ENTIREBUFFER), DS_OK);
    ASSERT_EQ(n1, 8192u);
    int peak = 0;
    // n1 / 2 16-bit samples are scanned; a peak over 2000 shows that the line source's signal was
    // recorded rather than silence.
    for (DWORD i = 0; i < n1 / 2; ++i)
        peak = std::max(peak, std::abs(int{static_cast<const std::int16_t*>(p1)[i]}));
    EXPECT_GT(peak, 2000);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    notify->Release();
    b->Release();
    capture->Release();
}

} // namespace
