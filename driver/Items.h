#pragma once
// The driver items by name. Each constant is looked up in the item table when the program is
// compiled, so a name and its set and number cannot drift apart, and a name the table lacks
// does not compile.
#include "driver/ItemTable.h"

#include <cstdint>
#include <string_view>

namespace driver {

struct ItemId {
    PropertySet set;
    std::uint32_t number;
    bool operator==(const ItemId&) const = default;
};

namespace item {

// The first item of the row named `name`.
consteval ItemId Named(std::string_view name) {
    for (const ItemRow& r : kItemTable)
        if (r.name == name)
            return {r.set, r.first};
    throw "no such item in the item table";
}

// An item number no row holds: requests for it fail unsent.
inline constexpr std::uint32_t kNoItem = 0xFFFFFFFF;

// Item `index` of the run that starts at `first`; past the run's end it names no item at all.
constexpr ItemId InRun(ItemId first, std::uint32_t index) {
    const ItemRow* row = FindItemRow(first.set, first.number);
    if (!row || index > row->last - first.number)
        return {first.set, kNoItem};
    return {first.set, first.number + index};
}

// EAX 2.0 listener.
inline constexpr ItemId kEaxNone = Named("EaxNone");
inline constexpr ItemId kEaxAllParameters = Named("EaxAllParameters");
inline constexpr ItemId kEaxRoom = Named("EaxRoom");
inline constexpr ItemId kEaxRoomHF = Named("EaxRoomHF");
inline constexpr ItemId kEaxRoomRolloffFactor = Named("EaxRoomRolloffFactor");
inline constexpr ItemId kEaxDecayTime = Named("EaxDecayTime");
inline constexpr ItemId kEaxDecayHFRatio = Named("EaxDecayHFRatio");
inline constexpr ItemId kEaxReflections = Named("EaxReflections");
inline constexpr ItemId kEaxReflectionsDelay = Named("EaxReflectionsDelay");
inline constexpr ItemId kEaxReverb = Named("EaxReverb");
inline constexpr ItemId kEaxReverbDelay = Named("EaxReverbDelay");
inline constexpr ItemId kEaxEnvironment = Named("EaxEnvironment");
inline constexpr ItemId kEaxEnvironmentSize = Named("EaxEnvironmentSize");
inline constexpr ItemId kEaxEnvironmentDiffusion = Named("EaxEnvironmentDiffusion");
inline constexpr ItemId kEaxAirAbsorptionHF = Named("EaxAirAbsorptionHF");
inline constexpr ItemId kEaxFlags = Named("EaxFlags");

// Sound effects and equalizer.
inline constexpr ItemId kVoiceCancel = Named("VoiceCancel");
inline constexpr ItemId kKaraokeKey = Named("KaraokeKey");
inline constexpr ItemId kEnvironmentEffect = Named("EnvironmentEffect");
inline constexpr ItemId kSoundEffectSwitch = Named("SoundEffectSwitch");
inline constexpr ItemId kEqualizerBlock = Named("EqualizerBlock");
// Equalizer value `n` (0..38); band gains are single values too (EqualizerBandGainItem).
constexpr ItemId EqualizerValue(std::uint32_t n) {
    return InRun(Named("EqualizerValue"), n);
}
// Band 0 is item 1, band k (1..9) item 4k.
constexpr ItemId EqualizerBandGainItem(std::uint32_t band) {
    return EqualizerValue(band == 0 ? 1 : 4 * band);
}

// S/PDIF output and power management.
inline constexpr ItemId kSpdifOutputMode = Named("SpdifOutputMode");
inline constexpr ItemId kPowerManagementOn = Named("PowerManagementOn");
inline constexpr ItemId kPowerDownWait = Named("PowerDownWait");
inline constexpr ItemId kExternalAmpPowerDown = Named("ExternalAmpPowerDown");
inline constexpr ItemId kPowerDownOnBatteryOnly = Named("PowerDownOnBatteryOnly");
inline constexpr ItemId kPowerLevel = Named("PowerLevel");
inline constexpr ItemId kAc97SpdifRate = Named("Ac97SpdifRate");

// Jacks, jack sensing and universal jacks.
// The driver's sense code of jack 0 line out, 1 line in, 2 mic in.
constexpr ItemId SenseCode(std::uint32_t jack) {
    return InRun(Named("SenseCode"), jack);
}
inline constexpr ItemId kUajAutoMode = Named("UajAutoMode");
// Connectors #1 and #2 of the universal audio jack are index 0 and 1.
constexpr ItemId UajDetect(std::uint32_t connector) {
    return InRun(Named("UajDetect"), connector);
}
constexpr ItemId UajConnectorFunction(std::uint32_t connector) {
    return InRun(Named("UajConnectorFunction"), connector);
}
constexpr ItemId ConnectorPlugged(std::uint32_t connector) {
    return InRun(Named("ConnectorPlugged"), connector);
}
constexpr ItemId UajConnectorOutput(std::uint32_t connector) {
    return InRun(Named("UajConnectorOutput"), connector);
}
inline constexpr ItemId kSenseStart = Named("SenseStart");
inline constexpr ItemId kSenseEnd = Named("SenseEnd");
inline constexpr ItemId kSenseSource = Named("SenseSource");
// Presence of jack 0 line out, 1 line in, 2 mic in.
constexpr ItemId JackPlugged(std::uint32_t jack) {
    return InRun(Named("JackPlugged"), jack);
}
inline constexpr ItemId kUajDetectionDone = Named("UajDetectionDone");
inline constexpr ItemId kUajSupport = Named("UajSupport");
inline constexpr ItemId kJackSenseSupport = Named("JackSenseSupport");
inline constexpr ItemId kJackSenseOption = Named("JackSenseOption");
inline constexpr ItemId kLineInAsOutput = Named("LineInAsOutput");
inline constexpr ItemId kMicInAsOutput = Named("MicInAsOutput");
inline constexpr ItemId kSenseRunMark = Named("SenseRunMark");
// Universal I/O jacks 0..2 (the line-out, line-in and mic-in positions).
constexpr ItemId UioType(std::uint32_t jack) {
    return InRun(Named("UioType"), jack);
}
constexpr ItemId UioCorrection(std::uint32_t jack) {
    return InRun(Named("UioCorrection"), jack);
}
inline constexpr ItemId kFrontMicPlugged = Named("FrontMicPlugged");

// Pin widgets: jack positions 0..15, and the eight pin complexes' configuration words.
inline constexpr std::uint32_t kPinPositions = 16;
constexpr ItemId PinOutputSwitch(std::uint32_t position) {
    return InRun(Named("PinOutputSwitch"), position);
}
constexpr ItemId PinFunctionRecord(std::uint32_t position) {
    return InRun(Named("PinFunctionRecord"), position);
}
// The configuration default word of pin complex `n` (0..7).
constexpr ItemId PinConfig(std::uint32_t n) {
    return InRun(Named("PinConfigDefault"), n);
}
inline constexpr std::uint32_t kPinConfigCount = 8;
inline constexpr ItemId kDolbyDigitalListed = Named("DolbyDigitalListed");

// The general set.
inline constexpr ItemId kCodecIdentity = Named("CodecIdentity");
inline constexpr ItemId kSpeakerChannelMask = Named("SpeakerChannelMask");
inline constexpr ItemId kSpdifInputRelock = Named("SpdifInputRelock");
inline constexpr ItemId kSpdifInputStatus = Named("SpdifInputStatus");
inline constexpr ItemId kSubsystem = Named("Subsystem");
inline constexpr ItemId kCenterSubwooferSwap = Named("CenterSubwooferSwap");
inline constexpr ItemId kMaxChannels = Named("MaxChannels");
inline constexpr ItemId kStereoGeometry = Named("StereoGeometry");
inline constexpr ItemId kAutoJackSwitching = Named("AutoJackSwitching");
inline constexpr ItemId kAc97SpdifPassThrough = Named("Ac97SpdifPassThrough");
inline constexpr ItemId kPcmOutputLevel = Named("PcmOutputLevel");
inline constexpr ItemId kUioMode = Named("UioMode");
inline constexpr ItemId kAc97ChannelCount = Named("Ac97ChannelCount");
inline constexpr ItemId kSenseMute = Named("SenseMute");

// Set I and set J, fixed.
inline constexpr ItemId kLoudnessLevel = Named("LoudnessLevel");
inline constexpr ItemId kLoudnessSwitch = Named("LoudnessSwitch");
inline constexpr ItemId kNewerDriverProbe = Named("NewerDriverProbe");
inline constexpr ItemId kHdChannelCount = Named("HdChannelCount");
inline constexpr ItemId kAudioWizardAllowed = Named("AudioWizardAllowed");
inline constexpr ItemId kOutputArrangement = Named("OutputArrangement");
inline constexpr ItemId kSpdifPageAllowed = Named("SpdifPageAllowed");
inline constexpr ItemId kAutoSpdifRateOffered = Named("AutoSpdifRateOffered");
inline constexpr ItemId kJackSensing = Named("JackSensing");
inline constexpr ItemId kPageSuppression = Named("PageSuppression");

// The other private sets.
inline constexpr ItemId kReverbSettings = Named("ReverbSettings");
inline constexpr ItemId kReverbOn = Named("ReverbOn");
inline constexpr ItemId kSpeakerNodeChannels = Named("SpeakerNodeChannels");
inline constexpr ItemId kSpeakerNodeGeometry = Named("SpeakerNodeGeometry");
inline constexpr ItemId kNoiseSuppression = Named("NoiseSuppression");
inline constexpr ItemId kBeamForming = Named("BeamForming");
inline constexpr ItemId kEchoCancellation = Named("EchoCancellation");
inline constexpr ItemId kDolbyDigitalOutput = Named("DolbyDigitalOutput");
inline constexpr ItemId kHdSpdifPassThrough = Named("HdSpdifPassThrough");
inline constexpr ItemId kSpdifRatesOffered = Named("SpdifRatesOffered");
inline constexpr ItemId kSpdifRate = Named("SpdifRate");
inline constexpr ItemId kAutoSpdifRate = Named("AutoSpdifRate");
// Light-band values 0..9 and settings 0..2.
constexpr ItemId LightBand(std::uint32_t band) {
    return InRun(Named("LightBand"), band);
}
constexpr ItemId LightBandSetting(std::uint32_t n) {
    return InRun(Named("LightBandSetting"), n);
}
inline constexpr ItemId kDriverBuild = Named("DriverBuild");
// Driver texts 1 and 2.
constexpr ItemId DriverText(std::uint32_t n) {
    return n == 0 ? ItemId{PropertySet::R, kNoItem} : InRun(Named("DriverText"), n - 1);
}

// The runs' numbering, checked where it is declared.
static_assert(EqualizerBandGainItem(0).number == 1 && EqualizerBandGainItem(9).number == 36);
static_assert(PinFunctionRecord(0).number == 16 && PinFunctionRecord(15).number == 31);
static_assert(PinConfig(7).number == 39 && PinConfig(kPinConfigCount).number == kNoItem);
static_assert(UioType(2).number == 31 && UioType(3).number == kNoItem);
static_assert(LightBandSetting(0).number == 11 && DriverText(2).number == 2);

} // namespace item
} // namespace driver
