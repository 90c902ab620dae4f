// Device enumeration and the device object: buffers, duplicates, cooperative level and speaker
// configuration.
#include "platform/DirectSoundObjects.h"
#include "platform/MachineContext.h"

#include <cstring>
#include <mutex>
#include <new>
#include <optional>

namespace platform::ds {

namespace {

// Serialises the pushes that ReleaseShell makes into the graveyard, whichever thread drops the
// last reference.
std::mutex& GraveyardLock() {
    static std::mutex lock;
    return lock;
}
// Owns every retired shell. Entries are only ever added, so a retired object stays allocated until
// this static vector is destroyed at exit, and a late call through a stale pointer still reaches a
// shell whose Retired() is true.
std::vector<std::unique_ptr<Shell>>& Graveyard() {
    static std::vector<std::unique_ptr<Shell>> shells;
    return shells;
}

} // namespace

// Once retired, the count is frozen and 0 is returned, so a stray AddRef cannot revive an object
// whose state is gone.
DWORD Shell::AddRefShell() {
    if (retired_)
        return 0;
    return static_cast<DWORD>(++references_);
}

// The count starts at 1 (see Shell), so new, AddRef and then two Releases give 2, 1 and 0. The
// Release that reaches zero sets retired_ before calling Retire, so any call made during or after
// Retire sees the flag. The graveyard then takes ownership of this instead of deleting it.
DWORD Shell::ReleaseShell() {
    if (retired_)
        return 0;
    const long left = --references_;
    if (left > 0)
        return static_cast<DWORD>(left);
    retired_ = true;
    Retire();
    std::lock_guard lock(GraveyardLock());
    Graveyard().emplace_back(this);
    return 0;
}

// Null when no backend is current; the create functions then report DSERR_NODRIVER, and the
// enumerate functions walk an empty list.
std::shared_ptr<backend::SoundSystem> MachineAudio() {
    const auto machine = CurrentBackend();
    return machine ? machine->sound() : nullptr;
}

// All base checks come first and the frequency bounds are inclusive. For example, 2 channels of 16
// bits need nBlockAlign 2*16/8 = 4. The fields are filled before the tag is examined, so on a
// later false return out may already hold partial values.
bool ToPcmFormat(const WAVEFORMATEX* f, backend::PcmFormat& out) {
    if (!f || f->nChannels < 1 || f->nChannels > 8 ||
        (f->wBitsPerSample != 8 && f->wBitsPerSample != 16) ||
        f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX ||
        f->nBlockAlign != f->nChannels * f->wBitsPerSample / 8)
        return false;
    // out is reset first, so channelMask keeps its default for plain PCM.
    out = {};
    out.channels = f->nChannels;
    out.rate = f->nSamplesPerSec;
    out.bits = f->wBitsPerSample;
    if (f->wFormatTag == WAVE_FORMAT_PCM)
        return true;
    // An extensible format must declare at least kExtensibleExtraSize extra bytes before the full
    // extensible record is read from it.
    if (f->wFormatTag != WAVE_FORMAT_EXTENSIBLE || f->cbSize < kExtensibleExtraSize)
        return false;
    WAVEFORMATEXTENSIBLE ext;
    std::memcpy(&ext, f, sizeof ext);
    // Only the PCM subformat plays; any other subformat is refused even though the base fields
    // passed.
    if (!(ext.SubFormat == KSDATAFORMAT_SUBTYPE_PCM))
        return false;
    out.channelMask = ext.dwChannelMask;
    return true;
}

// f must be non-null. CreateSoundBuffer calls this only after ToPcmFormat has accepted the same
// pointer. Plain PCM keeps just the base record, while other tags keep their cbSize extra bytes as
// well.
std::vector<std::uint8_t> CopyFormat(const WAVEFORMATEX* f) {
    const std::size_t size =
        sizeof(WAVEFORMATEX) + (f->wFormatTag == WAVE_FORMAT_PCM ? 0 : f->cbSize);
    std::vector<std::uint8_t> out(size);
    std::memcpy(out.data(), f, size);
    // A PCM caller's cbSize was not copied as extra bytes, so it is zeroed to keep the stored
    // record's length consistent with its own cbSize.
    if (f->wFormatTag == WAVE_FORMAT_PCM)
        reinterpret_cast<WAVEFORMATEX*>(out.data())->cbSize = 0;
    return out;
}

// Passing out as null with written set is a size query. When out is given, size must cover the
// whole stored record, or nothing is copied and DSERR_INVALIDPARAM is returned.
HRESULT GetFormatBytes(const std::vector<std::uint8_t>& format, WAVEFORMATEX* out, DWORD size,
                       DWORD* written) {
    if (!out && !written)
        return DSERR_INVALIDPARAM;
    if (out) {
        if (size < format.size())
            return DSERR_INVALIDPARAM;
        std::memcpy(out, format.data(), format.size());
    }
    if (written)
        *written = static_cast<DWORD>(format.size());
    return DS_OK;
}

// Runs the callbacks in list order. Retire calls it only after its audio-lock scope has ended.
void Fire(const backend::Callbacks& callbacks) {
    for (const auto& c : callbacks)
        c();
}

namespace {

// The device interface: it validates descriptions, creates primary and secondary buffers over one
// shared DeviceState, and on its last Release stops every voice made from it.
class DeviceObject final : public IDirectSound, public Shell {
  public:
    explicit DeviceObject(std::shared_ptr<DeviceState> state) : state_(std::move(state)) {}

    // No interface id is answered. out is cleared first, so the caller never keeps a stale
    // pointer.
    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Retired() ? DSERR_UNINITIALIZED : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** out,
                              IUnknown* outer) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        // dwSize must be one of the two description sizes, and aggregation through outer is
        // refused.
        if (!out || !desc || outer ||
            (desc->dwSize != kBufferDescSize && desc->dwSize != kBufferDesc1Size))
            return DSERR_INVALIDPARAM;
        *out = nullptr;
        // A primary buffer takes no size or format from the description, so both must be left
        // zero.
        if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            if (desc->dwBufferBytes || desc->lpwfxFormat)
                return DSERR_INVALIDPARAM;
            *out = MakePrimaryBuffer(state_, desc->dwFlags);
            return DS_OK;
        }
        backend::PcmFormat format;
        // A missing format is a bad parameter, while a present but unplayable one is reported as
        // DSERR_BADFORMAT.
        if (!ToPcmFormat(desc->lpwfxFormat, format))
            return desc->lpwfxFormat ? DSERR_BADFORMAT : DSERR_INVALIDPARAM;
        const bool positional = (desc->dwFlags & DSBCAPS_CTRL3D) != 0;
        // The size limits are inclusive, and a 3D buffer holds at most two channels.
        if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
            (positional && format.channels > 2))
            return DSERR_INVALIDPARAM;
        auto buffer = std::make_shared<BufferState>();
        buffer->device = state_;
        buffer->flags = desc->dwFlags;
        buffer->format = CopyFormat(desc->lpwfxFormat);
        bool virtualizes = true;
        try {
            // The voice is made and recorded under the audio lock. voices keeps only weak
            // references, so the device's Retire can still stop the voices of buffers that are
            // alive.
            auto lock = state_->audio->Lock();
            backend::RenderDevice& endpoint = state_->audio->Render(state_->index);
            virtualizes = endpoint.Virtualizes();
            buffer->voice = endpoint.CreateBuffer(format, desc->dwBufferBytes, positional);
            state_->voices.push_back(buffer->voice);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        *out = MakeSecondaryBuffer(std::move(buffer));
        // Full HRTF asked for where the speaker configuration cannot place sounds with it.
        if (positional && desc->dwSize == kBufferDescSize &&
            desc->guid3DAlgorithm == DS3DALG_HRTF_FULL && !virtualizes)
            return DS_NO_VIRTUALIZATION;
        return DS_OK;
    }

    // The copy shares the device and copies the flags and format bytes, while its staging,
    // lockOffset and locked start fresh. The backend duplicates the voice from the source voice.
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                 IDirectSoundBuffer** duplicate) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        if (!original || !duplicate)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        auto source = StateOf(original);
        // A buffer whose state cannot be found, one from another device, or one that is no longer
        // usable gives DSERR_INVALIDCALL.
        if (!source || source->device != state_ || !source->Usable())
            return DSERR_INVALIDCALL;
        auto copy = std::make_shared<BufferState>();
        copy->device = state_;
        copy->flags = source->flags;
        copy->format = source->format;
        try {
            auto lock = state_->audio->Lock();
            copy->voice = state_->audio->Render(state_->index).DuplicateBuffer(*source->voice);
            state_->voices.push_back(copy->voice);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        *duplicate = MakeSecondaryBuffer(std::move(copy));
        return DS_OK;
    }

    // Only checks that the level lies in the range 1 to 4 and stores it; the window handle is
    // ignored.
    HRESULT SetCooperativeLevel(HWND, DWORD level) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return DSERR_INVALIDPARAM;
        state_->cooperativeLevel = level;
        return DS_OK;
    }

    HRESULT GetSpeakerConfig(DWORD* config) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        if (!config)
            return DSERR_INVALIDPARAM;
        auto lock = state_->audio->Lock();
        *config = state_->audio->SpeakerConfig(state_->index);
        return DS_OK;
    }

    HRESULT SetSpeakerConfig(DWORD config) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        // Only the low byte is range-checked, and the geometry byte goes to the backend unchanged.
        // A backend refusal becomes DSERR_GENERIC.
        if ((config & 0xFF) > 9)
            return DSERR_INVALIDPARAM;
        auto lock = state_->audio->Lock();
        return state_->audio->SetSpeakerConfig(state_->index, config) ? DS_OK : DSERR_GENERIC;
    }

  private:
    // Clearing alive first makes BufferState::Usable fail for every buffer of this device. Pending
    // deferred 3D settings are then dropped, and each live voice is stopped and removed from the
    // endpoint. Callbacks are fired last, with no audio lock held.
    void Retire() override {
        // The device's buffers go with it; their interfaces answer DSERR_UNINITIALIZED.
        backend::Callbacks stopped;
        {
            auto lock = state_->audio->Lock();
            state_->alive = false;
            state_->deferred.clear();
            backend::RenderDevice& endpoint = state_->audio->Render(state_->index);
            for (const auto& weak : state_->voices) {
                // Weak entries whose buffers are already gone are skipped.
                if (auto voice = weak.lock()) {
                    const backend::Callbacks c = voice->Stop();
                    stopped.insert(stopped.end(), c.begin(), c.end());
                    endpoint.RemoveBuffer(voice.get());
                }
            }
            state_->voices.clear();
        }
        // Drops only this object's share. Buffers made from it still hold the DeviceState, now
        // marked not alive.
        state_.reset();
        Fire(stopped);
    }

    std::shared_ptr<DeviceState> state_;
};

template <typename Devices>
HRESULT Enumerate(const Devices& devices, const char* defaultName, LPDSENUMCALLBACK callback,
                  void* context) {
    if (!callback)
        return DSERR_INVALIDPARAM;
    if (devices.empty())
        return DS_OK;
    // The first entry is a null GUID with the default name, which FindDevice maps to device 0. A
    // false return from the callback stops the walk, and DS_OK is returned either way.
    if (!callback(nullptr, defaultName, "", context))
        return DS_OK;
    for (const auto& d : devices) {
        GUID guid;
        // Device ids are kept as raw bytes and copied into a GUID for the callback.
        std::memcpy(&guid, d.guid.data(), sizeof guid);
        if (!callback(&guid, d.description.c_str(), "", context))
            break;
    }
    return DS_OK;
}

// A null GUID or GUID_NULL picks the first device; any other GUID needs an exact byte match. For
// example, a GUID equal to the second of three devices gives 1, and no match gives nullopt.
template <typename Devices>
std::optional<std::size_t> FindDevice(const Devices& devices, const GUID* guid) {
    if (devices.empty())
        return std::nullopt;
    if (!guid || *guid == GUID_NULL)
        return 0;
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (std::memcmp(devices[i].guid.data(), guid, sizeof(GUID)) == 0)
            return i;
    return std::nullopt;
}

} // namespace

} // namespace platform::ds

namespace platform {

using namespace ds;

// With no backend, the empty static list makes this return DS_OK without calling back, though a
// null callback is still refused first.
HRESULT DirectSoundEnumerate(LPDSENUMCALLBACK callback, void* context) {
    const auto audio = MachineAudio();
    static const std::vector<backend::SoundDeviceName> none;
    return Enumerate(audio ? audio->RenderNames() : none, "Primary Sound Driver", callback,
                     context);
}

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, IUnknown* outer) {
    if (!out || outer)
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    const auto audio = MachineAudio();
    // No backend and no matching device both end as DSERR_NODRIVER, with *out already null.
    const auto index = audio ? FindDevice(audio->RenderNames(), device) : std::nullopt;
    if (!index)
        return DSERR_NODRIVER;
    auto state = std::make_shared<DeviceState>();
    state->audio = audio;
    state->index = *index;
    *out = new DeviceObject(std::move(state));
    return DS_OK;
}

// Same steps as DirectSoundCreate, but the device is looked up in the capture list.
HRESULT DirectSoundCaptureCreate(const GUID* device, IDirectSoundCapture** out, IUnknown* outer) {
    if (!out || outer)
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    const auto audio = MachineAudio();
    const auto index = audio ? FindDevice(audio->CaptureNames(), device) : std::nullopt;
    if (!index)
        return DSERR_NODRIVER;
    auto state = std::make_shared<CaptureDeviceState>();
    state->audio = audio;
    state->index = *index;
    *out = MakeCaptureDevice(std::move(state));
    return DS_OK;
}

HRESULT DirectSoundCaptureEnumerate(LPDSENUMCALLBACK callback, void* context) {
    const auto audio = MachineAudio();
    static const std::vector<backend::SoundDeviceName> none;
    return Enumerate(audio ? audio->CaptureNames() : none, "Primary Sound Capture Driver", callback,
                     context);
}

} // namespace platform
