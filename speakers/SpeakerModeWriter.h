#pragma once
// Writes a speaker mode to the three places that must agree: DirectSound with the driver's speaker
// node, the driver's general channel items, and the shared-jack switches of the AC'97 mixer.
// The family setters (AC'97, Nerid, Pelor) are written here as the order of their writes; the
// page shows what they report.
#include "driver/Operations.h"
#include "mixer/MixerAccess.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerModes.h"

#include <optional>

namespace speakers {

class SpeakerModeWriter {
  public:
    SpeakerModeWriter(driver::Operations& driver, mixer::MixerAccess& mixer)
        : driver_(driver), mixer_(mixer) {}

    // The DirectSound device modes go to (nothing: the default device).
    void SetDevice(std::optional<platform::GUID> device) { device_ = device; }
    const platform::GUID* Device() const { return device_ ? &*device_ : nullptr; }

    // The speaker-node items, then DirectSound's configuration; the DirectSound result, kept as
    // the last status.
    platform::HRESULT Apply(std::uint32_t mode);
    platform::HRESULT LastStatus() const { return lastStatus_; }
    // DirectSound's configuration alone (the closing step of a mode change).
    platform::HRESULT SetDirectSoundOnly(std::uint32_t mode);
    // General items 1 (channel mask) and 8 (geometry).
    void WriteChannelItems(std::int32_t mask, std::int32_t geometry);

    // A shared-jack switch of the mixer ("Rear": line in as the rear output, "Center": mic in as
    // the centre/subwoofer output), on every mixer until one takes it. True when taken.
    bool WriteJackSwitch(const mixer::MixerControlRecord& sw, bool output);
    // The switch as the mixer has it; nothing when it cannot be read.
    std::optional<bool> ReadJackSwitch(const mixer::MixerControlRecord& sw);

    driver::Operations& Driver() { return driver_; }
    mixer::MixerAccess& Mixer() { return mixer_; }

  private:
    driver::Operations& driver_;
    mixer::MixerAccess& mixer_;
    std::optional<platform::GUID> device_;
    platform::HRESULT lastStatus_ = platform::DS_OK;
};

// The two shared jacks as outputs (true) or inputs, as the hardware took them.
struct SharedJacks {
    bool lineInOutput = false;
    bool micInOutput = false;
    bool operator==(const SharedJacks&) const = default;
};

// Which shared jacks a mode turns into outputs on the AC'97 page: line in for four channels and
// more, mic in for six and more.
SharedJacks SharedJacksOfMode(const SpeakerMode& mode);

// The AC'97 setter: the mode, the channel items, the shared-jack switches, then the mode once more
// in DirectSound and the closing channel items.
SharedJacks WriteGenericMode(SpeakerModeWriter& writer, const SpeakerMode& mode);

// The Nerid back panel: its type (0..3), the bracket, and whether the universal-jack codec's jack
// types stand for the mixer switches.
struct NeridPanel {
    std::uint32_t backPanelType = 0;
    bool bracket = false;
    bool universalJackCodec = false;
};
// Which shared jacks the Nerid panel turns into outputs for a mode.
SharedJacks NeridSharedJacks(const SpeakerMode& mode, const NeridPanel& panel);
SharedJacks WriteNeridMode(SpeakerModeWriter& writer, const SpeakerMode& mode,
                           const NeridPanel& panel);

// The Pelor five-jack setter: the mode and its channel items (its jacks are not shared).
void WritePelorMode(SpeakerModeWriter& writer, const SpeakerMode& mode);

} // namespace speakers
