// The speaker page on the codec with universal jacks: each mode setter writes the three jacks'
// types with the channel items of its row and captions the jacks by what they became (or hands
// them to the connector buttons in automatic mode); the mode found in the hardware is selected
// and applied again after a restart; the speaker tests land in the jacks the types make outputs.
#include "tests/editions/EditionFixture.h"
#include "tests/support/JackListener.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "jacksense/JackSensePanel.h"
#include "platform/Dialogs.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerPicture.h"
#include "speakers/UioConnectorGroup.h"
#include "speakers/UniversalJackModes.h"
#include "speakers/UniversalJackPage.h"
#include "vhw/AudioSystem.h"

#include <QComboBox>

#include <mutex>
#include <set>

namespace {

using namespace edition_tests;
using speakers::SpeakerConfigPanel;
using speakers::SpeakerPosition;
using testing_support::SpinUntil;

constexpr const char* kSixChannels = "ac97-m14-nvidia-4473";  // no bracket
constexpr const char* kEightChannels = "ac97-m14-tavimax-lb"; // with the bracket

class UniversalJackPage : public SpeakerPageTest {
  protected:
    using SpeakerPageTest::Build;
    // Each call makes a fresh machine whose profile only names the base board.
    void Build(const char* profile) { Build(nlohmann::json{{"base", profile}, {"name", "uio"}}); }
    QString Caption(const char* jack) {
        auto* label = window_->Child<controls::TepLabel>(
            QStringLiteral("SpeakerConfigPanel_CV14_%1_StaticText").arg(jack));
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool CaptionShown(const char* jack) {
        // Unlike Caption, this expects the label to exist.
        return !window_->Child(QStringLiteral("SpeakerConfigPanel_CV14_%1_StaticText").arg(jack))
                    ->isHidden();
    }
    // n runs from 1 to 3, one connector button per shared jack: line out, line in, mic in.
    bool ButtonShown(int n) { return !Speakers().UioConnectors()->Button(n)->isHidden(); }
    // Because it is a void helper, a failing ASSERT here returns only from this function and not
    // from the calling test.
    static void SetAutomatic(bool on) {
        platform::RegistryKey key;
        ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::LocalMachine,
                                                "Software\\Corvane\\UAJ", key),
                  platform::ERROR_SUCCESS);
        // Writes the automatic-mode wish under LocalMachine, where the page's automatic box also
        // writes it (see TheAutomaticBoxAppliesTheModeAgain).
        key.SetDword("AutoNextTime", on ? 1 : 0);
    }

    platform::ScopedMessageBoxAnswerer boxes_;
};

// One mode-list entry on one board. directSound is the expected speaker configuration. mask,
// geometry and channels are items I1, I8 and I22. types are G29 to G31, the three jacks' types.
// The three strings are the expected jack captions.
struct SetterCase {
    const char* board;
    int entry;
    std::uint32_t directSound;
    std::int64_t mask, geometry, channels;
    std::array<std::int64_t, 3> types;
    const char* lineOut;
    const char* lineIn;
    const char* micIn;
};

TEST_F(UniversalJackPage, EachSetterWritesTheJackTypesAndChannelItemsOfItsRow) {
    const SetterCase cases[] = {
        {kSixChannels, 0, 1, 3, -1, 2, {2, 0, 1}, "Headphone", "Line In", "Mic In"},
        {kSixChannels, 1, 0x00140004, 3, 20, 2, {2, 0, 1}, "Line Out", "Line In", "Mic In"},
        // Four channels without the bracket: the line-in jack is the rear output.
        {kSixChannels,
         2,
         3,
         51,
         20,
         4,
         {2, 2, 1},
         "Front Speaker Out",
         "Rear Speaker Out",
         "Mic In"},
        {kSixChannels,
         3,
         6,
         63,
         20,
         6,
         {2, 2, 5},
         "Front Speaker Out",
         "Rear Speaker Out",
         "Center/Subwoofer Speaker Out"},
        // With the bracket its own jacks play: the shared ones stay inputs.
        {kEightChannels, 2, 3, 51, 20, 4, {2, 0, 1}, "Front Speaker Out", "Line In", "Mic In"},
        {kEightChannels, 3, 6, 63, 20, 6, {2, 0, 1}, "Front Speaker Out", "Line In", "Mic In"},
        {kEightChannels, 4, 7, 255, 20, 8, {2, 0, 1}, "Front Speaker Out", "Line In", "Mic In"},
    };
    // Each case builds its own machine, so no jack types carry over from the previous row.
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.board << " entry " << c.entry);
        Build(c.board);
        // Every jack starts as something the row does not make it.
        SetItem("G", 29, 1);
        SetItem("G", 30, 1);
        SetItem("G", 31, 0);
        SpeakerConfigPanel& page = Start();
        // Choosing a different entry first makes the chosen one a real change. Entry 0 is reached
        // from 1, and every other entry is reached from 0.
        Choose(c.entry == 0 ? 1 : 0);
        Choose(c.entry);
        // Runs twice, after choosing and after a restart. The mask, I21 and the eight-channel flag
        // are checked only once, after choosing.
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Modes()->currentIndex(), c.entry);
            EXPECT_EQ(DirectSoundConfig(), c.directSound);
            EXPECT_EQ(Item("G", 29), c.types[0]);
            EXPECT_EQ(Item("G", 30), c.types[1]);
            EXPECT_EQ(Item("G", 31), c.types[2]);
            EXPECT_EQ(Item("I", 8), c.geometry);
            EXPECT_EQ(Item("I", 22), c.channels);
            EXPECT_EQ(Caption("LineOut"), c.lineOut);
            EXPECT_EQ(Caption("LineIn"), c.lineIn);
            EXPECT_EQ(Caption("MicIn"), c.micIn);
            for (const char* jack : {"LineOut", "LineIn", "MicIn"})
                EXPECT_TRUE(CaptionShown(jack)) << jack;
            for (int n = 1; n <= 3; ++n)
                EXPECT_FALSE(ButtonShown(n)) << n;
        };
        check("chosen");
        EXPECT_EQ(Item("I", 1), c.mask);
        EXPECT_EQ(Item("I", 21), 0) << "the universal I/O mode is set back";
        EXPECT_EQ(page.UniversalJack()->EightChannelActive(), c.entry == 4);
        // Closing and starting on the same machine makes the page find the mode from what the
        // hardware holds.
        window_->Close();
        Start();
        check("after a restart");
    }
}

TEST_F(UniversalJackPage, TheSpeakerTestsLandInTheJacksTheTypesMakeOutputs) {
    // heard names each jack channel the listener should catch, such as "rear.L". Without the
    // bracket a mode can sound in a shared jack and its own jack at once.
    const struct {
        const char* board;
        int entry;
        SpeakerPosition speaker;
        std::set<std::string> heard;
    } cases[] = {
        {kSixChannels, 1, SpeakerPosition::RightFront, {"lineout.R"}},
        {kSixChannels, 2, SpeakerPosition::LeftBack, {"linein.L", "rear.L"}},
        {kSixChannels, 3, SpeakerPosition::Center, {"micin.L", "clfe.L"}},
        {kSixChannels, 3, SpeakerPosition::SubWoofer, {"micin.R", "clfe.R"}},
        {kEightChannels, 3, SpeakerPosition::RightBack, {"rear.R"}},
        {kEightChannels, 4, SpeakerPosition::LeftSide, {"side.L"}},
        {kEightChannels, 4, SpeakerPosition::Center, {"clfe.L"}},
    };
    // Compared by pointer, which works because every case uses one of the two constants. The cases
    // are grouped by board, so each board is built only once.
    const char* built = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.board << " entry " << c.entry << " "
                                          << speakers::PositionName(c.speaker));
        if (built != c.board) {
            Build(c.board);
            // A powered speaker in all six jacks lets the listener catch sound from any of them.
            for (const char* jack : {"lineout", "linein", "micin", "rear", "clfe", "side"})
                Plug(jack, "power-speaker");
            Start();
            built = c.board;
        }
        // Later cases for the same board reuse the running page and only switch the mode.
        Choose(c.entry);
        SpeakerConfigPanel& page = Speakers();
        ASSERT_TRUE(page.Speakers()->IsShown(c.speaker));
        testing_support::JackListener listener;
        // Clicking a speaker's off image starts its test tone. The listener must already exist so
        // it can catch the tone.
        emit page.Speakers()->OffImage(c.speaker)->Click();
        // Waits up to 20 seconds for the test to end before the listener is read.
        ASSERT_TRUE(SpinUntil([&] { return !page.TestRunning(); }, 20000));
        EXPECT_EQ(listener.Heard(), c.heard);
    }
}

TEST_F(UniversalJackPage, InAutomaticModeTheConnectorButtonsStandForTheJacks) {
    const struct {
        const char* board;
        int entry;
        // One flag per jack, telling whether its connector button shows. The jack's caption must
        // show exactly when its button does not.
        std::array<bool, 3> buttons;
        const char* lineIn; // when its caption shows
        std::int64_t lineInType;
        const char* firstButton; // when it shows
    } cases[] = {
        {kSixChannels, 0, {true, true, true}, nullptr, -1, "Headphone(UAJ)"},
        {kSixChannels, 1, {true, true, true}, nullptr, -1, "Line Out(UAJ)"},
        // Four channels without the bracket: only the third button; jack 2 is the rear output.
        {kSixChannels, 2, {false, false, true}, "Rear Speaker Out", 2, nullptr},
        {kSixChannels, 3, {false, false, false}, "Rear Speaker Out", 2, nullptr},
        {kEightChannels, 2, {false, true, true}, nullptr, -1, nullptr},
        {kEightChannels, 4, {false, true, true}, nullptr, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.board << " entry " << c.entry);
        Build(c.board);
        SetAutomatic(true);
        // G30 is seeded as 1 so the case can tell whether the mode retasked jack 2 or left its
        // type alone.
        SetItem("G", 30, 1);
        Start();
        Choose(c.entry);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(ButtonShown(n), c.buttons[static_cast<std::size_t>(n - 1)]) << n;
            EXPECT_EQ(CaptionShown(n == 1   ? "LineOut"
                                   : n == 2 ? "LineIn"
                                            : "MicIn"),
                      !c.buttons[static_cast<std::size_t>(n - 1)])
                << n;
        }
        // Only the four- and six-channel rows without the bracket turn jack 2 into an output,
        // setting G30 to 2.
        if (c.lineIn) {
            EXPECT_EQ(Caption("LineIn"), c.lineIn);
            EXPECT_EQ(Item("G", 30), c.lineInType);
        } else {
            EXPECT_EQ(Item("G", 30), 1) << "the button's jack keeps its type";
        }
        if (c.firstButton) {
            EXPECT_EQ(Speakers().UioConnectors()->Button(1)->Caption(), c.firstButton)
                << "as the connector's settings show it";
        }
    }
}

TEST_F(UniversalJackPage, TheAutomaticBoxAppliesTheModeAgain) {
    Build(kSixChannels);
    Start();
    Choose(2);
    ASSERT_TRUE(CaptionShown("MicIn"));
    auto* box =
        window_->Child<controls::TepBMPCheckBox>("SpeakerConfigPanel_CV14_UAJAuto_epBMPCheckBox");
    // Ticking the box stores the wish as 1 and applies mode 2 again. Jack 3 is then handed to its
    // button, and unticking brings back the "Mic In" caption.
    Click(box);
    EXPECT_EQ(
        RegistryDword(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ", "AutoNextTime"),
        1u);
    EXPECT_TRUE(ButtonShown(3));
    EXPECT_FALSE(CaptionShown("MicIn"));
    Click(box);
    EXPECT_FALSE(ButtonShown(3));
    EXPECT_EQ(Caption("MicIn"), "Mic In");
}

TEST_F(UniversalJackPage, AnAutomaticRunsRetaskingOutlastsTheRestoreAtItsEnd) {
    Build(kSixChannels);
    SetAutomatic(true);
    for (const char* jack : {"linein", "micin"})
        Plug(jack, "power-speaker");
    Plug("lineout", "microphone");
    Start();
    // Answers the run's modal dialogs with 0, so StartRun does not block waiting on one.
    platform::ScopedModalDialogAnswerer answers(0);
    ASSERT_TRUE(window_->PageOf<jacksense::JackSensePanel>(Page::JackSense).StartRun());
    // Lineout holds a microphone, so the run leaves G29 at type 1 even though a restore follows
    // the run's end.
    EXPECT_EQ(Item("G", 29), 1) << "the microphone's type stays";
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_EQ(Speakers().UioConnectors()->Button(1)->Caption(), "Microphone(UAJ)");
}

TEST_F(UniversalJackPage, AModeSetOutsideTheProgramIsTakenUpWhenThePageIsShown) {
    Build(kSixChannels);
    Start();
    Choose(1);
    // Leaving the page first lets the outside change be picked up when the page is shown again.
    window_->Open(Page::SoundEffect);
    // Another program sets six speakers.
    {
        platform::IDirectSound* ds = nullptr;
        ASSERT_EQ(platform::DirectSoundCreate(nullptr, &ds, nullptr), platform::DS_OK);
        // Speaker configuration 6 is the six-channel entry's code in the first setter table, so
        // entry 3 is expected along with G31 = 5.
        ds->SetSpeakerConfig(6);
        ds->Release();
    }
    window_->Open(Page::SpeakerConfig);
    EXPECT_EQ(Modes()->currentIndex(), 3);
    EXPECT_EQ(Item("G", 31), 5);
    EXPECT_EQ(Caption("MicIn"), "Center/Subwoofer Speaker Out");
    EXPECT_TRUE(Speakers().Speakers()->IsShown(SpeakerPosition::Center));
}

// An empty render list leaves no DirectSound, so the page reads its mode from I1 and I8. For
// example, mask 3 gives entry 0 with geometry -1 and entry 1 with geometry 20. Masks 255 and 1599
// both mean eight channels.
TEST_F(UniversalJackPage, WithoutDirectSoundTheChannelItemsTellTheMode) {
    const struct {
        std::int64_t mask, geometry;
        int entry;
        bool eight;
    } cases[] = {
        {255, 20, 4, true},  {1599, 20, 4, true}, {63, 20, 3, false},
        {263, 20, 2, false}, {3, -1, 0, false},   {3, 20, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mask << " " << c.geometry);
        Build(nlohmann::json{{"base", kEightChannels},
                             {"name", "no-ds"},
                             {"audio", {{"render", nlohmann::json::array()}}}});
        SetItem("I", 1, c.mask);
        SetItem("I", 8, c.geometry);
        SpeakerConfigPanel& page = Start();
        EXPECT_EQ(Modes()->currentIndex(), c.entry);
        EXPECT_EQ(page.UniversalJack()->EightChannelActive(), c.eight);
        // With eight channels in force I22 is 8. Otherwise it takes the entry's channel count from
        // the mode table.
        EXPECT_EQ(
            Item("I", 22),
            c.eight
                ? 8
                : static_cast<std::int64_t>(
                      speakers::kUniversalJackModes[static_cast<std::size_t>(c.entry)].channels));
        // Shown again, the same mode: the eight channels stay in force.
        window_->Open(Page::SoundEffect);
        window_->Open(Page::SpeakerConfig);
        EXPECT_EQ(Modes()->currentIndex(), c.entry);
        EXPECT_EQ(page.UniversalJack()->EightChannelActive(), c.eight);
    }
}

TEST_F(UniversalJackPage, TheListOffersTheCodecsChannelsAndTheBracket) {
    const struct {
        nlohmann::json profile;
        int entries;
        bool centreLabel;
    } cases[] = {
        {{{"base", kSixChannels}, {"name", "six"}}, 4, true},
        {{{"base", kSixChannels}, {"name", "four"}, {"driver", {{"sets", {{"I", {{"7", 4}}}}}}}},
         3,
         false},
        {{{"base", kEightChannels}, {"name", "eight"}}, 5, true},
        // The Tavimax board without the bracket: no eight channels whatever the codec has.
        {{{"base", kEightChannels},
          {"name", "no-bracket"},
          {"registry",
           {{{"hive", "HKLM"},
             {"key", "Software\\Ostrel\\AC97 Audio"},
             {"name", "UseBracket"},
             {"type", "REG_BINARY"},
             {"value", "00 00 00 00"}}}}},
         4,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        Build(c.profile);
        Start();
        EXPECT_EQ(Modes()->count(), c.entries);
        EXPECT_EQ(!window_->Child("SpeakerConfigPanel_CV14_CENLFE_StaticText")->isHidden(),
                  c.centreLabel);
    }
    // Without the bracket the Tavimax bracket captions are greyed.
    EXPECT_FALSE(window_->Child("SpeakerConfigPanel_TAVI14_Rear_StaticText")->isEnabled());
    // Ticking the bracket-only box offers eight channels again; unticking it while they are
    // chosen falls back to six, with the shared jacks as the rear and centre outputs.
    auto* bracketBox = window_->Child<controls::TepBMPCheckBox>(
        "SpeakerConfigPanel_TAVI14_OnlyBracket_epBMPCheckBox");
    Click(bracketBox);
    ASSERT_EQ(Modes()->count(), 5);
    Choose(4);
    // Entry 4 is eight channels, and while it is chosen the bracket box cannot be unticked.
    EXPECT_FALSE(bracketBox->isEnabled()) << "eight channels need the bracket";
    Choose(3);
    Click(bracketBox);
    EXPECT_EQ(Modes()->count(), 4);
    // Falling back to six channels retasks the shared jacks: G30 becomes 2, the rear output, and
    // G31 becomes 5, centre/subwoofer.
    EXPECT_EQ(Item("G", 30), 2);
    EXPECT_EQ(Item("G", 31), 5);
    EXPECT_EQ(Caption("MicIn"), "Center/Subwoofer Speaker Out");
}

TEST_F(UniversalJackPage, NothingIsWrittenBeforeConstructionCompletes) {
    Build(kSixChannels);
    SetItem("G", 29, 1);
    SetItem("G", 30, 1);
    SetItem("G", 31, 0);
    // Starting without opening the page runs only the construction. The seeded types must survive
    // until the page is shown.
    window_->Start(); // the page not shown yet: the construction's restore only selects
    EXPECT_EQ(Item("G", 29), 1);
    EXPECT_EQ(Item("G", 30), 1);
    EXPECT_EQ(Item("G", 31), 0);
    window_->Open(Page::SpeakerConfig);
    // Showing the page applies the restored mode, and G29 becomes 2.
    EXPECT_EQ(Item("G", 29), 2);
}

TEST_F(UniversalJackPage, OnTheNeridBoardTheBackPanelIsItsOwn) {
    Build("ac97-m14-nerid-8ch");
    Start();
    EXPECT_TRUE(window_->Child("SpeakerConfigPanel_CV14_BackPanel_GroupBox")->isHidden());
    EXPECT_TRUE(window_->Child("SpeakerConfigPanel_CV14_BRACKET_GroupBox")->isHidden());
    EXPECT_FALSE(window_->Child("SpeakerConfigPanel_AutoTest_NERID4410_GroupBox")->isHidden());
}

TEST(UniversalJackModes, EntriesOfTheHardwaresAnswers) {
    // Each table row must be found again from its code and from both its closing mask and its
    // channel mask with its geometry.
    for (std::size_t i = 0; i < speakers::kUniversalJackModes.size(); ++i) {
        const auto& m = speakers::kUniversalJackModes[i];
        EXPECT_EQ(speakers::UniversalEntryOfCode(m.code), i);
        EXPECT_EQ(speakers::UniversalEntryOfChannels(m.closingMask, m.geometry), i);
        EXPECT_EQ(speakers::UniversalEntryOfChannels(m.channelMask, m.geometry), i);
    }
    // Code 5 belongs to no row.
    EXPECT_EQ(speakers::UniversalEntryOfCode(5), std::nullopt);
    EXPECT_EQ(speakers::UniversalEntryOfChannels(263, 20), 2u);
    // Mask 7 is told apart by geometry alone: -1 gives entry 0 and 5 gives entry 1.
    EXPECT_EQ(speakers::UniversalEntryOfChannels(7, -1), 0u);
    EXPECT_EQ(speakers::UniversalEntryOfChannels(7, 5), 1u);
}

} // namespace
