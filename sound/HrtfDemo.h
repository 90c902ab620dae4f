#pragma once
// The 3D demo's sound: one looping wave played head-relative through the full HRTF algorithm,
// placed where the demo's path puts it, in one of the demo's rooms. The page drives it; it owns
// the sound-buffer objects and lets them go on Stop and Release.
#include "platform/DirectSound.h"
#include "sound/HrtfMotion.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"

#include <memory>
#include <string>

namespace sound {

class HrtfDemo {
  public:
    HrtfDemo() = default;
    ~HrtfDemo();
    HrtfDemo(const HrtfDemo&) = delete;
    HrtfDemo& operator=(const HrtfDemo&) = delete;

    // The first Play: open the sound device for `window` (the codec's rear output with the newer
    // general property set) and make sure the bee's wave can be made into a sound. False when
    // either fails; the next Play tries again.
    bool SetUp(platform::HWND window, bool alternateGeneralSet);
    bool IsSetUp() const { return setUp_; }

    // The file name of the wave Start plays ("LoopyMusic.wav" at first).
    void SetWaveName(std::string name) { waveName_ = std::move(name); }
    const std::string& WaveName() const { return waveName_; }

    // Plays the wave from its start, looping, head-relative, without distance roll-off or
    // Doppler shift. False (and silent) when any step fails.
    bool Start();
    // Silence: the sound and its 3D objects go.
    void Stop();
    bool Playing() const { return sound_ != nullptr; }

    // Writes where the sound is and where it is heading (at once, when it plays in 3D).
    void Place(const hrtf::Vec3& position, const hrtf::Vec3& velocity);
    // Sends room `index` (0..3, kDemoEnvironments) to the playing sound. False when nothing was
    // sent: no sound, no such room, or the sound does not take the I3DL2 properties.
    bool ApplyEnvironment(int index);

    // The window closes: everything goes, the sound device too.
    void Release();

    // The 3D parameters last written for the sound.
    const platform::DS3DBUFFER& BufferParameters() const { return bufferBlock_; }
    const platform::DS3DLISTENER& ListenerParameters() const { return listenerBlock_; }

  private:
    std::unique_ptr<CSoundManager> manager_;
    std::unique_ptr<CSound> check_; // made once to prove the device plays the demo's waves
    std::unique_ptr<CSound> sound_;
    platform::DWORD bufferIndex_ = 0;
    platform::IDirectSound3DBuffer* buffer3D_ = nullptr;
    platform::DS3DBUFFER bufferBlock_{};
    platform::IDirectSound3DListener* listener_ = nullptr;
    platform::DS3DLISTENER listenerBlock_{};
    std::string waveName_ = "LoopyMusic.wav";
    bool setUp_ = false;
};

} // namespace sound
