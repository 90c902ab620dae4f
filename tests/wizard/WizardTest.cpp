// The audio wizard's steps, run without a screen on a machine: the modes it offers, the mode it
// writes where the control panel reads it, and a test sound in every speaker of that mode.
#include "tools/wizard/WizardSteps.h"
#include "tools/wizard/WizardWindow.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPRadioButton.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerModeAccess.h"

#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::SpinUntil;
using wizard::WizardWindow;

// Gathers each offered mode's caption in order, so a whole offered list can be compared in one
// check.
std::vector<std::string> Captions(const std::vector<wizard::ModeChoice>& modes) {
    std::vector<std::string> out;
    for (const auto& m : modes)
        out.push_back(m.caption);
    return out;
}

// An odd channel count offers the same list as the even count below it, so a mode is listed only
// when the codec has all of its channels; for example, 5 channels stops at "4CH Speaker".
TEST(WizardModes, TheCodecsChannelCountLimitsTheList) {
    const struct {
        int channels;
        std::vector<std::string> captions;
    } cases[] = {
        {2, {"Headphone", "2CH Speaker"}},
        {3, {"Headphone", "2CH Speaker"}},
        {4, {"Headphone", "2CH Speaker", "4CH Speaker"}},
        {5, {"Headphone", "2CH Speaker", "4CH Speaker"}},
        {6, {"Headphone", "2CH Speaker", "4CH Speaker", "6CH Speaker"}},
        {8, {"Headphone", "2CH Speaker", "4CH Speaker", "6CH Speaker", "8CH Speaker"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Captions(wizard::OfferedModes(c.channels)), c.captions) << c.channels;
}

// Indexes 0 to 4 pick modes from the eight-channel list. Headphone and 2CH play the same two
// masks. Each larger mode keeps the smaller mode's order as its start and adds two masks.
TEST(WizardModes, SpeakersComeInTheAutomaticTestOrder) {
    const auto modes = wizard::OfferedModes(8);
    const struct {
        std::size_t mode;
        std::vector<platform::DWORD> masks;
    } cases[] = {
        {0, {0x2, 0x1}},
        {1, {0x2, 0x1}},
        {2, {0x2, 0x1, 0x10, 0x20}},
        {3, {0x2, 0x1, 0x10, 0x20, 0x4, 0x8}},
        {4, {0x2, 0x1, 0x10, 0x20, 0x4, 0x8, 0x400, 0x200}},
    };
    for (const auto& c : cases) {
        std::vector<platform::DWORD> masks;
        for (const auto& s : wizard::SpeakersOf(modes[c.mode].mode))
            masks.push_back(s.mask);
        // The caption in the message names the mode whose order differs.
        EXPECT_EQ(masks, c.masks) << modes[c.mode].caption;
    }
}

// What the machine holds after the wizard: the driver's speaker node and channel items, and
// the mode as the control panel reads it.
struct MachineMode {
    // The node values are unsigned and the channel values signed, because Headphone's expected
    // channel geometry is -1.
    std::uint32_t nodeMask = 0, nodeGeometry = 0;
    std::int32_t channelMask = 0, geometry = 0;
    std::uint32_t channelCount = 0;
    platform::DWORD mode = 0;
};

// Uses a fresh driver client each time. It must discover and identify the device before any read.
// Each getter is expected to return 1, and a failed read leaves its field at zero. The mode comes
// through the speaker-mode query the control panel reads.
MachineMode ReadMachineMode() {
    driver::DriverClient d;
    MachineMode m;
    EXPECT_TRUE(d.identity.DiscoverDevice());
    d.identity.GatherIdentity();
    EXPECT_EQ(d.ops.GetSpeakerNodeChannels(m.nodeMask), 1);
    EXPECT_EQ(d.ops.GetSpeakerNodeGeometry(m.nodeGeometry), 1);
    EXPECT_EQ(d.ops.GetSpeakerChannelMask(m.channelMask), 1);
    EXPECT_EQ(d.ops.GetStereoGeometry(m.geometry), 1);
    EXPECT_EQ(d.ops.GetHdChannelCount(m.channelCount), 1);
    EXPECT_EQ(speakers::QuerySpeakerMode(d.ops, nullptr, &m.mode), platform::DS_OK);
    return m;
}

// The machine is built as a member before SetUp runs. SetUp checks it and opens setup_ before any
// test makes a window.
class WizardWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        ASSERT_TRUE(machine_.ok()) << machine_.error();
        ASSERT_TRUE(setup_.Open());
    }
    // A missing child is recorded as a failure naming the object, and the test goes on.
    template <typename T> T* Find(const QString& name) {
        T* found = window_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A person's click, from the keyboard.
    void Press(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }
    void Next() { Press(Find<controls::TRzBmpButton>("AudioWizard_Next_Button")); }

    testing_support::TempMachine machine_{"hd-m16-intel-e204"};
    wizard::SpeakerSetup setup_;
    std::unique_ptr<WizardWindow> window_;
};

// Every case builds a new window on the same machine, so the cases run in order and each sees what
// the one before wrote. That is why 4CH keeps the stereo geometry of 20.
TEST_F(WizardWindowTest, EachModeIsWrittenWhereTheControlPanelReadsIt) {
    const struct {
        const char* caption;
        MachineMode expected;
    } cases[] = {
        {"Headphone", {3, 0xFFFFFFFF, 3, -1, 2, 1}},
        {"2CH Speaker", {3, 20, 3, 20, 2, speakers::kStereoWide}},
        // The node's geometry item is left as the stereo mode before wrote it.
        {"4CH Speaker", {51, 20, 51, 20, 4, 3}},
        {"6CH Speaker", {63, 20, 63, 20, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new window starts on ChooseMode, whatever mode the machine already holds.
        window_ = std::make_unique<WizardWindow>(setup_);
        ASSERT_EQ(window_->CurrentStep(), WizardWindow::ChooseMode);
        const auto& modes = window_->Modes();
        const auto it = std::find_if(modes.begin(), modes.end(),
                                     [&](const auto& m) { return m.caption == c.caption; });
        ASSERT_NE(it, modes.end());
        // The caption's place in Modes() names its radio button; for example, "4CH Speaker" at
        // index 2 is AudioWizard_Mode2_epBMPRadioButton.
        const auto index = it - modes.begin();
        Press(Find<controls::TepBMPRadioButton>(
            QStringLiteral("AudioWizard_Mode%1_epBMPRadioButton").arg(index)));
        EXPECT_EQ(window_->ChosenMode(), index);
        Next();
        // Reaching TestSpeakers means Next has already written the mode, so the machine is read
        // here.
        ASSERT_EQ(window_->CurrentStep(), WizardWindow::TestSpeakers);
        const MachineMode m = ReadMachineMode();
        EXPECT_EQ(m.nodeMask, c.expected.nodeMask);
        EXPECT_EQ(m.nodeGeometry, c.expected.nodeGeometry);
        EXPECT_EQ(m.channelMask, c.expected.channelMask);
        EXPECT_EQ(m.geometry, c.expected.geometry);
        EXPECT_EQ(m.channelCount, c.expected.channelCount);
        EXPECT_EQ(m.mode, c.expected.mode);
    }
}

TEST_F(WizardWindowTest, TestAllPlaysEverySpeakerInTurnThenFinishes) {
    window_ = std::make_unique<WizardWindow>(setup_);
    std::vector<unsigned> played;
    bool finished = false;
    QObject::connect(window_.get(), &WizardWindow::SpeakerPlaying,
                     [&](unsigned mask) { played.push_back(mask); });
    QObject::connect(window_.get(), &WizardWindow::TestsFinished, [&] { finished = true; });
    // Mode3 is the six-channel entry, so "Test all" should play the six masks of the 6CH order.
    Press(Find<controls::TepBMPRadioButton>("AudioWizard_Mode3_epBMPRadioButton"));
    Next();
    Press(Find<controls::TRzBmpButton>("AudioWizard_TestAll_Button"));
    ASSERT_TRUE(SpinUntil([&] { return finished; }, 60000));
    EXPECT_EQ(played, (std::vector<unsigned>{0x2, 0x1, 0x10, 0x20, 0x4, 0x8}));

    // One speaker on its own, then on to the end.
    played.clear();
    finished = false;
    // Speaker4 is the fifth speaker of that order, mask 0x4, and playing it alone still ends with
    // TestsFinished.
    Press(Find<controls::TRzBmpButton>("AudioWizard_Speaker4_Button"));
    ASSERT_TRUE(SpinUntil([&] { return finished; }, 60000));
    EXPECT_EQ(played, std::vector<unsigned>{0x4});
    // The window is shown before Finish, so the hidden check below reflects Finish closing it.
    window_->show();
    Next();
    EXPECT_EQ(window_->CurrentStep(), WizardWindow::Done);
    Next();
    EXPECT_TRUE(window_->isHidden()) << "Finish closes the wizard";
    // 6 is the mode the 6CH case above expects, so the mode chosen earlier survives to the end.
    EXPECT_EQ(ReadMachineMode().mode, 6u);
}

TEST_F(WizardWindowTest, CancelOnTheFirstStepWritesNothing) {
    // The state is read before the window exists, so anything the wizard writes on opening would
    // show as a difference.
    const MachineMode before = ReadMachineMode();
    window_ = std::make_unique<WizardWindow>(setup_);
    window_->show();
    Press(Find<controls::TepBMPRadioButton>("AudioWizard_Mode0_epBMPRadioButton"));
    // Cancel comes after a mode is chosen but before Next, the step where a mode is written.
    Press(Find<controls::TRzBmpButton>("AudioWizard_Cancel_Button"));
    EXPECT_TRUE(window_->isHidden());
    const MachineMode after = ReadMachineMode();
    EXPECT_EQ(after.nodeMask, before.nodeMask);
    EXPECT_EQ(after.mode, before.mode);
}

} // namespace
