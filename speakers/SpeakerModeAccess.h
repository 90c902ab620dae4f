#pragma once
// Reading and applying the speaker mode where it lives twice: in the driver's speaker node
// and in DirectSound.
#include "driver/Operations.h"
#include "platform/DirectSound.h"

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
