// The KX AC'97 edition's speaker page: each of its four modes leaves DirectSound, the driver's
// speaker node, general items 1 and 8 and the mixer's "Rear" and "Center" switches as the mode
// says, whether the driver switches the shared jacks itself or the page does, and finds the same
// again after a restart; the jacks' captions and pictures follow the switches; the cable notice
// for more than two speakers; the digital output's group.
#include "tests/editions/EditionFixture.h"
#include "tests/support/JackListener.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "platform/DirectSound.h"
#include "platform/MixerChange.h"
#include "spdif/SpdifPanel.h"
#include "speakers/KxModes.h"
#include "speakers/KxSpeakerPage.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeAccess.h"
#include "vhw/AudioSystem.h"
#include "vhw/Profile.h"

#include <QComboBox>

#include <mutex>
#include <set>

namespace {

using namespace edition_tests;
using speakers::SpeakerConfigPanel;
using testing_support::SpinUntil;

// Mixer control ids used with MixerValues, SetMixer and ChangeMixerControl on the KX board's
// mixer.
constexpr std::uint32_t kRearSwitch = 7, kCenterSwitch = 10, kDigitalMute = 11;
// Compared exactly with the label's text, runs of spaces included.
const QString kNotice = "Disconnect existing audio cables             prior to changing speaker "
                        "settings. Audio setting changes in your             software DVD player "
                        "or games may also be required.";

// The KX board, with the driver switching the shared jacks, or (general item 10 unanswered)
// leaving them to the page.
nlohmann::json KxBoard(bool driverSwitches) {
    // A profile derived from the KX front-panel base under its own name.
    nlohmann::json p{{"base", "ac97-m13-kx-front"}, {"name", "kx-board"}};
    if (!driverSwitches)
        p["driver"]["sets"]["I"]["10"] = nullptr;
    return p;
}

// Looks up the KX speaker group's captions and jack pictures by object name, built from a purpose
// word.
class KxPage : public SpeakerPageTest {
  protected:
    QString Text(const char* purpose) {
        auto* label = window_->Child<controls::TepLabel>(
            QStringLiteral("SpeakerConfigPanel_KX_%1_StaticText").arg(purpose));
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool Enabled(const char* purpose) {
        return window_->Child(QStringLiteral("SpeakerConfigPanel_KX_%1_StaticText").arg(purpose))
            ->isEnabled();
    }
    controls::ImageControl* Jack(const char* purpose) {
        return window_->Child<controls::ImageControl>(
            QStringLiteral("SpeakerConfigPanel_KX_%1Connector_Image").arg(purpose));
    }
};

struct ModeCase {
    int index;
    std::uint32_t directSound;
    std::int64_t node, mask, geometry;
    std::uint32_t rear, center;
    const char* lineOut;
    const char* lineOutPicture;
    const char* lineIn;
    const char* lineInPicture;
    const char* micIn;
    const char* micInPicture;
    bool notice;
};

// For example, mode 2 writes node and mask 51 and geometry 20, turns the rear switch on, and
// relabels line in as a rear output. Mode 3 also turns the center switch on and relabels mic in.
constexpr ModeCase kModes[] = {
    {0, 1, 3, 3, -1, 0, 0, "Headphone", "KX_BLACK_JACK", "Line In", "KX_BLUE_JACK", "Mic In",
     "KX_PINK_JACK", false},
    {1, 0x00140004, 3, 3, 20, 0, 0, "Line Out", "KX_GREEN_JACK", "Line In", "KX_BLUE_JACK",
     "Mic In", "KX_PINK_JACK", false},
    {2, 3, 51, 51, 20, 1, 0, "Front Speaker Out", "KX_Green_JACK", "Rear Speaker Out",
     "KX_BLACK_JACK", "Mic In", "KX_PINK_JACK", true},
    {3, 6, 63, 63, 20, 1, 1, "Front Speaker Out", "KX_GREEN_JACK", "Rear Speaker Out",
     "KX_BLACK_JACK", "Center/Subwoofer Speaker Out", "KX_ORANGE_JACK", true},
};

TEST_F(KxPage, EachModeLeavesTheHardwareAgreeingAndIsFoundAgainAfterARestart) {
    // Every mode is run twice: once with the driver switching the shared jacks and once with the
    // page doing it.
    for (const bool driverSwitches : {true, false}) {
        // From each mode to each other, so every write is seen to change something.
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE(::testing::Message()
                         << (driverSwitches ? "driver switches" : "page switches") << " mode "
                         << c.index);
            // A fresh machine per case, so no earlier mode leaks in.
            Build(KxBoard(driverSwitches));
            Start();
            EXPECT_EQ(Speakers().Kx()->DriverSwitchesJacks(), driverSwitches);
            // Mode 3 is chosen first, or mode 0 when 3 is the target, so the target choice must
            // change values rather than find them already set.
            Choose(c.index == 3 ? 0 : 3);
            Choose(c.index);
            // The same checks run after the choice and again after a restart.
            const auto check = [&](const char* when) {
                SCOPED_TRACE(when);
                EXPECT_EQ(Modes()->currentIndex(), c.index);
                EXPECT_EQ(DirectSoundConfig(), c.directSound);
                EXPECT_EQ(Item("L", 0), c.node);
                EXPECT_EQ(Item("I", 1), c.mask);
                EXPECT_EQ(Item("I", 8), c.geometry);
                EXPECT_EQ(MixerValues(kRearSwitch), std::vector<std::uint32_t>{c.rear});
                EXPECT_EQ(MixerValues(kCenterSwitch), std::vector<std::uint32_t>{c.center});
                EXPECT_EQ(Text("LineOut"), c.lineOut);
                EXPECT_EQ(Text("LineIn"), c.lineIn);
                EXPECT_EQ(Text("MicIn"), c.micIn);
                EXPECT_TRUE(ShowsBitmap(Jack("LineOut"), c.lineOutPicture));
                EXPECT_TRUE(ShowsBitmap(Jack("LineIn"), c.lineInPicture));
                EXPECT_TRUE(ShowsBitmap(Jack("MicIn"), c.micInPicture));
                EXPECT_EQ(Text("Info"), c.notice ? kNotice : QString());
                EXPECT_EQ(Speakers().Kx()->CableNotice(), c.notice);
            };
            check("chosen");
            // Close drops only the window and its state; the machine persists, so the restart
            // reads back what the choice wrote.
            window_->Close();
            Start();
            check("after a restart");
        }
    }
}

// Power speakers are plugged into the three shared jacks. Clicking a speaker's picture runs its
// test tone, and the channels heard must be exactly the jacks that the mode's switches turned into
// outputs.
TEST_F(KxPage, TheModesTestTheirSpeakersInTheJacksTheSwitchesMakeOutputs) {
    const struct {
        int index;
        speakers::SpeakerPosition speaker;
        std::set<std::string> heard;
    } cases[] = {
        // The front panel's headphone jack carries the front pair too.
        {1, speakers::SpeakerPosition::LeftFront, {"lineout.L", "fronthp.L"}},
        {2, speakers::SpeakerPosition::RightBack, {"linein.R"}},
        {3, speakers::SpeakerPosition::LeftBack, {"linein.L"}},
        {3, speakers::SpeakerPosition::Center, {"micin.L"}},
        {3, speakers::SpeakerPosition::SubWoofer, {"micin.R"}},
    };
    Build(KxBoard(true));
    for (const char* jack : {"lineout", "linein", "micin"})
        Plug(jack, "power-speaker");
    SpeakerConfigPanel& page = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " " << speakers::PositionName(c.speaker));
        Choose(c.index);
        // The speaker must be shown in that mode before its picture is clicked.
        ASSERT_TRUE(page.Speakers()->IsShown(c.speaker));
        testing_support::JackListener listener;
        emit page.Speakers()->OffImage(c.speaker)->Click();
        // Waits for the speaker test to finish before comparing what was heard; the run fails if
        // it has not ended within the 20000 passed to SpinUntil.
        ASSERT_TRUE(SpinUntil([&] { return !page.TestRunning(); }, 20000));
        EXPECT_EQ(listener.Heard(), c.heard);
    }
}

TEST_F(KxPage, ThePicturesAndTheNoticeFollowTheChoiceWhenDirectSoundTakesStereo) {
    // A playback device of two channels: four speakers read back as stereo.
    nlohmann::json p = KxBoard(false);
    // A render device limited to two channels, so DirectSound cannot hold the four- or six-speaker
    // configs.
    p["audio"]["render"] = {{{"description", "Corvane AC97 Audio"}, {"maxChannels", 2}}};
    Build(p);
    SpeakerConfigPanel& page = Start();
    // The list falls back to mode 1, but the pictures, the notice and the channel items follow
    // mode 2. The rear switch stays 0.
    Choose(2);
    EXPECT_EQ(Modes()->currentIndex(), 1) << "the list shows what DirectSound holds";
    EXPECT_TRUE(page.Speakers()->IsShown(speakers::SpeakerPosition::LeftBack))
        << "the pictures show the four chosen";
    EXPECT_TRUE(page.Kx()->CableNotice());
    EXPECT_EQ(Text("Info"), kNotice);
    EXPECT_EQ(Item("I", 1), 51) << "the channel items are written all the same";
    EXPECT_EQ(MixerValues(kRearSwitch), std::vector<std::uint32_t>{0}) << "no jack is switched";
    // Six speakers fall back the same way.
    Choose(3);
    EXPECT_EQ(Modes()->currentIndex(), 1);
    EXPECT_TRUE(page.Speakers()->IsShown(speakers::SpeakerPosition::Center));
}

TEST_F(KxPage, WithoutDirectSoundTheChannelItemsTellTheMode) {
    const struct {
        std::int64_t mask, geometry;
        int index;
        std::uint32_t rear, center;
    } cases[] = {
        {263, 20, 2, 1, 0}, {51, 20, 2, 1, 0}, {63, 20, 3, 1, 1},
        {3, -1, 0, 0, 0},   {3, 20, 1, 0, 0},  {1599, 20, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mask << " " << c.geometry);
        nlohmann::json p = KxBoard(false);
        // An empty render list leaves no DirectSound config to read.
        p["audio"]["render"] = nlohmann::json::array();
        Build(p);
        SetItem("I", 1, c.mask);
        SetItem("I", 8, c.geometry);
        // The switches start opposite to the expected mode, so the expected values prove the page
        // sets them at start.
        SetMixer(kRearSwitch, {1 - c.rear});
        SetMixer(kCenterSwitch, {1 - c.center});
        Start();
        EXPECT_EQ(Modes()->currentIndex(), c.index);
        EXPECT_EQ(MixerValues(kRearSwitch), std::vector<std::uint32_t>{c.rear});
        EXPECT_EQ(MixerValues(kCenterSwitch), std::vector<std::uint32_t>{c.center});
        // The cable notice is expected for modes 2 and 3 only.
        EXPECT_EQ(Speakers().Kx()->CableNotice(), c.index >= 2);
    }
}

// Mixer changes made outside the window must reach the page. Captions and pictures update
// asynchronously, hence the spins.
TEST_F(KxPage, TheJacksFollowSwitchesChangedElsewhere) {
    Build(KxBoard(true));
    Start();
    Choose(1);
    std::string error;
    ASSERT_TRUE(platform::ChangeMixerControl(kCenterSwitch, {1}, error)) << error;
    EXPECT_TRUE(SpinUntil([&] { return Text("MicIn") == "Center/Subwoofer Speaker Out"; }));
    EXPECT_TRUE(ShowsBitmap(Jack("MicIn"), "KX_ORANGE_JACK"));
    ASSERT_TRUE(platform::ChangeMixerControl(kRearSwitch, {1}, error)) << error;
    EXPECT_TRUE(SpinUntil([&] { return Text("LineIn") == "Rear Speaker Out"; }));
    // The digital output's mute moves the S/PDIF page's enable box.
    auto* enable = window_->Child<controls::TepBMPCheckBox>("SPDIFPanel_KX_Enable_CheckBox");
    ASSERT_TRUE(enable->Checked());
    // Muting the digital output unchecks the S/PDIF enable box and greys its digital-only choice.
    ASSERT_TRUE(platform::ChangeMixerControl(kDigitalMute, {1}, error)) << error;
    EXPECT_TRUE(SpinUntil([&] { return !enable->Checked(); }));
    EXPECT_FALSE(window_->Child("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton")->isEnabled());
}

// Each case is a start-up digital mute plus F item 1. When muted, the box is unchecked and
// digital-only is selected. F item 1 is written to 1 while the mute stays on.
TEST_F(KxPage, TheDigitalOutputGroupStartsAsTheOutputIs) {
    const struct {
        std::uint32_t muted;
        std::int64_t mode;
        bool enabled;
        const char* checked;
        std::int64_t modeAfter;
    } cases[] = {
        {0, 2, true, "OutputDigitalAnalog", 2},
        {0, 1, true, "OutputDigitalOnly", 1},
        // Switched off: digital only, to be chosen again once switched on.
        {1, 2, false, "OutputDigitalOnly", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.muted << " " << c.mode);
        Build(KxBoard(true));
        SetMixer(kDigitalMute, {c.muted});
        SetItem("F", 1, c.mode);
        Start();
        EXPECT_EQ(
            window_->Child<controls::TepBMPCheckBox>("SPDIFPanel_KX_Enable_CheckBox")->Checked(),
            c.enabled);
        EXPECT_EQ(window_
                      ->Child<controls::TepBMPRadioButton>(
                          QStringLiteral("SPDIFPanel_KX_%1_epBMPRadioButton").arg(c.checked))
                      ->Checked(),
                  true);
        EXPECT_EQ(window_->Child("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton")->isEnabled(),
                  c.enabled);
        EXPECT_EQ(Item("F", 1), c.modeAfter);
        EXPECT_EQ(MixerValues(kDigitalMute), std::vector<std::uint32_t>{c.muted});
        EXPECT_EQ(Text("Digital"), "Digital Audio Out");
    }
}

TEST_F(KxPage, AMixerWithoutTheDigitalLineHidesItsCaptionAndPictures) {
    // The KX base profile is loaded and edited rather than written anew.
    nlohmann::json base;
    std::string error;
    ASSERT_TRUE(vhw::LoadProfileJson("ac97-m13-kx-front", base, error)) << error;
    nlohmann::json mixers = base["mixers"];
    auto& playback = mixers[0]["destinations"][0];
    nlohmann::json kept = nlohmann::json::array();
    // Drops the DIGITALOUT source from the first mixer's first destination.
    for (const auto& source : playback["sources"])
        if (source["shortName"] != "DIGITALOUT")
            kept.push_back(source);
    playback["sources"] = kept;
    nlohmann::json p = KxBoard(true);
    p["mixers"] = mixers;
    Build(p);
    Start();
    // All three digital parts must be hidden while the line-out caption stays visible.
    for (const char* name :
         {"SpeakerConfigPanel_KX_Digital_StaticText",
          "SpeakerConfigPanel_KX_DigitalConnector_Image", "SpeakerConfigPanel_KX_DigitalOut_Image"})
        EXPECT_TRUE(window_->Child(name)->isHidden()) << name;
    EXPECT_FALSE(window_->Child("SpeakerConfigPanel_KX_LineOut_StaticText")->isHidden());
}

TEST_F(KxPage, SwitchesNoMixerTakesShowTheInputsGreyed) {
    // A mixer whose shared-jack switches are gone.
    nlohmann::json base;
    std::string error;
    ASSERT_TRUE(vhw::LoadProfileJson("ac97-m13-kx-front", base, error)) << error;
    nlohmann::json mixers = base["mixers"];
    // Removes every ONOFF control from the first destination's sources, taking the shared-jack
    // switches with them.
    for (auto& source : mixers[0]["destinations"][0]["sources"]) {
        nlohmann::json controls = nlohmann::json::array();
        for (const auto& control : source["controls"])
            if (control["type"] != "ONOFF")
                controls.push_back(control);
        source["controls"] = controls;
    }
    nlohmann::json p = KxBoard(false);
    p["mixers"] = mixers;
    Build(p);
    Start();
    // In mode 3 the shared jacks keep their input captions and the pink picture but are greyed;
    // the channel mask is still written as 63.
    Choose(3);
    EXPECT_EQ(Text("LineIn"), "Line In");
    EXPECT_EQ(Text("MicIn"), "Mic In");
    EXPECT_FALSE(Enabled("LineIn"));
    EXPECT_FALSE(Enabled("MicIn"));
    EXPECT_TRUE(ShowsBitmap(Jack("MicIn"), "KX_PINK_JACK"));
    EXPECT_EQ(Item("I", 1), 63) << "the rest of the mode is written";
    // Greyed until the page is built again (a language change runs its set-up).
    Choose(1);
    EXPECT_FALSE(Enabled("LineIn"));
}

// Each KX mode's code and its channel mask with geometry map back to its own index, and its tag
// finds a mode carrying the same DirectSound code.
TEST(KxModes, TheTablesReadBackAsTheyWrite) {
    for (std::size_t i = 0; i < speakers::kKxModes.size(); ++i) {
        const speakers::KxMode& m = speakers::kKxModes[i];
        EXPECT_EQ(speakers::KxModeOfCode(m.code), i);
        EXPECT_EQ(speakers::KxModeOfChannels(m.channelMask, m.geometry), i);
        EXPECT_EQ(speakers::ModeOfTag(m.tag)->directSound, m.code);
    }
    // 7 matches no mode.
    EXPECT_EQ(speakers::KxModeOfCode(7), std::nullopt);
    // The fallback picks are pinned per argument pair: (2, 0x00140004) gives 1, (2, 6) gives 3,
    // (3, 4) gives 1 and (3, 3) gives 2.
    EXPECT_EQ(speakers::KxFallbackMode(2, 0x00140004), 1u);
    EXPECT_EQ(speakers::KxFallbackMode(2, 6), 3u);
    EXPECT_EQ(speakers::KxFallbackMode(3, 4), 1u);
    EXPECT_EQ(speakers::KxFallbackMode(3, 3), 2u);
}

} // namespace
