/*
 * Defines kPages, which pairs each page with its menu and panel object names, a factory, and the
 * window messages routed to it. The factories are template functions instantiated per panel type,
 * so a row only names the panel class. Routing lists are static arrays viewed through spans, and
 * pages with no routed messages get an empty span.
 */
#include "app/PageTable.h"

#include "effects/LightBandPanel.h"
#include "effects/MicEffectPanel.h"
#include "effects/SoundEffectPanel.h"
#include "jacksense/JackSensePanel.h"
#include "pagekit/ProgramMessages.h"
#include "sound/HrtfPanel.h"
#include "sound/PowerPanel.h"
#include "spdif/SpdifPanel.h"
#include "speakers/AdvancePanel.h"
#include "speakers/FrontSpeakerPanel.h"
#include "speakers/PcmVolumePanel.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/UajPanel.h"
#include "sysinfo/GeneralPanel.h"

namespace app {
namespace {

namespace m = pagekit::messages;

// Most panels take the shared state, then the object name, then the parent.
template <class Panel>
pagekit::PagePanel* Make(const PageEnvironment& env, const QString& name, QWidget* parent) {
    return new Panel(env.state, name, parent);
}

// The speaker pages play their tests through the program's two players.
template <class Panel>
pagekit::PagePanel* MakeWithPlayers(const PageEnvironment& env, const QString& name,
                                    QWidget* parent) {
    return new Panel(env.state, env.speakerTests, name, parent);
}

// Designated initializers leave the other fields at their defaults: a numbered entry has a null
// registered name, and a named entry has number 0.
constexpr RoutedMessage kSpeakerMessages[] = {
    {.number = m::kConnectorSetUp, .beforeWParam9Check = true},
    {.registeredName = m::kSyncMessage},
    {.registeredName = m::kWizardMessage},
    {.number = platform::MM_MIXM_CONTROL_CHANGE},
    {.number = m::kSpeakerTestStepEnd},
    {.number = m::kSpeakerAutoNext1},
    {.number = m::kSpeakerAutoNext2},
    {.number = m::kConnectorCaptions},
    {.registeredName = m::kIntelChangeDevice},
    {.registeredName = m::kCplMessage},
};
constexpr RoutedMessage kSpdifMessages[] = {
    {.number = m::kSpdifStatusRegister, .beforeWParam9Check = true},
    {.number = m::kSpdifStatusRequest, .beforeWParam9Check = true},
    {.number = platform::MM_MIXM_CONTROL_CHANGE},
};
constexpr RoutedMessage kFrontSpeakerMessages[] = {
    {.number = m::kFrontTestStepEnd},
    {.number = m::kFrontTestNext},
};
constexpr RoutedMessage kJackSenseMessages[] = {
    {.number = platform::MM_MIXM_CONTROL_CHANGE},
    {.number = m::kJackPlugged},
    {.number = m::kUajRedetect},
    {.number = m::kUajRefreshIf},
    {.number = m::kUajRefresh},
};
constexpr RoutedMessage kUajMessages[] = {
    {.number = platform::MM_MIXM_CONTROL_CHANGE},
    {.number = m::kUajRedetect},
    {.number = m::kUajRefreshIf},
    {.number = m::kUajRefresh},
};
// For pages that only follow mixer control changes.
constexpr RoutedMessage kMixerChangeOnly[] = {{.number = platform::MM_MIXM_CONTROL_CHANGE}};

} // namespace

// Rows must follow the Page values starting at 1, because RowOf indexes by page minus one; menu
// order is set separately in MenuLayout. The wizard row has no panel name and a null factory, so
// code that makes panels has to skip it.
const std::array<PageRow, kPageCount> kPages{{
    {Page::SoundEffect, "SoundEffect", "SoundEffectPanel", &Make<effects::SoundEffectPanel>, {}},
    {Page::SpeakerConfig, "SpeakConfig", "SpeakerConfigPanel",
     &MakeWithPlayers<speakers::SpeakerConfigPanel>, kSpeakerMessages},
    {Page::Hrtf, "HRTF", "HRTFPanel", &Make<sound::HrtfPanel>, {}},
    {Page::General, "General", "GeneralPanel", &Make<sysinfo::GeneralPanel>, {}},
    {Page::Power, "PowerMngt", "PwrMngtPanel", &Make<sound::PowerPanel>, {}},
    {Page::Spdif, "SPDIF", "SPDIFPanel", &Make<spdif::SpdifPanel>, kSpdifMessages},
    {Page::Uaj, "UAJ", "UAJPanel", &Make<speakers::UajPanel>, kUajMessages},
    {Page::JackSense, "JackSense", "JackSensePanel", &Make<jacksense::JackSensePanel>,
     kJackSenseMessages},
    {Page::MicEffect, "MicEffect", "MicEffectPanel", &Make<effects::MicEffectPanel>,
     kMixerChangeOnly},
    {Page::AudioWizard, "AudioWizard", "", nullptr, {}},
    {Page::PcmVolume, "PCMVolume", "PCMVolumePanel", &Make<speakers::PcmVolumePanel>, {}},
    {Page::LightBand, "LightBand", "TAVILightBandPanel", &Make<effects::LightBandPanel>, {}},
    {Page::Advance, "AzAdvance", "AzAdvancePanel", &Make<speakers::AdvancePanel>, {}},
    {Page::FrontSpeaker, "AzFrontSpk", "AzFrontSpkPanel",
     &MakeWithPlayers<speakers::FrontSpeakerPanel>, kFrontSpeakerMessages},
}};

} // namespace app
