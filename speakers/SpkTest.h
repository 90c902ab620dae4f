#pragma once
// CSpkTest: plays the mono test sound in exactly one speaker of an eight-channel output on the
// codec's playback device, and tells its owner window when the play has ended.
#include "pagekit/ProgramMessages.h"
#include "platform/DirectSound.h"
#include "platform/Mmio.h"
#include "platform/NotificationWorker.h"
#include "platform/WindowMessages.h"
#include "sound/SoundDevices.h"
#include "sound/WaveSource.h"

#include <atomic>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <optional>
#include <string>

namespace speakers {

using platform::DWORD;

// What the players read from the rest of the program.
struct SpeakerTestContext {
    bool hdAudio = false; // the HD-audio driver is in use (its own test sound and devices)
    bool playbackDevicesNamedOutput = false; // the board trait of that name
    // Set while the front-speaker page plays on the codec's front output.
    std::atomic<bool> frontOutput{false};
};

// End notices posted to the owner: wParam the player, lParam the channel mask of the play.
inline constexpr platform::UINT kSpeakerTestEnded = pagekit::messages::kSpeakerTestStepEnd;
inline constexpr platform::UINT kFrontSpeakerTestEnded = pagekit::messages::kFrontTestStepEnd;

inline constexpr unsigned kAc97TestSound = 228;
inline constexpr unsigned kHdTestSound = 400;
inline constexpr int kTestChannels = 8;

class CSpkTest {
  public:
    explicit CSpkTest(const SpeakerTestContext& context) : context_(context) {}
    ~CSpkTest() { Close(); }
    CSpkTest(const CSpkTest&) = delete;
    CSpkTest& operator=(const CSpkTest&) = delete;

    // 1 on success. `fileName` is opened (with `openFlags`) when the program has no test sound.
    int Open(platform::HWND window, const char* fileName, DWORD openFlags);
    // 1 when the test sound started in the speaker `mask` names; `channels` (2, 4, 6 or 8)
    // only checks the mask.
    int PlayChannel(DWORD mask, int channels);
    // 1, also when nothing plays; 0 without a test buffer.
    int Stop();
    int IsPlaying() const { return playing_; }
    void Close();

    // The interleaving slot of a speaker bit (slot 0 for anything else).
    static int SlotOfMask(DWORD mask);
    static bool MaskFitsChannels(DWORD mask, int channels);
    // Reads a RIFF/WAVE test sound: mono 16-bit PCM, with its data chunk (cut to the samples
    // the file holds). False otherwise.
    static bool ReadTestSound(platform::HMMIO file, platform::WAVEFORMATEXTENSIBLE& format,
                              sound::WaveChunks& chunks);

  private:
    using DeviceEntry = sound::SoundDeviceEntry;
    enum Notification : std::size_t { kHalfWay, kEnd, kStopped, kNotifications };

    bool OpenSoundFile(const char* fileName, DWORD openFlags);
    const DeviceEntry* ChooseDevice() const;
    bool SetUpDirectSound();
    void OnNotification(std::size_t notification);
    void ReleaseAll();

    const SpeakerTestContext& context_;
    std::forward_list<DeviceEntry> devices_;
    const DeviceEntry* device_ = nullptr;
    platform::IDirectSound* directSound_ = nullptr;
    platform::IDirectSoundBuffer* primary_ = nullptr;
    platform::IDirectSoundBuffer* testBuffer_ = nullptr;
    platform::DSBUFFERDESC description_{};
    platform::WAVEFORMATEXTENSIBLE format_{};
    sound::WaveSource soundFile_;
    sound::WaveChunks chunks_{};
    platform::NotificationWorker notifications_{kNotifications};
    platform::HWND owner_ = 0;
    int channelCount_ = kTestChannels;
    std::atomic<DWORD> currentMask_{0};
    int playing_ = 0;
    int loaded_ = 0;
};

// The program's two players: the speaker page's and the front-speaker page's.
struct SpeakerTestPlayers {
    // The main window, which receives the players' end notices and routes them to the pages.
    platform::HWND owner = 0;
    // The sound-effect page's environment list while a test plays: switched to its first entry
    // (the index it had is returned, nothing when it was there already), and put back. Left
    // empty, tests play with the environment as it is.
    std::function<std::optional<int>()> pauseEnvironment;
    std::function<void(int)> restoreEnvironment;
    SpeakerTestContext context;
    CSpkTest main{context};
    CSpkTest front{context};
};

} // namespace speakers
