/*
 * Carries out the speaker-mode writes for the setters. SpeakerModeWriter holds the driver, the
 * mixer and the DirectSound device, and each family setter is a fixed order of its calls.
 * WriteGenericMode and WriteNeridMode return the shared jacks as the hardware took them, which may
 * differ from what the mode asked for.
 */
#include "speakers/SpeakerModeWriter.h"

#include "speakers/SpeakerModeAccess.h"

namespace speakers {

using namespace platform;

HRESULT SpeakerModeWriter::Apply(std::uint32_t mode) {
    // Each call replaces the last status, failures included.
    lastStatus_ = ApplySpeakerMode(driver_, Device(), mode);
    return lastStatus_;
}

HRESULT SpeakerModeWriter::SetDirectSoundOnly(std::uint32_t mode) {
    IDirectSound* ds = nullptr;
    if (const HRESULT hr = DirectSoundCreate(Device(), &ds, nullptr); hr != DS_OK || !ds)
        return hr;
    const HRESULT hr = ds->SetSpeakerConfig(mode);
    ds->Release();
    return hr;
}

void SpeakerModeWriter::WriteChannelItems(std::int32_t mask, std::int32_t geometry) {
    driver_.SetSpeakerChannelMask(mask);
    driver_.SetStereoGeometry(geometry);
}

bool SpeakerModeWriter::WriteJackSwitch(const mixer::MixerControlRecord& sw, bool output) {
    // A switch counts as taken only when it exists and the mixer's SetValue returns 1.
    return !mixer::IsAbsent(sw) && mixer_.SetValue(sw, output ? 1 : 0) == 1;
}

std::optional<bool> SpeakerModeWriter::ReadJackSwitch(const mixer::MixerControlRecord& sw) {
    DWORD value = 0;
    // An absent switch or a failed read gives nothing, not false.
    if (mixer::IsAbsent(sw) || mixer_.GetValue(sw, value) != 1)
        return std::nullopt;
    return value != 0;
}

SharedJacks SharedJacksOfMode(const SpeakerMode& mode) {
    // Example: 2 channels leave both jacks as inputs; 4 make only line in an output; 6 or 8 make
    // both outputs.
    return {mode.channels >= 4, mode.channels >= 6};
}

namespace {

// Both switches written either way; a switch the mixer refused stays an input.
SharedJacks WriteSwitchesBothWays(SpeakerModeWriter& writer, SharedJacks wanted) {
    const mixer::MixerRecords& r = writer.Mixer().Records();
    const bool line = writer.WriteJackSwitch(r.SurroundJackSwitch, wanted.lineInOutput);
    const bool mic = writer.WriteJackSwitch(r.CenterLfeJackSwitch, wanted.micInOutput);
    // A jack counts as an output only when it was asked for and taken; a refused switch reports an
    // input.
    return {line && wanted.lineInOutput, mic && wanted.micInOutput};
}

} // namespace

SharedJacks WriteGenericMode(SpeakerModeWriter& writer, const SpeakerMode& mode) {
    // The mode is set twice: first with the node items, and last in DirectSound alone, after the
    // switches and with the closing mask.
    writer.Apply(mode.directSound);
    writer.WriteChannelItems(static_cast<std::int32_t>(mode.channelMask), mode.geometry);
    const SharedJacks jacks = WriteSwitchesBothWays(writer, SharedJacksOfMode(mode));
    writer.SetDirectSoundOnly(mode.directSound);
    writer.WriteChannelItems(ClosingChannelMask(mode), mode.geometry);
    return jacks;
}

SharedJacks NeridSharedJacks(const SpeakerMode& mode, const NeridPanel& panel) {
    // Shared jacks serve as outputs only on a non-zero panel type without the bracket.
    const bool shared = panel.backPanelType != 0 && !panel.bracket;
    switch (mode.channels) {
    case 4:
        return {shared, false};
    case 6:
        return {shared, shared};
    case 8: {
        // Eight channels use both jacks unless the panel is type 3 or has the bracket: type 0 with
        // no bracket gives both.
        const bool eight = panel.backPanelType != 3 && !panel.bracket;
        return {eight, eight};
    }
    default:
        // Two channels and headphones use neither jack.
        return {};
    }
}

SharedJacks WriteNeridMode(SpeakerModeWriter& writer, const SpeakerMode& mode,
                           const NeridPanel& panel) {
    writer.Apply(mode.directSound);
    // The Nerid driver keeps 1599 for eight channels; it has no closing mask of its own.
    writer.WriteChannelItems(static_cast<std::int32_t>(mode.channelMask), mode.geometry);
    // Nerid also writes the AC'97 channel count, here the mode's own channel count.
    writer.Driver().SetAc97ChannelCount(static_cast<std::uint16_t>(mode.channels));
    const SharedJacks wanted = NeridSharedJacks(mode, panel);
    // Other codecs use the mixer switches.
    if (!panel.universalJackCodec)
        return WriteSwitchesBothWays(writer, wanted);
    // The universal-jack codec switches its jacks by their types; its own page owns them while
    // the universal-jack mode is on.
    if (writer.Driver().UajAutoModeOn())
        return {};
    constexpr std::uint16_t kLineIn = 0, kMic = 1, kOutput = 2, kCenterLfeOutput = 5;
    // Jack 2 (line) and jack 3 (mic) count as taken only when SetUioType returns 1.
    const bool line = writer.Driver().SetUioType(2, wanted.lineInOutput ? kOutput : kLineIn) == 1;
    const bool mic =
        writer.Driver().SetUioType(3, wanted.micInOutput ? kCenterLfeOutput : kMic) == 1;
    return {line && wanted.lineInOutput, mic && wanted.micInOutput};
}

void WritePelorMode(SpeakerModeWriter& writer, const SpeakerMode& mode) {
    // Pelor writes no switches and no closing step.
    writer.Apply(mode.directSound);
    writer.WriteChannelItems(static_cast<std::int32_t>(mode.channelMask), mode.geometry);
}

} // namespace speakers
