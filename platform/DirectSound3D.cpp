// Positional sound: 3D buffers and the listener, with settings applied at once or deferred
// until the listener commits them.
#include "platform/DirectSoundObjects.h"

namespace platform::ds {
namespace {

// Converts component by component between the Direct3D vector struct and the backend's indexed
// vector. D is the reverse conversion. The setters store vectors through V and the getters return
// them through D.
backend::Vector3 V(const D3DVECTOR& v) {
    return {v.x, v.y, v.z};
}
D3DVECTOR D(const backend::Vector3& v) {
    return {v[0], v[1], v[2]};
}

// Exposes the 3D settings of one secondary buffer's voice. Every setter goes through Change, which
// takes the audio lock. Change then either writes state_->voice->position at once or appends a
// closure to the device's deferred list. Listener::CommitDeferredSettings runs that list, so
// buffer and listener settings deferred on one device are applied together.
class Buffer3D final : public IDirectSound3DBuffer, public Shell {
  public:
    explicit Buffer3D(std::shared_ptr<BufferState> state) : state_(std::move(state)) {}

    // No other interface is ever handed out from here. *out is cleared, and the result only tells
    // a usable object (E_NOINTERFACE) from a retired one (DSERR_UNINITIALIZED).
    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Ready() ? E_NOINTERFACE : DSERR_UNINITIALIZED;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // dwSize must match sizeof(DS3DBUFFER) exactly. The fields are copied under the audio lock, so
    // a concurrent Change cannot be seen half-applied.
    HRESULT GetAllParameters(DS3DBUFFER* p) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!p || p->dwSize != sizeof(DS3DBUFFER))
            return DSERR_INVALIDPARAM;
        auto lock = state_->device->audio->Lock();
        const backend::SoundPosition& s = state_->voice->position;
        p->vPosition = D(s.position);
        p->vVelocity = D(s.velocity);
        p->dwInsideConeAngle = s.insideConeAngle;
        p->dwOutsideConeAngle = s.outsideConeAngle;
        p->vConeOrientation = D(s.coneOrientation);
        p->lConeOutsideVolume = s.coneOutsideVolume;
        p->flMinDistance = s.minDistance;
        p->flMaxDistance = s.maxDistance;
        p->dwMode = s.mode;
        return DS_OK;
    }

    // The whole struct is checked before anything is built, so a rejected call leaves the voice
    // untouched. The negated tests !(x > 0.0f) reject zero, negatives and NaN for both distances.
    // Cone angles of 360 are accepted and 361 is rejected.
    HRESULT SetAllParameters(const DS3DBUFFER* p, DWORD apply) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!p || p->dwSize != sizeof(DS3DBUFFER) || p->dwMode > DS3DMODE_DISABLE ||
            !(p->flMinDistance > 0.0f) || !(p->flMaxDistance > 0.0f) ||
            p->dwInsideConeAngle > 360 || p->dwOutsideConeAngle > 360 || apply > DS3D_DEFERRED)
            return DSERR_INVALIDPARAM;
        // The closure captures s by value, so a deferred call applies the values as they were at
        // call time. It replaces the whole SoundPosition in one step.
        backend::SoundPosition s;
        s.position = V(p->vPosition);
        s.velocity = V(p->vVelocity);
        s.insideConeAngle = p->dwInsideConeAngle;
        s.outsideConeAngle = p->dwOutsideConeAngle;
        s.coneOrientation = V(p->vConeOrientation);
        s.coneOutsideVolume = p->lConeOutsideVolume;
        s.minDistance = p->flMinDistance;
        s.maxDistance = p->flMaxDistance;
        s.mode = p->dwMode;
        return Change([s](backend::SoundPosition& to) { to = s; }, apply);
    }

    // Position and velocity are not range-checked.
    HRESULT SetPosition(float x, float y, float z, DWORD apply) override {
        return Change([=](backend::SoundPosition& s) { s.position = {x, y, z}; }, apply);
    }
    HRESULT SetVelocity(float x, float y, float z, DWORD apply) override {
        return Change([=](backend::SoundPosition& s) { s.velocity = {x, y, z}; }, apply);
    }
    // The value check runs before Change, so a bad distance on a retired object still reports
    // DSERR_UNINITIALIZED rather than DSERR_INVALIDPARAM.
    HRESULT SetMinDistance(float d, DWORD apply) override {
        if (!(d > 0.0f))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::SoundPosition& s) { s.minDistance = d; }, apply);
    }
    HRESULT SetMaxDistance(float d, DWORD apply) override {
        if (!(d > 0.0f))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::SoundPosition& s) { s.maxDistance = d; }, apply);
    }
    // Modes above DS3DMODE_DISABLE are rejected with the same retired-first ordering as the
    // distance setters.
    HRESULT SetMode(DWORD mode, DWORD apply) override {
        if (mode > DS3DMODE_DISABLE)
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::SoundPosition& s) { s.mode = mode; }, apply);
    }

  private:
    // Once Retire has reset state_, this is false and every method answers DSERR_UNINITIALIZED.
    bool Ready() const { return !Retired() && state_ && state_->Usable(); }

    // An apply above DS3D_DEFERRED is rejected. DS3D_IMMEDIATE writes straight into the voice, and
    // the remaining accepted value queues the change instead.
    template <typename F> HRESULT Change(F change, DWORD apply) {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (apply > DS3D_DEFERRED)
            return DSERR_INVALIDPARAM;
        // Both branches run under the audio lock, the same lock CommitDeferredSettings holds while
        // it walks and clears the deferred list.
        auto lock = state_->device->audio->Lock();
        if (apply == DS3D_IMMEDIATE) {
            change(state_->voice->position);
            return DS_OK;
        }
        // The queued closure holds only a weak_ptr to the voice, so a pending setting does not
        // keep a removed voice alive. If the voice is gone by commit time, the change is dropped
        // without error.
        std::weak_ptr<backend::RenderBuffer> voice = state_->voice;
        state_->device->deferred.push_back([voice, change] {
            if (auto v = voice.lock())
                change(v->position);
        });
        return DS_OK;
    }
    // Only this object's reference to the buffer state is released. The voice itself is not
    // stopped here.
    void Retire() override { state_.reset(); }

    std::shared_ptr<BufferState> state_;
};

// Applies the same immediate-or-deferred scheme as Buffer3D to the listener of the render endpoint
// at device_->index. This class also owns the commit that drains the device's shared deferred
// list.
class Listener final : public IDirectSound3DListener, public Shell {
  public:
    explicit Listener(std::shared_ptr<DeviceState> device) : device_(std::move(device)) {}

    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Ready() ? E_NOINTERFACE : DSERR_UNINITIALIZED;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // The listener is read through Render(device_->index) under the audio lock, so the values come
    // from one consistent moment.
    HRESULT GetAllParameters(DS3DLISTENER* p) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!p || p->dwSize != sizeof(DS3DLISTENER))
            return DSERR_INVALIDPARAM;
        auto lock = device_->audio->Lock();
        const backend::ListenerPosition& l = device_->audio->Render(device_->index).listener;
        p->vPosition = D(l.position);
        p->vVelocity = D(l.velocity);
        p->vOrientFront = D(l.front);
        p->vOrientTop = D(l.top);
        p->flDistanceFactor = l.distanceFactor;
        p->flRolloffFactor = l.rolloffFactor;
        p->flDopplerFactor = l.dopplerFactor;
        return DS_OK;
    }

    // The distance factor must be strictly positive, a test that also rejects NaN. Rolloff and
    // Doppler must lie in [0, 10] inclusive: 10.0 is accepted and 10.5 is rejected.
    HRESULT SetAllParameters(const DS3DLISTENER* p, DWORD apply) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!p || p->dwSize != sizeof(DS3DLISTENER) || !(p->flDistanceFactor > 0.0f) ||
            p->flRolloffFactor < 0.0f || p->flRolloffFactor > 10.0f || p->flDopplerFactor < 0.0f ||
            p->flDopplerFactor > 10.0f)
            return DSERR_INVALIDPARAM;
        backend::ListenerPosition l;
        l.position = V(p->vPosition);
        l.velocity = V(p->vVelocity);
        l.front = V(p->vOrientFront);
        l.top = V(p->vOrientTop);
        l.distanceFactor = p->flDistanceFactor;
        l.rolloffFactor = p->flRolloffFactor;
        l.dopplerFactor = p->flDopplerFactor;
        return Change([l](backend::ListenerPosition& to) { to = l; }, apply);
    }
    HRESULT SetPosition(float x, float y, float z, DWORD apply) override {
        return Change([=](backend::ListenerPosition& l) { l.position = {x, y, z}; }, apply);
    }
    // Front and top are written in one closure, so a deferred orientation is never applied
    // half-way.
    HRESULT SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz,
                           DWORD apply) override {
        return Change(
            [=](backend::ListenerPosition& l) {
                l.front = {fx, fy, fz};
                l.top = {tx, ty, tz};
            },
            apply);
    }
    // The range checks here run before Change, matching the Buffer3D setters, so a retired object
    // reports DSERR_UNINITIALIZED even for a bad value.
    HRESULT SetDistanceFactor(float f, DWORD apply) override {
        if (!(f > 0.0f))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::ListenerPosition& l) { l.distanceFactor = f; }, apply);
    }
    HRESULT SetRolloffFactor(float f, DWORD apply) override {
        if (f < 0.0f || f > 10.0f)
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::ListenerPosition& l) { l.rolloffFactor = f; }, apply);
    }
    HRESULT SetDopplerFactor(float f, DWORD apply) override {
        if (f < 0.0f || f > 10.0f)
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Change([=](backend::ListenerPosition& l) { l.dopplerFactor = f; }, apply);
    }

    // Runs every queued closure in the order it was queued, then empties the list. For example,
    // two deferred SetPosition calls at x = 1 and then x = 2 leave x = 2. The list holds Buffer3D
    // changes for this device too, so one commit applies all of them.
    HRESULT CommitDeferredSettings() override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        auto lock = device_->audio->Lock();
        for (const auto& apply : device_->deferred)
            apply();
        device_->deferred.clear();
        return DS_OK;
    }

  private:
    // Usability here depends only on the device's alive flag, not on any buffer.
    bool Ready() const { return !Retired() && device_ && device_->alive; }

    template <typename F> HRESULT Change(F change, DWORD apply) {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (apply > DS3D_DEFERRED)
            return DSERR_INVALIDPARAM;
        auto lock = device_->audio->Lock();
        if (apply == DS3D_IMMEDIATE) {
            change(device_->audio->Render(device_->index).listener);
            return DS_OK;
        }
        // The closure keeps a weak_ptr to the device state. It looks up Render(d->index) again at
        // commit time, and it does nothing if the device state has been destroyed.
        std::weak_ptr<DeviceState> weak = device_;
        device_->deferred.push_back([weak, change] {
            if (auto d = weak.lock())
                change(d->audio->Render(d->index).listener);
        });
        return DS_OK;
    }
    // Drops the device reference, after which Ready is false.
    void Retire() override { device_.reset(); }

    std::shared_ptr<DeviceState> device_;
};

} // namespace

// Each call creates a separate wrapper over the same shared buffer state. Two wrappers for one
// buffer therefore change the same voice.
IDirectSound3DBuffer* Make3DBuffer(std::shared_ptr<BufferState> buffer) {
    return new Buffer3D(std::move(buffer));
}

// Each call creates a separate listener wrapper over the same device state.
IDirectSound3DListener* MakeListener(std::shared_ptr<DeviceState> device) {
    return new Listener(std::move(device));
}

} // namespace platform::ds
