// The speaker page and the S/PDIF output. On the notebooks whose eight-channel mode takes the
// digital output's pins, choosing that mode switches the output off and leaving it gives the
// user's choice back; the front-hole notebooks hold 48 kHz while Dolby Digital 5.1 is chosen.
#include "pagekit/ControlCenter.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerRegistry.h"

namespace speakers {
namespace {

constexpr std::string_view kNoOutputValue = "TamsoSpdifNoOutput";

bool EightChannels(std::uint32_t mode) {
    return (mode & 0xFF) == kModeSevenPointOne;
}

} // namespace

void SpeakerConfigPanel::DigitalOutputAtSetUp() {
    if (!digital_.Linked() || !Flags().board.second.traits.tamsoNotebook)
        return;
    // Started in eight channels: the output stays as the driver has it, but cannot be chosen.
    const bool eight = EightChannels(currentMode_);
    digital_.eightChannelMode(eight);
    if (eight)
        digital_.enable(DigitalChoice::DigitalOnly, false);
}

void SpeakerConfigPanel::DigitalOutputAfterModeChange(std::uint32_t modeBefore, std::uint32_t tag) {
    if (!digital_.Linked())
        return;
    const auto& traits = Flags().board.second.traits;
    if (traits.lumoFrontHole)
        digital_.holdDolbyRate(tag == kTagDolbyDigital51);
    if (!traits.tamsoNotebook)
        return;
    const bool wasEight = EightChannels(modeBefore);
    if (EightChannels(currentMode_)) {
        // The choice is kept before the mode takes the output, so that leaving gives it back.
        if (!wasEight)
            WriteInitAp(kNoOutputValue, digital_.selected(DigitalChoice::NoOutput) ? 1 : 0);
        digital_.eightChannelMode(true);
        if (!wasEight && !digital_.selected(DigitalChoice::NoOutput))
            digital_.choose(DigitalChoice::NoOutput);
        digital_.enable(DigitalChoice::DigitalOnly, false);
        return;
    }
    digital_.eightChannelMode(false);
    if (wasEight) {
        // Never stored (-1) counts as "no output".
        if (ReadInitAp(kNoOutputValue) != 0) {
            if (!digital_.selected(DigitalChoice::NoOutput))
                digital_.choose(DigitalChoice::NoOutput);
        } else if (!digital_.selected(DigitalChoice::DigitalOnly)) {
            digital_.choose(DigitalChoice::DigitalOnly);
        }
    }
    digital_.enable(DigitalChoice::DigitalOnly, true);
}

} // namespace speakers
