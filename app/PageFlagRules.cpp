/*
 * DecidePageFlags starts from a default-constructed PageFlags and applies its rules in a fixed
 * order, a later rule overwriting an earlier one for the same page; the private-status rule at the
 * end decides General even after the KX front check cleared it.
 */
#include "app/PageFlagRules.h"

#include <algorithm>
#include <initializer_list>

namespace app {
namespace {

bool In(std::uint16_t v, std::initializer_list<std::uint16_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

} // namespace

PageFlagDecision DecidePageFlags(const PageFlagInputs& in, const boards::BoardTraits& board) {
    PageFlagDecision d;
    PageFlags& f = d.flags;
    const std::uint16_t m = in.codecModel;
    // KX front-panel edition: kxLayout with codec 13 at revision 0x13 or later. It clears HRTF,
    // General and UAJ, skips the jack-sense rule and adds the wizard.
    const bool kxFront = in.kxLayout && m == 13 && in.revision >= 0x13;

    // Step 3: the driver can hide the sound-effect and HRTF pages.
    if (in.generalJ28) {
        if (*in.generalJ28 & 1)
            f[Page::SoundEffect] = 0;
        if (*in.generalJ28 & 2)
            f[Page::Hrtf] = 0;
    }
    if (!in.reverbSupported || kxFront)
        f[Page::Hrtf] = 0;
    if (kxFront) {
        f[Page::General] = 0;
        d.languageComboOnSoundEffectPage = true;
    }
    if (in.powerPageRequest)
        f[Page::Power] = 1;

    if (In(m, {9, 10, 12, 13, 14}) && !board.jackSensePageLeftOut && !kxFront)
        f[Page::JackSense] = in.propG18 && *in.propG18 == 1 ? 1 : 0;

    if (In(m, {9, 10, 13})) {
        f[Page::Uaj] = in.propG17 && *in.propG17 != 0 ? 1 : 0;
        if (board.uajPageLeftOut || kxFront)
            f[Page::Uaj] = 0;
    }

    f[Page::Spdif] = in.showSpdifPage ? 1 : 0;

    if (in.micEffectAnswers)
        f[Page::MicEffect] = board.micEffectPageLeftOut ? 0 : 1;

    if (kxFront)
        f[Page::AudioWizard] = 1;
    if (m == 16 && in.audioWizardBoard)
        f[Page::AudioWizard] = 1;
    if (in.alternateGeneralSet)
        f[Page::AudioWizard] = in.generalJ21 ? (*in.generalJ21 & 0xFFFF) : 0;

    if (in.general16Answers)
        f[Page::PcmVolume] = 1;
    if (in.propQ0Answers)
        f[Page::LightBand] = 1;

    // Needs both the alternate set and an answer: a nonzero status swaps General for Advance, and
    // FrontSpeaker goes either way.
    if (in.alternateGeneralSet && in.privateStatus0) {
        const bool advanced = *in.privateStatus0 != 0;
        f[Page::General] = advanced ? 0 : 1;
        f[Page::Advance] = advanced ? 1 : 0;
        f[Page::FrontSpeaker] = 0;
    }
    return d;
}

} // namespace app
