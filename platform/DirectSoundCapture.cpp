// The capture device object, its capture buffers and their position notifications.
#include "platform/DirectSoundObjects.h"
#include "platform/Sync.h"

#include <algorithm>

namespace platform::ds {
namespace {

// A capture buffer backed by a backend capture voice. Lock copies captured bytes into
// state_->staging for reading, and Unlock only ends the lock without writing anything back.
class CaptureBuffer final : public IDirectSoundCaptureBuffer, public Shell {
  public:
    explicit CaptureBuffer(std::shared_ptr<CaptureBufferState> state) : state_(std::move(state)) {}

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return DSERR_INVALIDPARAM;
        *out = nullptr;
        if (!Ready())
            return DSERR_UNINITIALIZED;
        // Notify is offered without any flag check, and no other interface is offered.
        if (iid == IID_IDirectSoundNotify)
            *out = MakeCaptureNotify(state_);
        return *out ? DS_OK : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // The capture and read cursors are both filled from the single CaptureCursor value.
    HRESULT GetCurrentPosition(DWORD* capture, DWORD* read) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!capture && !read)
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        const DWORD at = state_->voice->CaptureCursor();
        if (capture)
            *capture = at;
        if (read)
            *read = at;
        return DS_OK;
    }

    HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        return GetFormatBytes(state_->format, format, size, written);
    }

    // As with playback, looping is reported only while capturing.
    HRESULT GetStatus(DWORD* status) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!status)
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        const backend::CaptureBuffer& v = *state_->voice;
        *status = (v.Capturing() ? DSCBSTATUS_CAPTURING : 0) |
                  (v.Capturing() && v.Looping() ? DSCBSTATUS_LOOPING : 0);
        return DS_OK;
    }

    // Lock keeps the secondary buffer's split rules: first = min(bytes, size - offset), and a wrap
    // needs region2. There is no write-cursor flag, no lost check and no saved offset.
    HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2,
                 DWORD* bytes2, DWORD flags) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        if (!region1 || !bytes1 || (region2 && !bytes2))
            return DSERR_INVALIDPARAM;
        auto lock = Audio().Lock();
        const DWORD size = state_->voice->Size();
        if (flags & DSCBLOCK_ENTIREBUFFER)
            bytes = size;
        if (offset >= size || bytes == 0 || bytes > size)
            return DSERR_INVALIDPARAM;
        if (state_->locked)
            return DSERR_INVALIDCALL;
        const DWORD first = std::min(bytes, size - offset);
        if (first < bytes && !region2)
            return DSERR_INVALIDPARAM;
        state_->staging.resize(bytes);
        state_->voice->Read(offset, bytes, state_->staging.data());
        state_->locked = true;
        HandOutLockRegions(state_->staging, first, region1, bytes1, region2, bytes2);
        return DS_OK;
    }

    // Only region1 and the pending-lock flag are checked. The lengths and region2 are ignored,
    // because the staging copy is never written back to the voice.
    HRESULT Unlock(void* region1, DWORD, void*, DWORD) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        auto lock = Audio().Lock();
        if (!state_->locked || region1 != state_->staging.data())
            return DSERR_INVALIDPARAM;
        state_->locked = false;
        return DS_OK;
    }

    // Inputs are refreshed and the voice started in one lock hold, and Wake runs after the lock is
    // released.
    HRESULT Start(DWORD flags) override {
        if (!Ready())
            return DSERR_UNINITIALIZED;
        {
            auto lock = Audio().Lock();
            Audio().RefreshInputs();
            state_->voice->Start((flags & DSCBSTART_LOOPING) != 0);
        }
        Audio().Wake();
        return DS_OK;
    }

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

  private:
    bool Ready() const { return !Retired() && state_ && state_->Usable(); }
    backend::SoundSystem& Audio() const { return *state_->device->audio; }
    // A usable buffer is stopped and removed from its capture endpoint under the lock, and its
    // callbacks then fire outside the lock.
    void Retire() override {
        if (state_ && state_->Usable()) {
            backend::Callbacks stopped;
            {
                auto lock = Audio().Lock();
                stopped = state_->voice->Stop();
                Audio().Capture(state_->device->index).RemoveBuffer(state_->voice.get());
            }
            Fire(stopped);
        }
        state_.reset();
    }

    std::shared_ptr<CaptureBufferState> state_;
};

// Creates capture buffers on the capture endpoint at state_->index. It remembers each voice
// weakly, so that Retire can stop and remove whatever is still alive.
class CaptureDevice final : public IDirectSoundCapture, public Shell {
  public:
    explicit CaptureDevice(std::shared_ptr<CaptureDeviceState> state) : state_(std::move(state)) {}

    // No further interface is offered. Retired is the only thing that changes the result.
    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Retired() ? DSERR_UNINITIALIZED : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // Two descriptor sizes are accepted, and aggregation through outer is refused. A null or
    // unconvertible format is rejected before any backend work. If the backend cannot create the
    // voice, the result is DSERR_BADFORMAT.
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** out,
                                IUnknown* outer) override {
        if (Retired())
            return DSERR_UNINITIALIZED;
        if (!out || !desc || outer ||
            (desc->dwSize != kCaptureBufferDescSize && desc->dwSize != kCaptureBufferDesc1Size))
            return DSERR_INVALIDPARAM;
        *out = nullptr;
        backend::PcmFormat format;
        if (!desc->lpwfxFormat)
            return DSERR_INVALIDPARAM;
        if (!ToPcmFormat(desc->lpwfxFormat, format))
            return DSERR_BADFORMAT;
        auto buffer = std::make_shared<CaptureBufferState>();
        buffer->device = state_;
        buffer->format = CopyFormat(desc->lpwfxFormat);
        {
            auto lock = state_->audio->Lock();
            buffer->voice =
                state_->audio->Capture(state_->index).CreateBuffer(format, desc->dwBufferBytes);
            if (!buffer->voice)
                return DSERR_BADFORMAT;
            // The voice is recorded weakly, so this list never keeps a released buffer's voice
            // alive.
            voices_.push_back(buffer->voice);
        }
        *out = new CaptureBuffer(std::move(buffer));
        return DS_OK;
    }

  private:
    // Marks the device not alive, then stops and removes every voice that still exists, all in one
    // lock hold. The stop callbacks of all voices are gathered and fired once, after the lock is
    // released.
    void Retire() override {
        backend::Callbacks stopped;
        {
            auto lock = state_->audio->Lock();
            state_->alive = false;
            for (const auto& weak : voices_)
                if (auto v = weak.lock()) {
                    const backend::Callbacks c = v->Stop();
                    stopped.insert(stopped.end(), c.begin(), c.end());
                    state_->audio->Capture(state_->index).RemoveBuffer(v.get());
                }
        }
        Fire(stopped);
        state_.reset();
    }

    std::shared_ptr<CaptureDeviceState> state_;
    std::vector<std::weak_ptr<backend::CaptureBuffer>> voices_;
};

} // namespace

// Each call makes a new device wrapper with an empty voice list over the given state.
IDirectSoundCapture* MakeCaptureDevice(std::shared_ptr<CaptureDeviceState> device) {
    return new CaptureDevice(std::move(device));
}

} // namespace platform::ds
