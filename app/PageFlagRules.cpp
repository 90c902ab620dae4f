#include "app/PageFlagRules.h"

#include <algorithm>
#include <initializer_list>

namespace app {
namespace {

constexpr std::uint16_t kLumo = 0x1A33, kTavimax = 0x1A35;

bool In(std::uint16_t v, std::initializer_list<std::uint16_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

struct BoardPair {
    std::uint16_t vendor, id;
};
// Boards whose jack-sense page is left out.
constexpr BoardPair kNoJackSense[] = {{0x1A4A, 0x3142}, {0x1A57, 0x0589}};

} // namespace

bool IsLumoWizardNotebook(std::uint16_t vendor, std::uint16_t id) {
    return vendor == kLumo && In(id, {0x81A0, 0x81CC, 0x81DF});
}

PageFlagDecision DecidePageFlags(const PageFlagInputs& in) {
    PageFlagDecision d;
    PageFlags& f = d.flags;
    const std::uint16_t m = in.codecModel;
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

    const bool jackSenseExcluded = std::any_of(std::begin(kNoJackSense), std::end(kNoJackSense), [&](BoardPair b) {
        return b.vendor == in.subsystemVendorId && b.id == in.subsystemId;
    });
    if (In(m, {9, 10, 12, 13, 14}) && !jackSenseExcluded && !kxFront)
        f[Page::JackSense] = in.propG18 && *in.propG18 == 1 ? 1 : 0;

    if (In(m, {9, 10, 13})) {
        f[Page::Uaj] = in.propG17 && *in.propG17 != 0 ? 1 : 0;
        if ((in.subsystemVendorId == kTavimax && m == 13) || kxFront)
            f[Page::Uaj] = 0;
    }

    f[Page::Spdif] = in.showSpdifPage ? 1 : 0;

    if (in.micEffectAnswers)
        f[Page::MicEffect] = IsLumoWizardNotebook(in.subsystemVendorId, in.subsystemId) ? 0 : 1;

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

    if (in.alternateGeneralSet && in.privateStatus0) {
        const bool advanced = *in.privateStatus0 != 0;
        f[Page::General] = advanced ? 0 : 1;
        f[Page::Advance] = advanced ? 1 : 0;
        f[Page::FrontSpeaker] = 0;
    }
    return d;
}

} // namespace app
