// The property sets a sound buffer answers: the I3DL2 listener properties and property 6 of
// the global-reverb set, both the room reverberation of the buffer's device.
#include "platform/DirectSoundObjects.h"

#include <cstring>
#include <optional>

namespace platform::ds {
namespace {

// Both sets carry the I3DL2 record; the global-reverb property adds one int32.
std::optional<DWORD> RecordSize(const GUID& set, DWORD id) {
    // Gives 48 bytes for the I3DL2 "all" property and 52 for global-reverb property 6. Any other
    // pair gets nullopt, which Answers treats as unsupported.
    if (set == DSPROPSETID_I3DL2_ListenerProperties && id == DSPROPERTY_I3DL2LISTENER_ALL)
        return sizeof(I3DL2_LISTENERPROPERTIES);
    if (set == DSPROPSETID_GlobalReverb && id == kGlobalReverbProperty)
        return kGlobalReverbSize;
    return std::nullopt;
}

// A field-for-field copy into the backend's reverb record.
backend::RoomReverb ToReverb(const I3DL2_LISTENERPROPERTIES& p) {
    backend::RoomReverb r;
    r.room = p.lRoom;
    r.roomHF = p.lRoomHF;
    r.roomRolloffFactor = p.flRoomRolloffFactor;
    r.decayTime = p.flDecayTime;
    r.decayHFRatio = p.flDecayHFRatio;
    r.reflections = p.lReflections;
    r.reflectionsDelay = p.flReflectionsDelay;
    r.reverb = p.lReverb;
    r.reverbDelay = p.flReverbDelay;
    r.diffusion = p.flDiffusion;
    r.density = p.flDensity;
    r.hfReference = p.flHFReference;
    return r;
}

// The published limits of each field; a value outside them (or not a number) is refused, as the
// sound system refuses it.
bool WithinLimits(const I3DL2_LISTENERPROPERTIES& p) {
    // Limits in single precision, as the fields are: 0.3f is within 0.3.
    const auto between = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    const auto whole = [](LONG v, LONG lo, LONG hi) { return v >= lo && v <= hi; };
    // One field out of range refuses the whole record; for example, lReverb 2000 passes and 2001
    // fails.
    return whole(p.lRoom, -10000, 0) && whole(p.lRoomHF, -10000, 0) &&
           between(p.flRoomRolloffFactor, 0.0f, 10.0f) && between(p.flDecayTime, 0.1f, 20.0f) &&
           between(p.flDecayHFRatio, 0.1f, 2.0f) && whole(p.lReflections, -10000, 1000) &&
           between(p.flReflectionsDelay, 0.0f, 0.3f) && whole(p.lReverb, -10000, 2000) &&
           between(p.flReverbDelay, 0.0f, 0.1f) && between(p.flDiffusion, 0.0f, 100.0f) &&
           between(p.flDensity, 0.0f, 100.0f) && between(p.flHFReference, 20.0f, 20000.0f);
}

// The brace list follows the declared field order of I3DL2_LISTENERPROPERTIES, so reordering
// either one breaks this mapping.
I3DL2_LISTENERPROPERTIES FromReverb(const backend::RoomReverb& r) {
    return {r.room,         r.roomHF,      r.roomRolloffFactor, r.decayTime,
            r.decayHFRatio, r.reflections, r.reflectionsDelay,  r.reverb,
            r.reverbDelay,  r.diffusion,   r.density,           r.hfReference};
}

// Reads and writes the reverb of the buffer's device endpoint. Every call first checks Ready, then
// Answers.
class PropertySet final : public IKsPropertySet, public Shell {
  public:
    explicit PropertySet(std::shared_ptr<BufferState> state) : state_(std::move(state)) {}

    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Ready() ? E_NOINTERFACE : DSERR_UNINITIALIZED;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // support is zeroed before the check, so an unsupported pair leaves 0. Supported pairs report
    // both get and set.
    HRESULT QuerySupport(const GUID& set, DWORD id, DWORD* support) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!support)
            return DSERR_INVALIDPARAM;
        *support = 0;
        if (!Answers(set, id))
            return DSERR_UNSUPPORTED;
        *support = KSPROPERTY_SUPPORT_GET | KSPROPERTY_SUPPORT_SET;
        return DS_OK;
    }

    HRESULT Get(const GUID& set, DWORD id, void*, DWORD, void* data, DWORD size,
                DWORD* returned) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!Answers(set, id))
            return DSERR_UNSUPPORTED;
        // Answers has already confirmed that RecordSize holds a value. For global reverb, need is
        // 52: all 52 bytes are zeroed, then the 48-byte record is copied, so the trailing int32
        // reads back as 0.
        const DWORD need = *RecordSize(set, id);
        if (!data || size < need)
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        const I3DL2_LISTENERPROPERTIES p = FromReverb(Audio().Render(Index()).Reverb());
        std::memset(data, 0, need);
        std::memcpy(data, &p, sizeof p);
        if (returned)
            *returned = need;
        return DS_OK;
    }

    HRESULT Set(const GUID& set, DWORD id, void*, DWORD, void* data, DWORD size) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!Answers(set, id))
            return DSERR_UNSUPPORTED;
        // Only the first 48 bytes are read. The global-reverb form must still supply 52, and its
        // trailing int32 is ignored.
        if (!data || size < *RecordSize(set, id))
            return DSERR_INVALIDPARAM;
        I3DL2_LISTENERPROPERTIES p;
        std::memcpy(&p, data, sizeof p);
        // Checked before taking the lock, so a refused record never reaches the backend.
        if (!WithinLimits(p))
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        Audio().Render(Index()).SetReverb(ToReverb(p));
        return DS_OK;
    }

  private:
    // False once the shell is retired, its state has been dropped, or the buffer's device has
    // retired.
    bool Ready() const { return !Retired() && state_ && state_->Usable(); }
    backend::SoundSystem& Audio() const { return *state_->device->audio; }
    std::size_t Index() const { return state_->device->index; }
    // Needs both a known set and property and an endpoint that has global reverb.
    bool Answers(const GUID& set, DWORD id) const {
        return RecordSize(set, id) && Audio().Render(Index()).HasGlobalReverb();
    }
    void Retire() override { state_.reset(); }

    std::shared_ptr<BufferState> state_;
};

} // namespace

IKsPropertySet* MakePropertySet(std::shared_ptr<BufferState> buffer) {
    return new PropertySet(std::move(buffer));
}

} // namespace platform::ds
