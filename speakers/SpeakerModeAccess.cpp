/*
 * Reads and writes the speaker mode, which is kept in both the driver's speaker node and
 * DirectSound. QuerySpeakerMode looks up the node's channels and geometry in kSpeakerModes and
 * asks DirectSound only when that fails. ApplySpeakerMode writes the node items for the mode's
 * row, then sets DirectSound's configuration. FindCodecPlaybackDevice picks a device by its
 * description, and ReadSpeakerMode wraps QuerySpeakerMode with a DirectSound object of its own.
 */
#include "speakers/SpeakerModeAccess.h"

#include "speakers/SpeakerModes.h"

namespace speakers {

using namespace platform;

HRESULT QuerySpeakerMode(driver::Operations& driver, IDirectSound* directSound, DWORD* mode) {
    std::uint32_t mask = 0, geometry = 0;
    if (driver.GetSpeakerNodeChannels(mask) && driver.GetSpeakerNodeGeometry(geometry)) {
        for (const SpeakerMode& m : kSpeakerModes) {
            // A row without a node geometry matches any geometry.
            if (m.nodeMask != mask ||
                (m.nodeGeometry && static_cast<std::uint32_t>(*m.nodeGeometry) != geometry))
                continue;
            // A match with a null output gives DSERR_INVALIDPARAM rather than the DirectSound
            // answer.
            if (!mode)
                return DSERR_INVALIDPARAM;
            *mode = m.directSound;
            return DS_OK;
        }
    }
    if (!directSound)
        return DSERR_UNINITIALIZED;
    return directSound->GetSpeakerConfig(mode);
}

HRESULT ApplySpeakerMode(driver::Operations& driver, const GUID* device, DWORD mode) {
    for (const SpeakerMode& m : kSpeakerModes) {
        // Rows match on the low byte only, and only the first match is written.
        if ((m.directSound & 0xFF) != (mode & 0xFF))
            continue;
        driver.SetSpeakerNodeChannels(m.nodeMask);
        if (m.nodeGeometry)
            driver.SetSpeakerNodeGeometry(static_cast<std::uint32_t>(*m.nodeGeometry));
        break;
    }
    IDirectSound* ds = nullptr;
    if (const HRESULT hr = DirectSoundCreate(device, &ds, nullptr); hr != DS_OK)
        return hr;
    // The configuration is taken by a device that has a positional buffer open.
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 11025;
    format.wBitsPerSample = 16;
    // Two 16-bit channels make 4 bytes a frame, and 11025 × 4 = 44100 bytes a second.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100;
    DSBUFFERDESC description;
    description.dwFlags = DSBCAPS_CTRL3D;
    description.dwBufferBytes = 1024;
    description.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    if (const HRESULT hr = ds->CreateSoundBuffer(&description, &buffer, nullptr); hr != DS_OK) {
        ds->Release();
        return hr;
    }
    // The configuration is set while the buffer is still open; both are released afterwards.
    const HRESULT hr = ds->SetSpeakerConfig(mode);
    buffer->Release();
    ds->Release();
    return hr;
}

} // namespace speakers

namespace speakers {

std::optional<platform::GUID> FindCodecPlaybackDevice(bool hdAudio, const char* place) {
    struct Search {
        bool hdAudio;
        const char* place;
        std::optional<GUID> found;
    } search{hdAudio, place, std::nullopt};
    DirectSoundEnumerate(
        [](const GUID* guid, const char* description, const char*, void* context) -> BOOL {
            auto& s = *static_cast<Search*>(context);
            const std::string_view d = description ? description : "";
            const bool maker = d.find("Corvane") != std::string_view::npos;
            // With HD audio, both the maker and the place must appear; otherwise either of the two
            // names will do.
            const bool match = s.hdAudio ? maker && d.find(s.place) != std::string_view::npos
                                         : maker || d.find("Ostrel") != std::string_view::npos;
            // Returning 1 goes on to the next device; returning 0 stops at the first match.
            if (!match || !guid)
                return 1;
            s.found = *guid;
            return 0;
        },
        &search);
    return search.found;
}

std::optional<DWORD> ReadSpeakerMode(driver::Operations& driver, const GUID* device) {
    IDirectSound* ds = nullptr;
    if (DirectSoundCreate(device, &ds, nullptr) != DS_OK || !ds)
        return std::nullopt;
    DWORD mode = 0;
    const HRESULT hr = QuerySpeakerMode(driver, ds, &mode);
    ds->Release();
    if (hr != DS_OK)
        return std::nullopt;
    return mode;
}

} // namespace speakers
