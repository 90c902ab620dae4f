/*
 * Keeps one wave in several DirectSound buffers so that copies of it can overlap. The constructor
 * fills only the first buffer, reading from the start of the wave, and then rewinds every buffer.
 * PlayBuffer asks PickFreeBuffer for an idle buffer. If that buffer's memory was lost, it refills
 * the buffer from the wave and rewinds all of them before playing. Each fill calls SeekToData and
 * then ReadData on the shared CWaveFile, so a fill always starts at the first data byte.
 */
#include "sound/Sound.h"

#include "platform/Sync.h"

#include <cstring>

namespace sound {

using namespace platform;

// Only buffers_[0] is written, with no looping. Buffers duplicated from it through DirectSound
// share its memory, so they play the same bytes.
CSound::CSound(std::vector<IDirectSoundBuffer*> buffers, DWORD bufferSize,
               std::unique_ptr<CWaveFile> wave)
    : buffers_(std::move(buffers)), bufferSize_(bufferSize), wave_(std::move(wave)) {
    if (!buffers_.empty())
        FillBuffer(buffers_[0], false);
    for (IDirectSoundBuffer* b : buffers_)
        if (b)
            b->SetCurrentPosition(0);
}

CSound::~CSound() {
    for (IDirectSoundBuffer* b : buffers_)
        if (b)
            b->Release();
}

// `restored` is cleared before the status check, so any caller that passed a valid buffer sees
// false on every exit except a completed restore.
HRESULT CSound::RestoreLostBuffer(IDirectSoundBuffer* buffer, bool* restored) {
    if (!buffer)
        return CO_E_NOTINITIALIZED;
    if (restored)
        *restored = false;
    DWORD status = 0;
    if (FAILED(buffer->GetStatus(&status)))
        return kCallFailed;
    if (!(status & DSBSTATUS_BUFFERLOST))
        return 1;
    HRESULT hr;
    // The loop repeats until Restore returns something other than DSERR_BUFFERLOST. An attempt
    // that still reports the buffer lost waits 10 ms first.
    do {
        if (buffer->Restore() == DSERR_BUFFERLOST)
            Sleep(10);
        hr = buffer->Restore();
    } while (hr == DSERR_BUFFERLOST); // the device gives the memory back when it can
    if (FAILED(hr))
        return hr;
    if (restored)
        *restored = true;
    return S_OK;
}

// Locks bufferSize_ bytes from offset 0 and copies the data chunk into them from its start. With
// `repeat` set and at least one byte read, it seeks back and reads again until the region is full
// or a read brings nothing. Example: a 1000-byte region and 300 data bytes read 300, 600, 900 and
// then 100 more. Without `repeat` the result is 300 data bytes and 700 bytes of silence.
HRESULT CSound::FillBuffer(IDirectSoundBuffer* buffer, bool repeat) {
    if (!buffer || !wave_)
        return CO_E_NOTINITIALIZED;
    RestoreLostBuffer(buffer, nullptr);
    void* region = nullptr;
    DWORD size = 0;
    if (FAILED(buffer->Lock(0, bufferSize_, &region, &size, nullptr, nullptr, 0)))
        return kCallFailed;
    auto* bytes = static_cast<std::uint8_t*>(region);
    // 8-bit PCM samples are unsigned, with their midpoint at 128. Other depths, or a missing
    // format, use 0.
    const std::uint8_t silence = wave_->Format() && wave_->Format()->wBitsPerSample == 8 ? 128 : 0;
    DWORD filled = 0;
    HRESULT hr = wave_->SeekToData();
    if (SUCCEEDED(hr))
        hr = wave_->ReadData(bytes, size, &filled);
    if (SUCCEEDED(hr) && repeat && filled) {
        while (filled < size) {
            DWORD more = 0;
            if (FAILED(wave_->SeekToData()) ||
                FAILED(wave_->ReadData(bytes + filled, size - filled, &more)) || more == 0)
                break;
            filled += more;
        }
    }
    // ReadData never returns more than it was asked for, so `filled` stays at or below `size` and
    // this count cannot wrap.
    std::memset(bytes + filled, silence, size - filled);
    buffer->Unlock(region, size, nullptr, 0);
    // Only the first seek and read decide the result. A failure during the repeat loop just ends
    // the loop early.
    return FAILED(hr) ? kCallFailed : S_OK;
}

// Returns the first buffer whose status reads as not playing.
IDirectSoundBuffer* CSound::PickFreeBuffer() {
    if (buffers_.empty())
        return nullptr;
    for (IDirectSoundBuffer* b : buffers_) {
        DWORD status = 0;
        if (b && SUCCEEDED(b->GetStatus(&status)) && !(status & DSBSTATUS_PLAYING))
            return b;
    }
    // Every buffer is busy or unreadable, so a buffer is taken at random. Example: with 3 buffers
    // this is random_() % 3. random_ is default-seeded, so the sequence of picks is the same in
    // each run.
    return buffers_[random_() % buffers_.size()];
}

HRESULT CSound::Query(DWORD index, const GUID& iid, void** out) {
    if (buffers_.empty())
        return CO_E_NOTINITIALIZED;
    if (index >= buffers_.size() || !out)
        return E_INVALIDARG;
    return buffers_[index]->QueryInterface(iid, out);
}

HRESULT CSound::Get3DBuffer(DWORD index, IDirectSound3DBuffer** out) {
    return Query(index, IID_IDirectSound3DBuffer, reinterpret_cast<void**>(out));
}

HRESULT CSound::GetPropertySet(DWORD index, IKsPropertySet** out) {
    return Query(index, IID_IKsPropertySet, reinterpret_cast<void**>(out));
}

// *index is found by comparing pointers and is left untouched when no buffer is found.
HRESULT CSound::PlayBuffer(DWORD priority, DWORD flags, DWORD* index) {
    IDirectSoundBuffer* buffer = PickFreeBuffer();
    if (!buffer)
        return kCallFailed;
    if (index)
        for (DWORD i = 0; i < buffers_.size(); ++i)
            if (buffers_[i] == buffer)
                *index = i;
    bool restored = false;
    if (FAILED(RestoreLostBuffer(buffer, &restored)))
        return kCallFailed;
    // Restored memory no longer holds the sound, so the wave is written again. Rewind then moves
    // every buffer to 0, not only this one.
    if (restored) {
        FillBuffer(buffer, false);
        Rewind();
    }
    return buffer->Play(0, priority, flags);
}

HRESULT CSound::StopAll() {
    // The codes are ORed together, so the combined result counts as FAILED when any single Stop
    // failed.
    HRESULT hr = S_OK;
    for (IDirectSoundBuffer* b : buffers_)
        if (b)
            hr |= b->Stop();
    return hr;
}

HRESULT CSound::Rewind() {
    HRESULT hr = S_OK;
    for (IDirectSoundBuffer* b : buffers_)
        if (b)
            hr |= b->SetCurrentPosition(0);
    return hr;
}

} // namespace sound
