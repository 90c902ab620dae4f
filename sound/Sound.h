#pragma once
// CSound: one wave held in one or more secondary buffers, so that several copies can play at
// once.
#include "platform/DirectSound.h"
#include "sound/WaveFile.h"

#include <memory>
#include <random>
#include <vector>

namespace sound {

class CSound {
  public:
    // Takes the buffers (one reference each) and the wave; fills the first buffer and rewinds
    // all of them.
    CSound(std::vector<platform::IDirectSoundBuffer*> buffers, platform::DWORD bufferSize,
           std::unique_ptr<CWaveFile> wave);
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    HRESULT FillBuffer(platform::IDirectSoundBuffer* buffer, bool repeat);
    // 1 when the buffer was not lost; 0 once restored (`restored` set).
    HRESULT RestoreLostBuffer(platform::IDirectSoundBuffer* buffer, bool* restored);
    platform::IDirectSoundBuffer* PickFreeBuffer();
    HRESULT Get3DBuffer(platform::DWORD index, platform::IDirectSound3DBuffer** out);
    HRESULT GetPropertySet(platform::DWORD index, platform::IKsPropertySet** out);
    HRESULT PlayBuffer(platform::DWORD priority, platform::DWORD flags, platform::DWORD* index);
    HRESULT StopAll();
    HRESULT Rewind();

    platform::DWORD Count() const { return static_cast<platform::DWORD>(buffers_.size()); }
    platform::IDirectSoundBuffer* Buffer(platform::DWORD index) const {
        return index < buffers_.size() ? buffers_[index] : nullptr;
    }

  private:
    HRESULT Query(platform::DWORD index, const platform::GUID& iid, void** out);

    std::vector<platform::IDirectSoundBuffer*> buffers_;
    platform::DWORD bufferSize_;
    std::unique_ptr<CWaveFile> wave_;
    std::minstd_rand random_;
};

} // namespace sound
