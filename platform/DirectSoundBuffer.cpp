// Primary and secondary sound buffers and their position notifications.
#include "platform/DirectSoundObjects.h"
#include "platform/Sync.h"

#include <algorithm>
#include <cstring>

namespace platform::ds {
namespace {

// Both bounds are inclusive. For example, InRange(0, DSBVOLUME_MIN, DSBVOLUME_MAX) is true.
bool InRange(LONG v, LONG lo, LONG hi) {
    return v >= lo && v <= hi;
}

// A secondary buffer backed by a backend RenderBuffer voice. Lock and Unlock never expose voice
// memory. Lock copies the locked span into state_->staging, and Unlock writes the caller's edits
// back at the recorded offset.
class SecondaryBuffer final : public IDirectSoundBuffer, public Shell {
  public:
    explicit SecondaryBuffer(std::shared_ptr<BufferState> state) : state_(std::move(state)) {}

    // Returns null once retired, so StateOf never yields the state of a released wrapper.
    std::shared_ptr<BufferState> State() const { return Retired() ? nullptr : state_; }

    // A null out is rejected here, unlike in the 3D objects. Each request builds a new wrapper
    // over the same state. Notify and 3D are only offered when the creation flags carry the
    // matching control, while the property set is offered to any buffer.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return DSERR_INVALIDPARAM;
        *out = nullptr;
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (iid == IID_IDirectSoundNotify && (state_->flags & DSBCAPS_CTRLPOSITIONNOTIFY))
            *out = MakeNotify(state_);
        else if (iid == IID_IDirectSound3DBuffer && (state_->flags & DSBCAPS_CTRL3D))
            *out = Make3DBuffer(state_);
        else if (iid == IID_IKsPropertySet)
            *out = MakePropertySet(state_);
        return *out ? DS_OK : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // Reports the creation flags and the voice's current size. The transfer rate and CPU overhead
    // are always reported as 0.
    HRESULT GetCaps(DSBCAPS* caps) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!caps || caps->dwSize != sizeof(DSBCAPS))
            return DSERR_INVALIDPARAM;
        caps->dwFlags = state_->flags;
        caps->dwBufferBytes = state_->voice->Size();
        caps->dwUnlockTransferRate = 0;
        caps->dwPlayCpuOverhead = 0;
        return DS_OK;
    }

    // At least one output pointer is required. Both cursors are read under one lock hold, so they
    // describe the same moment.
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!play && !write)
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        if (play)
            *play = state_->voice->PlayCursor();
        if (write)
            *write = state_->voice->WriteCursor();
        return DS_OK;
    }

    HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        return GetFormatBytes(state_->format, format, size, written);
    }

    // Get checks the control flag before reading, so a buffer created without DSBCAPS_CTRLVOLUME
    // reports DSERR_CONTROLUNAVAIL.
    HRESULT GetVolume(LONG* volume) override {
        return Get(volume, DSBCAPS_CTRLVOLUME,
                   [](const backend::RenderBuffer& v) { return v.volume; });
    }
    HRESULT GetPan(LONG* pan) override {
        return Get(pan, DSBCAPS_CTRLPAN, [](const backend::RenderBuffer& v) { return v.pan; });
    }
    // A stored frequency of 0 stands for the format's own rate. For example, a voice at 0 with a
    // 44100 Hz format reports 44100.
    HRESULT GetFrequency(DWORD* frequency) override {
        return Get(frequency, DSBCAPS_CTRLFREQUENCY, [](const backend::RenderBuffer& v) {
            return v.frequency ? v.frequency : v.Format().rate;
        });
    }

    // The looping bit is only reported while the voice is playing, so a stopped looping buffer
    // reports neither bit.
    HRESULT GetStatus(DWORD* status) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!status)
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        const backend::RenderBuffer& v = *state_->voice;
        *status = (v.Playing() ? DSBSTATUS_PLAYING : 0) | (v.lost ? DSBSTATUS_BUFFERLOST : 0) |
                  (v.Playing() && v.Looping() ? DSBSTATUS_LOOPING : 0);
        return DS_OK;
    }

    // The write-cursor flag replaces offset, and the entire-buffer flag replaces bytes, before the
    // range check. Trace: with a size of 1000, an offset of 800 and 300 bytes, first = min(300,
    // 200) = 200. Region1 then covers 200 bytes and region2 the 100 that wrap to the start, and
    // with no region2 the call is rejected. Errors come in this order: parameters, then lost, then
    // an already-pending lock.
    HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2,
                 DWORD* bytes2, DWORD flags) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!region1 || !bytes1 || (region2 && !bytes2))
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        backend::RenderBuffer& v = *state_->voice;
        const DWORD size = v.Size();
        if (flags & DSBLOCK_FROMWRITECURSOR)
            offset = v.WriteCursor();
        if (flags & DSBLOCK_ENTIREBUFFER)
            bytes = size;
        if (offset >= size || bytes == 0 || bytes > size)
            return DSERR_INVALIDPARAM;
        if (v.lost)
            return DSERR_BUFFERLOST;
        if (state_->locked)
            return DSERR_INVALIDCALL;
        const DWORD first = std::min(bytes, size - offset);
        if (first < bytes && !region2)
            return DSERR_INVALIDPARAM;
        // The staging copy is exactly bytes long and holds the wrapped span contiguously, starting
        // with the data at offset.
        state_->staging.resize(bytes);
        v.Read(offset, bytes, state_->staging.data());
        // lockOffset is kept for Unlock, which writes region1 back at this offset.
        state_->lockOffset = offset;
        state_->locked = true;
        // Unlock accepts only region1 == staging.data() and region2 == staging.data() + first, so
        // the regions handed out must point into staging at those places.
        HandOutLockRegions(state_->staging, first, region1, bytes1, region2, bytes2);
        return DS_OK;
    }

    // Recomputes first with the same formula as Lock. With a size of 1000, a lockOffset of 800 and
    // a staging size of 300, first is 200. Bytes1 may then be up to 200, and bytes2 up to 100 at
    // staging.data() + 200. Fewer bytes than were locked may be committed, and the rest are not
    // written back.
    HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        auto lock = Audio().Lock();
        std::vector<std::uint8_t>& s = state_->staging;
        const DWORD first = std::min<DWORD>(static_cast<DWORD>(s.size()),
                                            state_->voice->Size() - state_->lockOffset);
        if (!state_->locked || region1 != s.data() || bytes1 > first ||
            (bytes2 && (region2 != s.data() + first || bytes2 > s.size() - first)))
            return DSERR_INVALIDPARAM;
        state_->voice->Write(state_->lockOffset, bytes1, s.data());
        // The second part always lands at offset 0, because it holds the bytes that wrapped past
        // the end of the buffer.
        if (bytes2)
            state_->voice->Write(0, bytes2, s.data() + first);
        state_->locked = false;
        return DS_OK;
    }

    // The first two arguments are ignored, and a lost buffer cannot start until Restore clears the
    // flag.
    HRESULT Play(DWORD, DWORD, DWORD flags) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        {
            auto lock = Audio().Lock();
            if (state_->voice->lost)
                return DSERR_BUFFERLOST;
            Audio().RefreshInputs(); // the jacks may have been switched since
            state_->voice->Play((flags & DSBPLAY_LOOPING) != 0);
        }
        // Wake is called only after the lock scope has closed.
        Audio().Wake();
        return DS_OK;
    }

    // The position must be strictly less than the voice size, so the last valid position is size -
    // 1.
    HRESULT SetCurrentPosition(DWORD position) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        auto lock = Audio().Lock();
        if (position >= state_->voice->Size())
            return DSERR_INVALIDPARAM;
        state_->voice->SetPosition(position);
        return DS_OK;
    }

    // A secondary buffer's format is fixed, so this call always fails while usable.
    HRESULT SetFormat(const WAVEFORMATEX*) override {
        return Ready() ? DSERR_INVALIDCALL : DSERR_UNINITIALIZED;
    }

    // Passing volume == 0 as isDefault lets a buffer without DSBCAPS_CTRLVOLUME accept 0 with
    // DS_OK and no change. Any other value there gets DSERR_CONTROLUNAVAIL.
    HRESULT SetVolume(LONG volume) override {
        if (!InRange(volume, DSBVOLUME_MIN, DSBVOLUME_MAX))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Set(DSBCAPS_CTRLVOLUME, volume == 0,
                   [volume](backend::RenderBuffer& v) { v.volume = volume; });
    }
    HRESULT SetPan(LONG pan) override {
        if (!InRange(pan, DSBPAN_LEFT, DSBPAN_RIGHT))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Set(DSBCAPS_CTRLPAN, pan == 0, [pan](backend::RenderBuffer& v) { v.pan = pan; });
    }
    HRESULT SetFrequency(DWORD frequency) override {
        // A frequency of 0 skips the range check and stands for the format rate, which is how
        // GetFrequency reads it. A nonzero value must lie within [DSBFREQUENCY_MIN,
        // DSBFREQUENCY_MAX].
        if (frequency && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
            return Ready() ? DSERR_INVALIDPARAM : DSERR_UNINITIALIZED;
        return Set(DSBCAPS_CTRLFREQUENCY, frequency == 0,
                   [frequency](backend::RenderBuffer& v) { v.frequency = frequency; });
    }

    // The callbacks returned by the voice's Stop are collected under the lock and fired only after
    // it is released, so handlers do not run while the audio lock is held.
    HRESULT Stop() override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        backend::Callbacks stopped;
        {
            auto lock = Audio().Lock();
            stopped = state_->voice->Stop();
        }
        Fire(stopped);
        return DS_OK;
    }

    // Only the lost flag is cleared. The voice's contents and cursors are left as they are.
    HRESULT Restore() override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        auto lock = Audio().Lock();
        state_->voice->lost = false;
        return DS_OK;
    }

  private:
    bool Ready() const { return !Retired() && state_ && state_->Usable(); }
    backend::SoundSystem& Audio() const { return *state_->device->audio; }

    // The checks run in this order: usable, non-null output, control flag present. Only then is
    // the value read under the lock and cast to T.
    template <typename T, typename Read> HRESULT Get(T* out, DWORD control, Read read) {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!out)
            return DSERR_INVALIDPARAM;
        if (!(state_->flags & control))
            return DSERR_CONTROLUNAVAIL;
        auto lock = Audio().Lock();
        *out = static_cast<T>(read(*state_->voice));
        return DS_OK;
    }

    // A buffer without the control still accepts the value it already has.
    template <typename Change> HRESULT Set(DWORD control, bool isDefault, Change change) {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!(state_->flags & control))
            return isDefault ? DS_OK : DSERR_CONTROLUNAVAIL;
        auto lock = Audio().Lock();
        change(*state_->voice);
        return DS_OK;
    }

    // A still-usable buffer is stopped and removed from the render endpoint in one lock hold, so
    // it cannot be mixed in between. Its stop callbacks then fire outside the lock. A buffer that
    // is no longer usable only drops its reference.
    void Retire() override {
        if (state_ && state_->Usable()) {
            backend::Callbacks stopped;
            {
                auto lock = Audio().Lock();
                stopped = state_->voice->Stop();
                Audio().Render(state_->device->index).RemoveBuffer(state_->voice.get());
            }
            Fire(stopped);
        }
        state_.reset();
    }

    std::shared_ptr<BufferState> state_;
};

// The primary buffer: the device's output format, master volume and listener.
class PrimaryBuffer final : public IDirectSoundBuffer, public Shell {
  public:
    // flags_ is kept so GetCaps can report it and QueryInterface can decide whether to offer a
    // listener.
    PrimaryBuffer(std::shared_ptr<DeviceState> device, DWORD flags)
        : device_(std::move(device)), flags_(flags) {}

    // The only interface offered is the 3D listener, and only to a primary buffer created with
    // DSBCAPS_CTRL3D.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return DSERR_INVALIDPARAM;
        *out = nullptr;
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (iid == IID_IDirectSound3DListener && (flags_ & DSBCAPS_CTRL3D))
            *out = MakeListener(device_);
        return *out ? DS_OK : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    HRESULT GetCaps(DSBCAPS* caps) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!caps || caps->dwSize != sizeof(DSBCAPS))
            return DSERR_INVALIDPARAM;
        caps->dwFlags = flags_;
        // The primary buffer has no client-visible storage, so its size is reported as 0.
        caps->dwBufferBytes = 0;
        caps->dwUnlockTransferRate = caps->dwPlayCpuOverhead = 0;
        return DS_OK;
    }
    // Both cursors always read 0, and either pointer may be null.
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (play)
            *play = 0;
        if (write)
            *write = 0;
        return DS_OK;
    }
    HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        // The default is stored on the device, so later calls through any primary wrapper on this
        // device see the same format. Its fields follow from each other: a block align of 4 = 2
        // channels × 16 bits / 8, and 88200 bytes per second = 22050 × 4.
        if (device_->primaryFormat.empty()) {
            // Until set, the device mixes 16-bit stereo at 22.05 kHz.
            WAVEFORMATEX f{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
            device_->primaryFormat = CopyFormat(&f);
        }
        return GetFormatBytes(device_->primaryFormat, format, size, written);
    }
    // The volume_ and pan_ values returned here are held by this wrapper, not read from the
    // backend.
    HRESULT GetVolume(LONG* volume) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!volume)
            return DSERR_INVALIDPARAM;
        *volume = volume_;
        return DS_OK;
    }
    HRESULT GetPan(LONG* pan) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!pan)
            return DSERR_INVALIDPARAM;
        *pan = pan_;
        return DS_OK;
    }
    HRESULT GetFrequency(DWORD*) override {
        return Ready() ? DSERR_CONTROLUNAVAIL : DSERR_UNINITIALIZED;
    }
    HRESULT GetStatus(DWORD* status) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!status)
            return DSERR_INVALIDPARAM;
        // Reports playing while the device's render endpoint is active, regardless of this
        // wrapper's own state.
        auto lock = device_->audio->Lock();
        *status = device_->audio->Render(device_->index).Active() ? DSBSTATUS_PLAYING : 0;
        return DS_OK;
    }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        // The device mixes its own output; nothing writes it directly.
        return DSERR_PRIOLEVELNEEDED;
    }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override {
        return Ready() ? DSERR_INVALIDCALL : DSERR_UNINITIALIZED;
    }
    HRESULT Play(DWORD, DWORD, DWORD flags) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        // Only looping playback is accepted, and nothing is started here.
        return flags & DSBPLAY_LOOPING ? DS_OK : DSERR_INVALIDPARAM;
    }
    HRESULT SetCurrentPosition(DWORD) override {
        return Ready() ? DSERR_INVALIDCALL : DSERR_UNINITIALIZED;
    }
    // A cooperative level below DSSCL_PRIORITY is refused. A null format fails conversion and
    // reports DSERR_INVALIDPARAM, while a non-null format that does not convert reports
    // DSERR_BADFORMAT. On success only the stored copy changes.
    HRESULT SetFormat(const WAVEFORMATEX* format) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (device_->cooperativeLevel < DSSCL_PRIORITY)
            return DSERR_PRIOLEVELNEEDED;
        backend::PcmFormat pcm;
        if (!ToPcmFormat(format, pcm))
            return format ? DSERR_BADFORMAT : DSERR_INVALIDPARAM;
        device_->primaryFormat = CopyFormat(format);
        return DS_OK;
    }
    // The value is stored in volume_ for GetVolume and also pushed to the backend as the master
    // volume.
    HRESULT SetVolume(LONG volume) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!InRange(volume, DSBVOLUME_MIN, DSBVOLUME_MAX))
            return DSERR_INVALIDPARAM;
        volume_ = volume;
        auto lock = device_->audio->Lock();
        device_->audio->Render(device_->index).SetMasterVolume(volume);
        return DS_OK;
    }
    // The pan is only recorded for GetPan and is not passed to the backend.
    HRESULT SetPan(LONG pan) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!InRange(pan, DSBPAN_LEFT, DSBPAN_RIGHT))
            return DSERR_INVALIDPARAM;
        pan_ = pan;
        return DS_OK;
    }
    HRESULT SetFrequency(DWORD) override {
        return Ready() ? DSERR_CONTROLUNAVAIL : DSERR_UNINITIALIZED;
    }
    HRESULT Stop() override { return Ready() ? DS_OK : DSERR_UNINITIALIZED; }
    HRESULT Restore() override { return Ready() ? DS_OK : DSERR_UNINITIALIZED; }

  private:
    bool Ready() const { return !Retired() && device_ && device_->alive; }
    void Retire() override { device_.reset(); }

    std::shared_ptr<DeviceState> device_;
    DWORD flags_;
    // Both start at 0 and belong to each wrapper, so two primary wrappers on one device can report
    // different values.
    LONG volume_ = 0, pan_ = 0;
};

} // namespace

// Each call makes a new wrapper, with its own volume and pan, over the shared device state.
IDirectSoundBuffer* MakePrimaryBuffer(std::shared_ptr<DeviceState> device, DWORD flags) {
    return new PrimaryBuffer(std::move(device), flags);
}

IDirectSoundBuffer* MakeSecondaryBuffer(std::shared_ptr<BufferState> buffer) {
    return new SecondaryBuffer(std::move(buffer));
}

// Returns null for anything that is not a SecondaryBuffer, such as a primary buffer, and for a
// secondary that has been retired.
std::shared_ptr<BufferState> StateOf(IDirectSoundBuffer* buffer) {
    const auto* secondary = dynamic_cast<SecondaryBuffer*>(buffer);
    return secondary ? secondary->State() : nullptr;
}

} // namespace platform::ds
