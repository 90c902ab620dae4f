// Position notifications of playback and capture buffers: one interface for both, set while
// the buffer is stopped.
#include "platform/DirectSoundObjects.h"
#include "platform/Sync.h"

namespace platform::ds {
namespace {

// These overloads let the template ask either kind of voice whether it is running, under one name.
bool Running(const backend::RenderBuffer& v) {
    return v.Playing();
}
bool Running(const backend::CaptureBuffer& v) {
    return v.Capturing();
}

template <typename State> class PositionNotify final : public IDirectSoundNotify, public Shell {
  public:
    explicit PositionNotify(std::shared_ptr<State> state) : state_(std::move(state)) {}
    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out)
            *out = nullptr;
        return Retired() ? DSERR_UNINITIALIZED : E_NOINTERFACE;
    }
    DWORD AddRef() override { return AddRefShell(); }
    DWORD Release() override { return ReleaseShell(); }

    // Every entry is checked before the list is replaced, so a bad entry returns with the old list
    // untouched. A count of 0 clears the list. For a 1000-byte voice, offsets 0 to 999 and
    // DSBPN_OFFSETSTOP are accepted, and 1000 is refused. Each notification keeps the raw Event
    // pointer and sets that event when fired.
    HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) override {
        if (Retired() || !state_ || !state_->Usable())
            return DSERR_UNINITIALIZED;
        if (count && !positions)
            return DSERR_INVALIDPARAM;
        auto lock = state_->device->audio->Lock();
        auto& v = *state_->voice;
        // Positions can be changed only while the voice is stopped.
        if (Running(v))
            return DSERR_INVALIDCALL;
        std::vector<backend::Notification> list;
        for (DWORD i = 0; i < count; ++i) {
            const DSBPOSITIONNOTIFY& p = positions[i];
            if (!p.hEventNotify || (p.dwOffset != DSBPN_OFFSETSTOP && p.dwOffset >= v.Size()))
                return DSERR_INVALIDPARAM;
            Event* event = p.hEventNotify;
            list.push_back({p.dwOffset, [event] { event->Set(); }});
        }
        v.notifications = std::move(list);
        return DS_OK;
    }

  private:
    // After this the null state_ makes every call answer DSERR_UNINITIALIZED.
    void Retire() override { state_.reset(); }
    std::shared_ptr<State> state_;
};

} // namespace

IDirectSoundNotify* MakeNotify(std::shared_ptr<BufferState> buffer) {
    return new PositionNotify<BufferState>(std::move(buffer));
}

IDirectSoundNotify* MakeCaptureNotify(std::shared_ptr<CaptureBufferState> buffer) {
    return new PositionNotify<CaptureBufferState>(std::move(buffer));
}

} // namespace platform::ds
