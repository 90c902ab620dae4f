/*
 * Connects pages once the form has made them. The speaker page gets a DigitalOutputLink whose
 * callbacks drive the S/PDIF page's output modes, and the speaker-test players get callbacks that
 * park the sound-effect environment and restore it. The callbacks hold plain page pointers taken
 * from the form at link time.
 */
#include "app/PageLinks.h"

#include "app/ControlCenterForm.h"
#include "effects/SoundEffectPanel.h"
#include "pagekit/ProgramFlags.h"
#include "spdif/SpdifPanel.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpkTest.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace app {
namespace {

spdif::OutputMode ModeOf(speakers::DigitalChoice choice) {
    // NoOutput maps to NoOutput; every other choice maps to DigitalOnly.
    return choice == speakers::DigitalChoice::NoOutput ? spdif::OutputMode::NoOutput
                                                       : spdif::OutputMode::DigitalOnly;
}

void ChooseEnvironment(effects::SoundEffectPanel& effects, int entry) {
    {
        // The blocker silences the combo's own change signal, so the change handler runs once,
        // explicitly, after the index is set.
        const QSignalBlocker quiet(effects.EnvironmentCombo());
        effects.EnvironmentCombo()->setCurrentIndex(entry);
    }
    effects.SoundEffectPanel_Environment_ComboBoxChange();
}

} // namespace

void LinkPages(ControlCenterForm& form, const pagekit::ProgramFlags& flags,
               speakers::SpeakerTestPlayers& tests) {
    auto* spdifPage = form.PageAs<spdif::SpdifPanel>(Page::Spdif);
    // The S/PDIF page is asked only when construction set it up.
    auto shown = [&flags] { return flags.pages[Page::Spdif] != 0; };
    speakers::DigitalOutputLink link;
    // Nothing is selected while the S/PDIF page is not shown, and choose and enable then do
    // nothing.
    link.selected = [=](speakers::DigitalChoice c) {
        return shown() && spdifPage->IsModeSelected(ModeOf(c));
    };
    link.choose = [=](speakers::DigitalChoice c) {
        if (shown())
            spdifPage->ClickMode(ModeOf(c));
    };
    link.enable = [=](speakers::DigitalChoice c, bool enabled) {
        if (shown())
            spdifPage->EnableMode(ModeOf(c), enabled);
    };
    link.eightChannelMode = [=](bool eight) { spdifPage->SetEightChannelSpeakerMode(eight); };
    link.holdDolbyRate = [=](bool dolby) {
        if (shown())
            spdifPage->HoldDolbyRate(dolby);
    };
    form.PageAs<speakers::SpeakerConfigPanel>(Page::SpeakerConfig)
        ->LinkDigitalOutput(std::move(link));

    // A speaker test plays dry: the environment list goes to its first entry and back.
    auto* effectsPage = form.PageAs<effects::SoundEffectPanel>(Page::SoundEffect);
    // Returns the entry to restore later, or nothing when the first entry (0) or no entry (-1) is
    // selected, in which case the environment is left as it is.
    tests.pauseEnvironment = [effectsPage]() -> std::optional<int> {
        const int entry = effectsPage->EnvironmentCombo()->currentIndex();
        if (entry <= 0)
            return std::nullopt;
        ChooseEnvironment(*effectsPage, 0);
        return entry;
    };
    tests.restoreEnvironment = [effectsPage](int entry) { ChooseEnvironment(*effectsPage, entry); };
}

} // namespace app
