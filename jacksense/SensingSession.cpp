/*
 * Sets up and tears down what a measured run needs around its jacks. Begin lifts the sensing mute,
 * enters sensing mode, opens the engine and raises the wave volume, and SetSpeakerMode follows it.
 * Each step records what it changed in a flag, so Abort, EndSensing and Finish put back only what
 * was actually changed.
 */
#include "jacksense/SensingSession.h"

#include "driver/Operations.h"
#include "jacksense/FDSense.h"
#include "mixer/MixerAccess.h"
#include "platform/Mixer.h"
#include "platform/Sync.h"

namespace jacksense {
namespace {

constexpr unsigned kStimulusId = 268;
constexpr const char* kStimulusType = "WAVE";
constexpr std::uint16_t kEnterSensing = 0x0808;
constexpr platform::DWORD kFullScale = 0xFFFF;

} // namespace

bool SensingSession::Begin() {
    RunPage& page = p_.page;
    page.SetProgress(0);
    page.ShowGauge(true);
    page.ShowInformation(false);
    // The mute is cleared, with a 200 ms pause, only when it read as 1; Finish puts the kept value
    // back only when it was read.
    senseMuteRead_ = p_.ops.GetSenseMute(keptSenseMute_) != 0;
    if (senseMuteRead_ && keptSenseMute_ == 1) {
        p_.ops.SetSenseMute(0);
        platform::Sleep(200);
    }
    // Failures before the engine opens skip RestoreSound: a failed sensing start needs only
    // Finish, and a failed engine open also ends sensing. Once the engine is open, failures go
    // through Abort, which closes it as well.
    if (!p_.ops.SetSenseStart(kEnterSensing)) {
        page.Message("Driver doesn't support!");
        Finish();
        return false;
    }
    if (!p_.engine.Open(kStimulusId, kStimulusType)) {
        page.Message("Initialization failed!");
        p_.ops.EndSensing();
        Finish();
        return false;
    }
    mixer::MixerAccess& m = p_.mixer;
    if (!m.FindLineVolume(wave_, platform::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT)) {
        Abort("Cannot find Wave Volume control!");
        return false;
    }
    if (!m.GetStereoValue(wave_, keptLeft_, keptRight_)) {
        Abort("Get Wave Volume failed!");
        return false;
    }
    if (!m.SetStereoValue(wave_, kFullScale, kFullScale)) {
        Abort("Set Wave Volume failed!");
        return false;
    }
    waveRaised_ = true;
    return true;
}

bool SensingSession::SetSpeakerMode(platform::DWORD config) {
    // The engine returns 0 on success here, unlike the driver calls.
    if (p_.engine.GetSpeakerConfig(&keptConfig_) != 0) {
        Abort("Get speaker configuration failed!");
        return false;
    }
    if (p_.engine.SetSpeakerConfig(config) != 0) {
        Abort("Set speaker configuration failed!");
        return false;
    }
    configSet_ = true;
    return true;
}

void SensingSession::Abort(const char* message) {
    p_.page.Message(message);
    p_.ops.EndSensing();
    RestoreSound();
    Finish();
}

// Clearing the flags keeps a second call from writing the old values again; the engine is closed
// on every call.
void SensingSession::RestoreSound() {
    if (waveRaised_)
        p_.mixer.SetStereoValue(wave_, keptLeft_, keptRight_);
    waveRaised_ = false;
    if (configSet_)
        p_.engine.SetSpeakerConfig(keptConfig_);
    configSet_ = false;
    p_.engine.Close();
}

void SensingSession::EndSensing() {
    p_.ops.EndSensing();
    RestoreSound();
}

void SensingSession::Finish() {
    if (senseMuteRead_)
        p_.ops.SetSenseMute(keptSenseMute_);
    senseMuteRead_ = false;
    p_.page.SetProgress(100);
    p_.page.ShowInformation(true);
    p_.page.ShowGauge(false);
}

} // namespace jacksense
