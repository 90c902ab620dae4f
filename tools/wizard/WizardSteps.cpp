/*
 * Turns the codec's channel count into the speaker modes the wizard lists, lists each mode's
 * speakers with their channel bits, and reads and writes the speaker mode in force.
 * SpeakerSetup::Open must succeed first. It finds the device and settles namedOutput_, which Apply
 * later uses to pick the playback device. CurrentMode and Apply both work through the driver's
 * operations, and Apply also through the DirectSound device it finds by name.
 */
#include "tools/wizard/WizardSteps.h"

#include "boards/BoardTraits.h"
#include "platform/DirectSound.h"
#include "platform/Paths.h"
#include "sound/SoundDevices.h"
#include "speakers/SpeakerModeAccess.h"

#include <optional>

namespace wizard {
namespace {

using speakers::kSpeakerModes;

// Channel bits of the individual speakers, for example Left Side is 0x200; SpeakersOf pairs them
// with names and the wizard plays each speaker by its bit.
constexpr platform::DWORD kLeftFront = 0x1, kRightFront = 0x2, kCentre = 0x4, kSubwoofer = 0x8,
                          kLeftBack = 0x10, kRightBack = 0x20, kLeftSide = 0x200,
                          kRightSide = 0x400;

// The speaker page's eight-channel setter ends with every channel of its mask open.
constexpr std::int32_t kEightChannelClosingMask = 255;

} // namespace

// Modes are added by threshold. 6 channels gives Headphone, 2CH, 4CH and 6CH. 7 gives the same
// four, because 8CH needs exactly 8. Anything below 4 gives only the first two.
std::vector<ModeChoice> OfferedModes(int channels) {
    std::vector<ModeChoice> out{{"Headphone", kSpeakerModes[0]}, {"2CH Speaker", kSpeakerModes[1]}};
    if (channels > 3)
        out.push_back({"4CH Speaker", kSpeakerModes[2]});
    if (channels > 5)
        out.push_back({"6CH Speaker", kSpeakerModes[3]});
    if (channels == 8)
        out.push_back({"8CH Speaker", kSpeakerModes[4]});
    return out;
}

// Headphone geometry wins over the channel count. Otherwise speakers are added in pairs by count,
// so a 6-channel mode is tested right front, left front, left back, right back, centre, then
// subwoofer.
std::vector<Speaker> SpeakersOf(const speakers::SpeakerMode& mode) {
    if (mode.geometry == speakers::kHeadphoneGeometry)
        return {{kRightFront, "Right Headphone"}, {kLeftFront, "Left Headphone"}};
    std::vector<Speaker> out{{kRightFront, "Right Front"}, {kLeftFront, "Left Front"}};
    if (mode.channels >= 4)
        out.insert(out.end(), {{kLeftBack, "Left Back"}, {kRightBack, "Right Back"}});
    if (mode.channels >= 6)
        out.insert(out.end(), {{kCentre, "Center"}, {kSubwoofer, "Subwoofer"}});
    if (mode.channels >= 8)
        out.insert(out.end(), {{kRightSide, "Right Side"}, {kLeftSide, "Left Side"}});
    return out;
}

// The first choice with a matching code wins; -1 when no choice carries the code.
int IndexOfMode(const std::vector<ModeChoice>& choices, platform::DWORD directSound) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].mode.directSound == directSound)
            return static_cast<int>(i);
    return -1;
}

// Fails only when no device is discovered. The ini overrides are applied after gathering and
// before the identity is copied, so the board traits are computed from the overridden values.
bool SpeakerSetup::Open() {
    if (!driver_.identity.DiscoverDevice())
        return false;
    driver_.identity.GatherIdentity();
    // The board as the control panel sees it, the settings file's override included.
    driver_.identity.ApplyIniIdentityOverrides(platform::GetWindowsDirectory() + "\\ossndmgr.ini");
    const boards::BoardIdentity identity{
        {driver_.identity.SubsystemVendorId(),
         driver_.identity.SubsystemId(),
         {driver_.identity.ControllerVendorId(), driver_.identity.ControllerDeviceId()}},
        driver_.identity.CodecModel()};
    namedOutput_ = boards::ComputeBoardTraits(identity).playbackDevicesNamedOutput;
    return true;
}

// Starts at 6 so that a failed query returns 6, whatever GetMaxChannels may have written.
int SpeakerSetup::OutputChannels() {
    std::int32_t channels = 6;
    return driver_.ops.GetMaxChannels(channels) ? channels : 6;
}

// The creation result is not checked. The pointer is passed to the query as it stands, and it is
// released only when non-null. Any status other than DS_OK reports 0.
platform::DWORD SpeakerSetup::CurrentMode() {
    platform::IDirectSound* directSound = nullptr;
    platform::DirectSoundCreate(nullptr, &directSound, nullptr);
    platform::DWORD mode = 0;
    if (speakers::QuerySpeakerMode(driver_.ops, directSound, &mode) != platform::DS_OK)
        mode = 0;
    if (directSound)
        directSound->Release();
    return mode;
}

// The target is the first enumerated entry with a GUID whose description matches. On HD audio it
// must contain Corvane and also "output" or "rear", chosen by namedOutput_. Otherwise Corvane or
// Ostrel is enough. With no match, a null GUID goes to ApplySpeakerMode. The driver writes below
// happen whatever DirectSound returned, and only that result is reported.
bool SpeakerSetup::Apply(const speakers::SpeakerMode& mode) {
    // The codec's playback device, found as the speaker page finds it.
    const char* second = namedOutput_ ? "output" : "rear";
    std::optional<platform::GUID> device;
    for (const sound::SoundDeviceEntry& e : sound::ListSoundDevices(platform::DirectSoundEnumerate))
        if (e.hasGuid && (HdAudio() ? sound::DescriptionHas(e.description, "Corvane") &&
                                          sound::DescriptionHas(e.description, second)
                                    : sound::DescriptionHas(e.description, "Corvane") ||
                                          sound::DescriptionHas(e.description, "Ostrel"))) {
            device = e.guid;
            break;
        }
    const platform::HRESULT result =
        speakers::ApplySpeakerMode(driver_.ops, device ? &*device : nullptr, mode.directSound);
    driver_.ops.SetSpeakerChannelMask(static_cast<std::int32_t>(mode.channelMask));
    driver_.ops.SetStereoGeometry(mode.geometry);
    if (HdAudio())
        driver_.ops.SetHdChannelCount(mode.channels);
    // Runs after the geometry and channel count are set, so an 8-channel mode ends with the mask
    // at 255 rather than its own mask.
    if (mode.channels == 8)
        driver_.ops.SetSpeakerChannelMask(kEightChannelClosingMask);
    return result == platform::DS_OK;
}

} // namespace wizard
