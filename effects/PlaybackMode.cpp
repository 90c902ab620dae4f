/*
 * Reads the current playback mode from the driver and DirectSound's speaker configuration, and
 * applies a mode by writing that mode's row from kPlaybackButtons. ReadMode records whether Dolby
 * Digital output could be read, and Apply touches that output only if it could, so ReadMode must
 * run before Apply.
 */
#include "effects/PlaybackMode.h"

#include "speakers/SpeakerModeAccess.h"

namespace effects {

// Falls back to the first row when no row has the mode.
const PlaybackButtonRow& RowOf(PlaybackMode mode) {
    for (const PlaybackButtonRow& row : kPlaybackButtons)
        if (row.mode == mode)
            return row;
    return kPlaybackButtons[0];
}

// An active Dolby Digital output wins over the speaker configuration, and a configuration that is
// neither headphone nor stereo gives no mode. subMode decides only when DirectSound cannot be
// created: -1 means headphone, any other value speaker.
std::optional<PlaybackMode> PlaybackModes::ReadMode(const platform::GUID* device) {
    std::int32_t mask = 3, subMode = 20;
    driver_.GetSpeakerChannelMask(mask);
    driver_.GetStereoGeometry(subMode);
    std::uint16_t ac3 = 0;
    platform::IDirectSound* sound = nullptr;
    if (platform::DirectSoundCreate(device, &sound, nullptr) == platform::DS_OK) {
        platform::DWORD speakerMode = 0;
        speakers::QuerySpeakerMode(driver_, sound, &speakerMode);
        sound->Release();
        if (driver_.GetDolbyDigitalOutput(ac3))
            ac3Supported_ = true;
        if (ac3 != 0)
            return PlaybackMode::Ac3;
        if ((speakerMode & 0xFF) == platform::DSSPEAKER_HEADPHONE)
            return PlaybackMode::Headphone;
        if ((speakerMode & 0xFF) == platform::DSSPEAKER_STEREO)
            return PlaybackMode::Speaker;
        return std::nullopt;
    }
    if (driver_.GetDolbyDigitalOutput(ac3)) {
        ac3Supported_ = true;
        return ac3 != 0 ? std::optional(PlaybackMode::Ac3) : std::nullopt;
    }
    return subMode == -1 ? PlaybackMode::Headphone : PlaybackMode::Speaker;
}

// dolbyListed only gates switching Dolby Digital on. Every other mode switches it off whenever
// ReadMode found it readable.
void PlaybackModes::Apply(PlaybackMode mode, const platform::GUID* device, bool dolbyListed) {
    const PlaybackButtonRow& row = RowOf(mode);
    speakers::ApplySpeakerMode(driver_, device, row.speakerMode);
    driver_.SetSpeakerChannelMask(row.channelMask);
    driver_.SetStereoGeometry(row.subMode);
    if (!ac3Supported_)
        return;
    if (mode != PlaybackMode::Ac3)
        driver_.SetDolbyDigitalOutput(0);
    else if (dolbyListed)
        driver_.SetDolbyDigitalOutput(1);
}

} // namespace effects
