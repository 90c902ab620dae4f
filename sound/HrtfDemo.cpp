/*
 * Drives the demo's looping 3D sound. SetUp opens the device and proves a sound can be made. Start
 * builds the playing sound with its 3D buffer and listener. Place moves it, ApplyEnvironment sends
 * a room's reverb record, and Stop and Release tear it down. Start needs a manager from a
 * successful SetUp.
 */
#include "sound/HrtfDemo.h"

#include "sound/DemoEnvironments.h"
#include "sound/SoundDevices.h"

namespace sound {

using namespace platform;

namespace {

// A failed call: a negative result, or the positive code of a failed device or file call.
bool Failed(HRESULT hr) {
    return FAILED(hr) || hr == kCallFailed;
}

constexpr DWORD kDemoBufferFlags = DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;

// A sound made from a wave file, or nothing.
std::unique_ptr<CSound> MakeSound(CSoundManager& manager, const char* wave, DWORD flags,
                                  const GUID& algorithm) {
    CSound* made = nullptr;
    // The result is wrapped before it is checked, so a sound made despite a failed code is still
    // deleted by the reset.
    const HRESULT hr = manager.CreateSound(&made, wave, flags, algorithm, 1);
    std::unique_ptr<CSound> sound(made);
    if (Failed(hr))
        sound.reset();
    return sound;
}

} // namespace

HrtfDemo::~HrtfDemo() {
    Release();
}

bool HrtfDemo::SetUp(HWND window, bool alternateGeneralSet) {
    manager_ = std::make_unique<CSoundManager>(alternateGeneralSet);
    // Only S_OK counts; otherwise check_ stays empty and the manager is dropped below.
    if (manager_->OpenDevice(window, DSSCL_PRIORITY, 2, 22050, 16) == S_OK)
        check_ = MakeSound(*manager_, "BuzzingBee.wav", 0, DS3DALG_DEFAULT);
    if (!check_) {
        manager_.reset();
        return false;
    }
    setUp_ = true;
    return true;
}

bool HrtfDemo::Start() {
    if (!manager_)
        return false;
    // A listener left from an earlier Start is released before GetListener overwrites the pointer.
    ReleaseAndClear(listener_);
    if (manager_->GetListener(&listener_) == S_OK && listener_) {
        listenerBlock_.dwSize = sizeof(DS3DLISTENER);
        listener_->GetAllParameters(&listenerBlock_);
    }
    // A sound still playing is stopped and released first, so Start can be called again to restart
    // or change the wave.
    if (sound_) {
        sound_->StopAll();
        sound_->Rewind();
        ReleaseAndClear(buffer3D_);
        sound_.reset();
    }

    sound_ = MakeSound(*manager_, waveName_.c_str(), kDemoBufferFlags, DS3DALG_HRTF_FULL);
    if (!sound_)
        return false;
    if (Failed(sound_->Get3DBuffer(bufferIndex_, &buffer3D_)) || !buffer3D_)
        return false;
    bufferBlock_ = {};
    bufferBlock_.dwSize = sizeof(DS3DBUFFER);
    buffer3D_->GetAllParameters(&bufferBlock_);
    // Head-relative mode makes Place's positions relative to the listener's head.
    bufferBlock_.dwMode = DS3DMODE_HEADRELATIVE;
    buffer3D_->SetAllParameters(&bufferBlock_, DS3D_IMMEDIATE);
    if (Failed(sound_->PlayBuffer(0, DSBPLAY_LOOPING, &bufferIndex_)))
        return false;

    // Only the direction counts: no roll-off with distance, no pitch change with speed.
    listenerBlock_.flDopplerFactor = 0.0f;
    listenerBlock_.flRolloffFactor = 0.0f;
    if (listener_)
        listener_->SetAllParameters(&listenerBlock_, DS3D_IMMEDIATE);
    // bufferBlock_ keeps these distances, so Place's next immediate write of the whole block
    // carries them.
    bufferBlock_.flMinDistance = 0.5f;
    bufferBlock_.flMaxDistance = 1.0f;
    buffer3D_->SetAllParameters(&bufferBlock_, DS3D_DEFERRED);
    return true;
}

void HrtfDemo::Stop() {
    if (sound_) {
        sound_->StopAll();
        sound_->Rewind();
    }
    ReleaseAndClear(buffer3D_);
    sound_.reset();
    ReleaseAndClear(listener_);
}

void HrtfDemo::Place(const hrtf::Vec3& position, const hrtf::Vec3& velocity) {
    const auto f = [](double v) { return static_cast<float>(v); };
    bufferBlock_.vPosition = {f(position.x), f(position.y), f(position.z)};
    bufferBlock_.vVelocity = {f(velocity.x), f(velocity.y), f(velocity.z)};
    if (buffer3D_)
        buffer3D_->SetAllParameters(&bufferBlock_, DS3D_IMMEDIATE);
}

bool HrtfDemo::ApplyEnvironment(int index) {
    if (!sound_ || index < 0 || index >= static_cast<int>(kDemoEnvironments.size()))
        return false;
    IKsPropertySet* properties = nullptr;
    if (Failed(sound_->GetPropertySet(bufferIndex_, &properties)) || !properties)
        return false;
    DWORD support = 0;
    bool sent = false;
    // The record is sent only when the set reports exactly get and set support.
    if (properties->QuerySupport(DSPROPSETID_I3DL2_ListenerProperties, DSPROPERTY_I3DL2LISTENER_ALL,
                                 &support) == DS_OK &&
        support == (KSPROPERTY_SUPPORT_GET | KSPROPERTY_SUPPORT_SET)) {
        driver::ReverbSettings record = kDemoEnvironments[static_cast<std::size_t>(index)].record;
        sent = properties->Set(DSPROPSETID_I3DL2_ListenerProperties, DSPROPERTY_I3DL2LISTENER_ALL,
                               nullptr, 0, &record, sizeof record) == DS_OK;
    }
    // Released on every path after it was obtained, sent or not.
    properties->Release();
    return sent;
}

void HrtfDemo::Release() {
    // Stop comes first so the sound and its 3D objects go before the manager that made them.
    Stop();
    check_.reset();
    manager_.reset();
    setUp_ = false;
}

} // namespace sound
