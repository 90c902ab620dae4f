#pragma once
// Reading and applying the speaker mode where it lives twice: in the driver's speaker node
// and in DirectSound.
#include "driver/Operations.h"
#include "platform/DirectSound.h"

#include <optional>

namespace speakers {

// The mode the speaker node holds; when either node item cannot be read or holds no mode,
// what `directSound` reports.
platform::HRESULT QuerySpeakerMode(driver::Operations& driver, platform::IDirectSound* directSound,
                                   platform::DWORD* mode);

// Writes the mode's speaker-node items, then sets it on a DirectSound object of `device` (null:
// the default device) that has a positional buffer. The DirectSound result.
platform::HRESULT ApplySpeakerMode(driver::Operations& driver, const platform::GUID* device,
                                   platform::DWORD mode);

} // namespace speakers

namespace speakers {

// The codec's playback device for the speaker page: the first device (in the system's order)
// whose description names the maker and, with the HD-audio driver, `place` ("rear" or "front").
// Nothing when none does (the default device is used then).
std::optional<platform::GUID> FindCodecPlaybackDevice(bool hdAudio, const char* place);

// The mode as the page reads it: a DirectSound object on `device` answers (the speaker node
// first). Nothing when DirectSound cannot be created or does not answer.
std::optional<platform::DWORD> ReadSpeakerMode(driver::Operations& driver,
                                               const platform::GUID* device);

} // namespace speakers
