/*
 * Owns one DirectSound object and builds sounds on it. OpenDevice chooses a device by its
 * description the first time it runs, creates the object, and sets the cooperative level and the
 * primary format. GetListener and CreateSound both need that object and return CO_E_NOTINITIALIZED
 * without it. CreateSound reads a wave into one buffer, duplicates that buffer, and hands every
 * buffer to a new CSound.
 */
#include "sound/SoundManager.h"

#include <cstring>
#include <new>

namespace sound {

using namespace platform;

namespace {

// Carries the matching mode into the enumeration callback and the chosen GUID back out.
struct Choice {
    bool alternateGeneralSet;
    GUID found{};
    bool any = false;
};

BOOL ChooseDevice(const GUID* guid, const char* description, const char*, void* context) {
    auto* c = static_cast<Choice*>(context);
    const std::string d = description ? description : "";
    const auto has = [&d](const char* word) { return d.find(word) != std::string::npos; };
    // With the alternate set, the description must contain the first word and "rear". Otherwise
    // either of the two words is enough.
    const bool match =
        c->alternateGeneralSet ? has("Corvane") && has("rear") : has("Corvane") || has("Ostrel");
    // The last matching device wins.
    if (match && guid) {
        c->found = *guid;
        c->any = true;
    }
    // Returning 1 lets every device be checked.
    return 1;
}

} // namespace

CSoundManager::~CSoundManager() {
    if (directSound_)
        directSound_->Release();
}

HRESULT CSoundManager::OpenDevice(HWND window, DWORD cooperativeLevel, DWORD channels, DWORD rate,
                                  DWORD bits) {
    // Opening again releases the earlier DirectSound object first.
    if (directSound_)
        directSound_->Release();
    directSound_ = nullptr;
    // The search runs only while no device has been chosen, so a match is kept across reopens.
    // Without a match device_ stays null, DirectSoundCreate uses the default device, and the next
    // open searches again.
    if (deviceId_ == GUID_NULL) {
        Choice choice{alternateGeneralSet_};
        DirectSoundEnumerate(ChooseDevice, &choice);
        if (choice.any) {
            deviceId_ = choice.found;
            device_ = &deviceId_;
        }
    }
    if (FAILED(DirectSoundCreate(device_, &directSound_, nullptr)))
        return kCallFailed;
    if (FAILED(directSound_->SetCooperativeLevel(window, cooperativeLevel)))
        return kCallFailed;
    // The outcome of setting the format does not affect OpenDevice's result.
    SetPrimaryFormat(channels, rate, bits);
    return S_OK;
}

HRESULT CSoundManager::SetPrimaryFormat(DWORD channels, DWORD rate, DWORD bits) {
    if (!directSound_)
        return CO_E_NOTINITIALIZED;
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    if (FAILED(directSound_->CreateSoundBuffer(&desc, &primary, nullptr)))
        return kCallFailed;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = static_cast<WORD>(bits);
    // Example: 2 channels of 16 bits give 4-byte blocks, which at 44100 Hz is 176400 bytes per
    // second.
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * rate;
    const HRESULT hr = primary->SetFormat(&format);
    primary->Release();
    return FAILED(hr) ? kCallFailed : S_OK;
}

// On success the caller owns one reference to *listener. The primary buffer's own reference is
// dropped either way.
HRESULT CSoundManager::GetListener(IDirectSound3DListener** listener) {
    if (!listener)
        return E_INVALIDARG;
    if (!directSound_)
        return CO_E_NOTINITIALIZED;
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    IDirectSoundBuffer* primary = nullptr;
    if (FAILED(directSound_->CreateSoundBuffer(&desc, &primary, nullptr)))
        return kCallFailed;
    const HRESULT hr =
        primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(listener));
    primary->Release();
    return FAILED(hr) ? kCallFailed : S_OK;
}

// On any failure, fail releases every buffer made so far. On success the buffers and the wave
// belong to the new CSound, and the caller owns *sound.
HRESULT CSoundManager::CreateSound(CSound** sound, const char* fileName, DWORD flags,
                                   const GUID& algorithm3D, DWORD count) {
    if (!directSound_)
        return CO_E_NOTINITIALIZED;
    if (!fileName || !sound || count == 0)
        return E_INVALIDARG;
    std::vector<IDirectSoundBuffer*> buffers;
    std::unique_ptr<CWaveFile> wave;
    try {
        buffers.assign(count, nullptr);
        wave = std::make_unique<CWaveFile>();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    const auto fail = [&buffers](HRESULT hr) {
        for (IDirectSoundBuffer* b : buffers)
            if (b)
                b->Release();
        return hr;
    };
    wave->OpenForRead(fileName);
    // Every failure path of OpenForRead leaves DataSize at 0, so this one test covers an
    // unopenable or unparsable file.
    if (wave->DataSize() == 0)
        return fail(E_FAIL);
    DSBUFFERDESC desc;
    desc.dwFlags = flags;
    // The buffer is sized to the whole data chunk, already limited to what the file holds, so one
    // fill holds the entire sound.
    desc.dwBufferBytes = wave->DataSize();
    desc.lpwfxFormat = wave->Format();
    desc.guid3DAlgorithm = algorithm3D;
    HRESULT hr = directSound_->CreateSoundBuffer(&desc, &buffers[0], nullptr);
    if (FAILED(hr))
        return fail(hr);
    // DS_NO_VIRTUALIZATION is a success code meaning another 3D algorithm was substituted. It is
    // passed on to the caller as the final result.
    const HRESULT result = hr == DS_NO_VIRTUALIZATION ? DS_NO_VIRTUALIZATION : S_OK;
    // Duplicates share the first buffer's memory, which is why CSound fills only buffers_[0].
    for (DWORD i = 1; i < count; ++i)
        if (FAILED(hr = directSound_->DuplicateSoundBuffer(buffers[0], &buffers[i])))
            return fail(hr);
    try {
        *sound = new CSound(std::move(buffers), desc.dwBufferBytes, std::move(wave));
    } catch (const std::bad_alloc&) {
        return fail(E_OUTOFMEMORY);
    }
    return result;
}

} // namespace sound
