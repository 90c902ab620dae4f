#pragma once
// What every measured run does around its jacks: the driver in sensing mode, the engine open,
// the wave volume at full scale and the speaker mode the run needs, and all of it put back
// afterwards, whichever way the run leaves.
#include "jacksense/SenseRuns.h"
#include "mixer/MixerRecords.h"
#include "platform/WinTypes.h"

namespace jacksense {

class SensingSession {
  public:
    explicit SensingSession(RunParts& parts) : p_(parts) {}

    // Gauge up, the sensing mute off, sensing mode, the engine and full wave volume. False
    // after its message, with everything it changed put back.
    bool Begin();
    // Keeps the speaker mode and sets `config` for the run. False after its message.
    bool SetSpeakerMode(platform::DWORD config);
    // The run could not go on: the engine closes, the driver leaves sensing, the rest goes back.
    void Abort(const char* message);
    // The driver leaves sensing; the wave volume and the speaker mode go back; the engine closes.
    void EndSensing();
    // The sensing mute as it was, and the page as it was before the run.
    void Finish();

    platform::DWORD KeptSpeakerMode() const { return keptConfig_; }

  private:
    void RestoreSound();

    RunParts& p_;
    std::uint16_t keptSenseMute_ = 0;
    bool senseMuteRead_ = false;
    mixer::MixerControlRecord wave_ = mixer::AbsentRecord();
    platform::DWORD keptLeft_ = 0, keptRight_ = 0;
    bool waveRaised_ = false;
    platform::DWORD keptConfig_ = 0;
    bool configSet_ = false;
};

} // namespace jacksense
