// Clicking a speaker of the page plays the test sound into exactly the jack (and contact) the
// mode and the swap switch send it to, measured at the machine's jacks; the automatic test visits
// the mode's speakers in order and stops when asked.
#include "tests/speakers/SpeakerPageFixture.h"
#include "tests/support/JackListener.h"

#include "app/MenuPanel.h"
#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "effects/SoundEffectPanel.h"
#include "platform/Dialogs.h"
#include "speakers/SpeakerModes.h"
#include "vhw/AudioSystem.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

using namespace speaker_tests;
using P = speakers::SpeakerPosition;

// Power speakers in every jack: a low-impedance device would hide what reaches a jack.
void PlugPowerSpeakers() {
    for (std::size_t j = 0; j < vhw::kJackCount; ++j) {
        const auto id = static_cast<vhw::JackId>(j);
        std::string error;
        if (testing_support::CurrentMachine()->audio()->Spec().Jack(id)) {
            ASSERT_TRUE(
                testing_support::CurrentMachine()->audio()->Plug(id, "power-speaker", error))
                << error;
        }
    }
}

struct ClickCase {
    std::uint32_t tag;
    bool swap;
    P clicked;
    std::set<std::string> heard;
};

struct ProfileClicks {
    const char* profile;
    std::vector<ClickCase> clicks;
};

void PrintTo(const ProfileClicks& c, std::ostream* os) {
    *os << c.profile;
}

class SpeakerClicks : public ::testing::TestWithParam<ProfileClicks> {};

TEST_P(SpeakerClicks, EachSpeakerPlaysInItsJack) {
    const ProfileClicks& c = GetParam();
    testing_support::TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    PlugPowerSpeakers();
    platform::ScopedMessageBoxAnswerer boxes;
    SpeakerWindow window;
    speakers::SpeakerConfigPanel& page = window.Page();
    for (const ClickCase& k : c.clicks) {
        SCOPED_TRACE(::testing::Message() << "mode " << k.tag << " swap " << k.swap << " speaker "
                                          << speakers::PositionName(k.clicked));
        ASSERT_TRUE(window.Choose(k.tag));
        auto* swap =
            page.findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_Swap_epBMPCheckBox");
        ASSERT_NE(swap, nullptr);
        if (swap->Checked() != k.swap) {
            ASSERT_FALSE(swap->isHidden()) << "the swap switch is offered in this mode";
            swap->SetChecked(k.swap); // as a click toggles it, then tells the page
            emit swap->Click();
        }
        EXPECT_EQ(MachineInt(c.profile[0] == 'h' ? "J" : "I", 6), k.swap ? 1 : 0);
        testing_support::JackListener listener;
        emit page.Speakers()->OffImage(k.clicked)->Click();
        EXPECT_TRUE(page.Speakers()->IsLit(k.clicked));
        EXPECT_FALSE(page.ModeCombo()->isEnabled()) << "the list waits for the test";
        ASSERT_TRUE(testing_support::SpinUntil([&] { return !page.TestRunning(); }, 20000));
        EXPECT_EQ(listener.Heard(), k.heard);
        EXPECT_FALSE(page.Speakers()->IsLit(k.clicked));
        EXPECT_TRUE(page.ModeCombo()->isEnabled());
    }
    EXPECT_TRUE(boxes.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SpeakerClicks,
    ::testing::Values(
        // AC'97: the mixer's switches make line in the rear and mic in the centre outputs.
        ProfileClicks{"ac97-m12-ich5",
                      {
                          {3000, false, P::LeftHeadPhone, {"lineout.L"}},
                          {3000, false, P::RightHeadPhone, {"lineout.R"}},
                          {3001, false, P::RightFront, {"lineout.R"}},
                          {3002, false, P::LeftBack, {"rear.L", "linein.L"}},
                          {3002, false, P::RightBack, {"rear.R", "linein.R"}},
                          {3003, false, P::Center, {"clfe.L", "micin.L"}},
                          {3003, false, P::SubWoofer, {"clfe.R", "micin.R"}},
                          {3003, true, P::Center, {"clfe.R", "micin.R"}},
                          {3003, true, P::SubWoofer, {"clfe.L", "micin.L"}},
                      }},
        // HD audio with three rear jacks: the pins' output switches retask them.
        ProfileClicks{"hd-m16-intel-e204",
                      {
                          {3001, false, P::LeftFront, {"lineout.L"}},
                          {3002, false, P::LeftBack, {"linein.L"}},
                          {3003, false, P::RightBack, {"linein.R"}},
                          {3003, false, P::Center, {"micin.L"}},
                          {3003, true, P::Center, {"micin.R"}},
                          // Dolby Digital 5.1 hides the swap switch; the swap stays in force.
                          {3005, true, P::SubWoofer, {"micin.L"}},
                      }},
        // Eight channels, with the Dolby pictures standing for the side speakers.
        ProfileClicks{"hd-m16-kx-2a0f",
                      {
                          {3004, false, P::LeftBack, {"rear.L"}},
                          {3004, false, P::DolbyLeftSurround, {"side.L"}},
                          {3004, false, P::DolbyRightSurround, {"side.R"}},
                          {3003, false, P::DolbyRightSurround, {"rear.R"}},
                          {3004, true, P::SubWoofer, {"clfe.L"}},
                      }}),
    [](const ::testing::TestParamInfo<ProfileClicks>& param) {
        std::string n = param.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

TEST(SpeakerClicks, ASecondClickWhileATestPlaysAndASpeakerOutsideTheMode) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    PlugPowerSpeakers();
    SpeakerWindow window;
    speakers::SpeakerConfigPanel& page = window.Page();
    ASSERT_TRUE(window.Choose(speakers::kTagTwo));
    testing_support::JackListener listener;
    emit page.Speakers()->OffImage(P::LeftFront)->Click();
    ASSERT_TRUE(page.TestRunning());
    emit page.Speakers()->OffImage(P::RightFront)->Click();
    EXPECT_FALSE(page.Speakers()->IsLit(P::RightFront)) << "ignored while the left one plays";
    ASSERT_TRUE(testing_support::SpinUntil([&] { return !page.TestRunning(); }, 20000));
    EXPECT_EQ(listener.Heard(), (std::set<std::string>{"lineout.L"}));
    // The centre speaker is not in the two-channel picture: nothing plays, the list stays free.
    emit page.Speakers()->OffImage(P::Center)->Click();
    EXPECT_FALSE(page.TestRunning());
    EXPECT_TRUE(page.ModeCombo()->isEnabled());
}

std::vector<std::string> AutoTestOrder(const char* profile, std::uint32_t tag) {
    testing_support::TempMachine machine(profile);
    EXPECT_TRUE(machine.ok()) << machine.error();
    PlugPowerSpeakers();
    SpeakerWindow window;
    speakers::SpeakerConfigPanel& page = window.Page();
    EXPECT_TRUE(window.Choose(tag));
    testing_support::JackListener listener;
    auto* autoTest =
        page.findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_AutoTest_epBMPCheckBox");
    autoTest->SetChecked(true);
    emit autoTest->Click();
    EXPECT_FALSE(autoTest->Checked()) << "the box unchecks at once";
    EXPECT_FALSE(page.ModeCombo()->isEnabled());
    const bool done = testing_support::SpinUntil(
        [&] { return !page.TestRunning() && page.ModeCombo()->isEnabled(); }, 60000);
    EXPECT_TRUE(done);
    // A step that ends posts the next one: let the last notices through.
    testing_support::SpinUntil([] { return false; }, 300);
    EXPECT_FALSE(page.TestRunning()) << "nothing plays after the last speaker";
    return listener.Order();
}

TEST(SpeakerAutoTest, VisitsTheSpeakersInOrder) {
    EXPECT_EQ(AutoTestOrder("hd-m16-kx-2a0f", speakers::kTagEight),
              (std::vector<std::string>{"lineout.R", "lineout.L", "rear.L", "rear.R", "clfe.L",
                                        "clfe.R", "side.R", "side.L"}));
    EXPECT_EQ(AutoTestOrder("ac97-m12-ich5", speakers::kTagHeadphone),
              (std::vector<std::string>{"lineout.R", "lineout.L"}));
}

TEST(SpeakerAutoTest, StopsWhenAskedAgain) {
    testing_support::TempMachine machine("hd-m16-kx-2a0f");
    ASSERT_TRUE(machine.ok()) << machine.error();
    PlugPowerSpeakers();
    SpeakerWindow window;
    speakers::SpeakerConfigPanel& page = window.Page();
    ASSERT_TRUE(window.Choose(speakers::kTagEight));
    testing_support::JackListener listener;
    auto* autoTest =
        page.findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_AutoTest_epBMPCheckBox");
    autoTest->SetChecked(true);
    emit autoTest->Click();
    // While the second speaker plays, the box is checked again: the sequence ends.
    ASSERT_TRUE(testing_support::SpinUntil([&] { return listener.Order().size() >= 2; }, 20000));
    autoTest->SetChecked(true);
    emit autoTest->Click();
    ASSERT_TRUE(testing_support::SpinUntil([&] { return !page.TestRunning(); }, 20000));
    testing_support::SpinUntil([] { return false; }, 300);
    EXPECT_FALSE(page.TestRunning());
    EXPECT_LE(listener.Order().size(), 2u);
    EXPECT_TRUE(page.ModeCombo()->isEnabled());
}

} // namespace

namespace {

// The menu keeps the speaker page while a speaker plays, alone or in the automatic test; after
// the last one it changes pages again.
TEST(SpeakerTestMenu, PagesStayWhileSpeakersAreTested) {
    struct Case {
        const char* name;
        void (*start)(speakers::SpeakerConfigPanel&);
    } cases[] = {
        {"one speaker",
         [](speakers::SpeakerConfigPanel& page) {
             emit page.Speakers()->OffImage(P::LeftFront)->Click();
         }},
        {"the automatic test",
         [](speakers::SpeakerConfigPanel& page) {
             auto* box = page.findChild<controls::TepBMPCheckBox*>(
                 "SpeakerConfigPanel_AutoTest_epBMPCheckBox");
             box->SetChecked(true);
             emit box->Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempMachine machine("hd-m16-intel-e204");
        ASSERT_TRUE(machine.ok()) << machine.error();
        PlugPowerSpeakers();
        SpeakerWindow window;
        speakers::SpeakerConfigPanel& page = window.Page();
        window.Form().ShowPage(Page::SpeakerConfig);
        ASSERT_TRUE(window.Choose(speakers::kTagFour));
        c.start(page);
        ASSERT_TRUE(page.TestRunning());
        // The user clicks the menu again and again until the speakers are done, also between
        // the steps of the automatic test.
        int refused = 0;
        const bool done = testing_support::SpinUntil(
            [&] {
                if (!page.TestRunning() && !page.AutoTestRunning())
                    return true;
                emit window.Form().Menu()->EntryClicked(Page::SoundEffect);
                EXPECT_EQ(window.Form().VisiblePage(), static_cast<int>(Page::SpeakerConfig));
                ++refused;
                return false;
            },
            60000);
        ASSERT_TRUE(done);
        EXPECT_GT(refused, 0);
        emit window.Form().Menu()->EntryClicked(Page::SoundEffect);
        EXPECT_EQ(window.Form().VisiblePage(), static_cast<int>(Page::SoundEffect));
    }
}

// A speaker test plays without the sound-effect page's environment and puts it back after.
TEST(SpeakerTestEnvironment, TheEnvironmentPausesWhileASpeakerPlays) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow window;
    auto* effects = window.Form().PageAs<effects::SoundEffectPanel>(Page::SoundEffect);
    QComboBox* environment = effects->EnvironmentCombo();
    ASSERT_GT(environment->count(), 3);
    environment->setCurrentIndex(3);
    effects->SoundEffectPanel_Environment_ComboBoxChange();
    speakers::SpeakerConfigPanel& page = window.Page();
    ASSERT_TRUE(window.Choose(speakers::kTagTwo));
    emit page.Speakers()->OffImage(P::RightFront)->Click();
    ASSERT_TRUE(page.TestRunning());
    EXPECT_EQ(environment->currentIndex(), 0);
    EXPECT_EQ(effects->Environment().State().index, 0);
    ASSERT_TRUE(testing_support::SpinUntil([&] { return !page.TestRunning(); }, 20000));
    EXPECT_EQ(environment->currentIndex(), 3);
    EXPECT_EQ(effects->Environment().State().index, 3);
}

} // namespace
