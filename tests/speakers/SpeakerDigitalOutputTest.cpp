// The speaker modes that take the S/PDIF output: on the notebooks whose eight-channel mode uses
// the digital output's pins, choosing it switches the output off (the mixer's S/PDIF switch) and
// leaving it gives back what the user had; on the front-hole notebooks Dolby Digital 5.1 holds
// the output at 48 kHz until another mode is chosen.
#include "tests/speakers/SpeakerPageFixture.h"

#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "spdif/SpdifPanel.h"
#include "speakers/SpeakerModes.h"

namespace {

using namespace speaker_tests;
using spdif::OutputMode;

spdif::SpdifPanel& SpdifPage(SpeakerWindow& w) {
    return *w.Form().PageAs<spdif::SpdifPanel>(Page::Spdif);
}

// The mixer's S/PDIF output switch: true while the output is off.
std::optional<bool> SpdifMuted() {
    mixer::MixerAccess access;
    if (!access.OpenMixers(0, true))
        return std::nullopt;
    mixer::MixerControlRecord record;
    platform::DWORD value = 0;
    if (access.FindPlaybackSourceMute(record, "SPDIF") != 1 || access.GetValue(record, value) != 1)
        return std::nullopt;
    return value != 0;
}

// The "digital only" button of the output group the page shows.
bool DigitalOnlyEnabled(SpeakerWindow& w) {
    auto& page = SpdifPage(w);
    for (const char* name : {"SPDIFPanel_SPDIFOUT_OutputepDigitalOnly_epBMPRadioButton",
                             "SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton"})
        if (auto* button = page.findChild<QWidget*>(name); button && button->isVisibleTo(&page))
            return button->isEnabled();
    ADD_FAILURE() << "no digital-only button shows";
    return false;
}

std::int32_t StoredNoOutput() {
    platform::RegistryKey key;
    std::int32_t value = -1;
    platform::DWORD size = 4;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, "Software\\Corvane\\InitAp",
                                    key) == platform::ERROR_SUCCESS)
        key.QueryValue("TamsoSpdifNoOutput", nullptr, &value, &size);
    return value;
}

// An HD notebook of the maker whose eight-channel mode takes the S/PDIF pins.
nlohmann::json EightChannelNotebook() {
    return {{"base", "hd-m16-intel-e204"},
            {"name", "tamso-8ch"},
            {"driver", {{"sets", {{"J", {{"4", "0x1A370001"}, {"7", 8}}}}}}}};
}

TEST(SpeakerDigitalOutput, EightChannelsTakeTheOutputAndGiveTheChoiceBack) {
    struct Case {
        OutputMode before;
        OutputMode afterLeaving; // what the output shows after eight channels
    } cases[] = {
        {OutputMode::DigitalOnly, OutputMode::DigitalOnly},
        {OutputMode::NoOutput, OutputMode::NoOutput},
        // Only "no output" is kept; any other output comes back as "digital only".
        {OutputMode::DigitalAndAnalog, OutputMode::DigitalOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        testing_support::TempMachine machine(EightChannelNotebook());
        ASSERT_TRUE(machine.ok()) << machine.error();
        platform::ScopedMessageBoxAnswerer boxes; // the pass-through notice
        SpeakerWindow w;
        spdif::SpdifPanel& spdifPage = SpdifPage(w);
        ASSERT_TRUE(w.Choose(speakers::kTagTwo));
        spdifPage.ClickMode(c.before);
        ASSERT_EQ(SpdifMuted(), c.before == OutputMode::NoOutput);

        ASSERT_TRUE(w.Choose(speakers::kTagEight));
        EXPECT_TRUE(spdifPage.IsModeSelected(OutputMode::NoOutput));
        EXPECT_EQ(SpdifMuted(), true) << "the pins carry the side speakers";
        EXPECT_FALSE(DigitalOnlyEnabled(w));
        EXPECT_EQ(StoredNoOutput(), c.before == OutputMode::NoOutput ? 1 : 0);
        // Another eight-channel choice, or the output chosen meanwhile, changes nothing kept.
        ASSERT_TRUE(w.Choose(speakers::kTagEight));
        spdifPage.ClickMode(OutputMode::NoOutput);
        EXPECT_EQ(StoredNoOutput(), c.before == OutputMode::NoOutput ? 1 : 0);

        ASSERT_TRUE(w.Choose(speakers::kTagSix));
        EXPECT_TRUE(spdifPage.IsModeSelected(c.afterLeaving));
        EXPECT_EQ(SpdifMuted(), c.afterLeaving == OutputMode::NoOutput);
        EXPECT_TRUE(DigitalOnlyEnabled(w));
    }
}

TEST(SpeakerDigitalOutput, ModesBesideEightChannelsLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        nlohmann::json profile;
    } cases[] = {
        {"the notebook", EightChannelNotebook()},
        // Another board's eight channels do not touch the output at all.
        {"another board",
         {{"base", "hd-m16-intel-e204"},
          {"name", "e204-8ch"},
          {"driver", {{"sets", {{"J", {{"7", 8}}}}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        platform::ScopedMessageBoxAnswerer boxes;
        SpeakerWindow w;
        spdif::SpdifPanel& spdifPage = SpdifPage(w);
        spdifPage.ClickMode(OutputMode::DigitalAndAnalog);
        for (const std::uint32_t tag :
             {speakers::kTagTwo, speakers::kTagFour, speakers::kTagSix, speakers::kTagHeadphone}) {
            ASSERT_TRUE(w.Choose(tag));
            EXPECT_TRUE(spdifPage.IsModeSelected(OutputMode::DigitalAndAnalog)) << tag;
            EXPECT_TRUE(DigitalOnlyEnabled(w)) << tag;
        }
        if (std::string(c.name) == "another board") {
            ASSERT_TRUE(w.Choose(speakers::kTagEight));
            EXPECT_TRUE(spdifPage.IsModeSelected(OutputMode::DigitalAndAnalog));
            EXPECT_EQ(SpdifMuted(), false);
        }
    }
}

TEST(SpeakerDigitalOutput, DolbyDigitalHoldsFortyEightKilohertzOnTheFrontHoleNotebooks) {
    testing_support::TempMachine machine("hd-m16-lumo-81a0");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    ASSERT_EQ(MachineInt("P", 1), 44100);
    ASSERT_TRUE(w.Choose(speakers::kTagDolbyDigital51));
    EXPECT_EQ(MachineInt("P", 1), 48000);
    auto* rate44 = SpdifPage(w).findChild<QWidget*>("SPDIFPanel_SPDIFOUT_44_1KHZ_epBMPRadioButton");
    ASSERT_NE(rate44, nullptr);
    EXPECT_FALSE(rate44->isEnabled());
    ASSERT_TRUE(w.Choose(speakers::kTagDigitalPcm));
    EXPECT_EQ(MachineInt("P", 1), 44100) << "the rate from before";
    EXPECT_TRUE(rate44->isEnabled());
}

} // namespace
