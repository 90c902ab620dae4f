// The S/PDIF page on the real window: each mode and rate writes the driver's and mixer's items,
// a refused rate is shown and undone, the input status follows what the machine's input
// receives while the page is open, and the board-specific controls do what they say.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "platform/Dialogs.h"
#include "platform/MachineContext.h"
#include "spdif/PassThroughWarningForm.h"
#include "spdif/SpdifPanel.h"
#include "vhw/MixerModel.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

using app::Page;
using testing_support::BinaryFolder;
using testing_support::SpinUntil;

// Mixer control ids that MixerValue reads and the KX set-up writes; the tests below expect
// kSpdifSwitch to read 1 when the output is off and 0 when it plays, and kMonitorSwitch to read 1
// while monitoring is on.
constexpr std::uint32_t kSpdifSwitch = 11, kMonitorSwitch = 26, kMasterMute = 2;

// Fixture that stands up a whole control-centre window on a temporary machine, opens it at the
// S/PDIF page, and checks results both through the widgets and through the machine's own driver
// items and mixer store.
class SpdifPageTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::EnsureApplication<QApplication>(); }

    // Build always closes the previous window and machine before making the new machine, so a test
    // can run several profiles in a row, each on a fresh machine.
    void Build(const nlohmann::json& profile) {
        Close();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        Open();
    }
    void Build(const std::string& profile) {
        Close();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        Open();
    }
    // Order matters: the form was built on a reference to *state_, so it goes first; the machine
    // goes last, after everything that used it.
    void Close() {
        form_.reset();
        state_.reset();
        machine_.reset();
    }
    // ASSERT inside a void helper only leaves Open, so page_ may stay null after a failed start;
    // the test itself records the failure.
    void Open() {
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        state_ = std::make_unique<app::ControlCenter>();
        // The window is made only when start-up decides to show it; any other decision means the
        // page cannot be tested.
        ASSERT_EQ(app::DecideStart(*state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        form_->show();
        form_->ShowPage(Page::Spdif);
        // Processing events lets the page show and lay out before it is looked up by object name
        // and checked for visibility.
        QApplication::processEvents();
        page_ = form_->findChild<spdif::SpdifPanel*>("SPDIFPanel");
        ASSERT_NE(page_, nullptr);
        ASSERT_TRUE(page_->isVisible());
    }

    // A missing control records a failure but returns null, so the callers below answer false or
    // an empty string instead of crashing.
    template <typename T = QWidget> T* Find(const QString& name) {
        T* w = form_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A click of the mouse, as the user would: only on a control that shows and is enabled.
    void Click(const QString& name) {
        // Each check stops the click early, so a hidden or disabled control counts as a failure
        // rather than a silent no-op.
        QWidget* w = Find(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << name.toStdString();
        ASSERT_TRUE(w->isEnabled()) << name.toStdString();
        // The click lands at the widget's centre; processing events afterwards lets every write
        // and repaint it triggers finish before the caller checks.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    // A name that exists but is not a TepBMPRadioButton casts to null and reads as unchecked,
    // besides failing inside Find.
    bool Checked(const QString& name) {
        auto* b = Find<controls::TepBMPRadioButton>(name);
        return b && b->Checked();
    }
    bool Enabled(const QString& name) {
        QWidget* w = Find(name);
        return w && w->isEnabled();
    }
    bool Shows(const QString& name) {
        QWidget* w = Find(name);
        return w && w->isVisible();
    }
    QString Text(const QString& name) {
        auto* l = Find<QLabel>(name);
        return l ? l->text() : QString();
    }
    // Reads a driver item from the current machine, not from the page, and returns its first four
    // bytes as a 32-bit value.
    std::uint32_t Item(const std::string& set, std::uint32_t item) {
        vhw::Bytes v;
        std::string error;
        EXPECT_TRUE(testing_support::CurrentMachine()->driver().ReadItem(set, item, v, error))
            << error;
        return vhw::ReadU32(v, 0);
    }
    // A new MixerModel over the machine's mixer list and store is built on every call, so the
    // value is what is stored now, not anything the page has cached.
    std::uint32_t MixerValue(std::uint32_t id) {
        vhw::Machine& m = *testing_support::CurrentMachine();
        vhw::MixerModel model(m.profile().mixers, m.db());
        std::vector<std::uint32_t> values;
        EXPECT_TRUE(model.Read(id, values)) << id;
        // 0xFFFFFFFF stands for "no value read"; no test expects it, so an empty read fails the
        // comparison.
        return values.empty() ? 0xFFFFFFFF : values[0];
    }
    // Another program of the machine; our window keeps answering the bus meanwhile.
    int Cvmachine(std::vector<std::string> args) {
        // The other program gets this machine's root, so it acts on the same temporary machine as
        // the window.
        args.insert(args.end(), {"--root", machine_->root().string()});
        // -1 marks "still running"; the worker thread overwrites it with the exit code once the
        // process ends.
        int code = -1;
        std::thread other([&] {
            code = testing_support::RunProcess(BinaryFolder() / "cvmachine", args).exitCode;
        });
        // Waiting on the main thread with SpinUntil, not with join, keeps the event loop turning;
        // join only follows once the code has arrived or 20 s have passed.
        SpinUntil([&] { return code != -1; }, 20000);
        other.join();
        // Delivers whatever the other program's change set off before the caller looks at the
        // page.
        QApplication::processEvents();
        return code;
    }

    void TearDown() override { Close(); }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
    // Points into form_'s widget tree; it is valid only while form_ lives and is set again by each
    // Open.
    spdif::SpdifPanel* page_ = nullptr;
};

// One click in the mode walk: outputSwitch is the expected kSpdifSwitch mixer value, outputMode
// the expected "F" 1 item, and passThrough the expected value of the group's pass-through item.
struct ModeStep {
    const char* button; // after the group's prefix
    std::uint32_t outputSwitch, outputMode, passThrough;
};

// One board for the mode walk; passSet and passItem are checked only when passThroughOffered is
// true.
struct ModeCase {
    const char* profile;
    const char* prefix;  // the group's control prefix
    const char* passSet; // where pass-through lives: "I" 13 (AC'97) or "O" 0 (HD)
    std::uint32_t passItem;
    bool passThroughOffered;
    bool warning; // "digital and analog" explains itself
};

// gtest calls this overload to print a parameter, so failures name the profile rather than dumping
// the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.profile;
}

// Combines the window fixture with a ModeCase parameter, so each instantiated profile gets its own
// fresh fixture.
class SpdifModes : public SpdifPageTest, public ::testing::WithParamInterface<ModeCase> {};

// The steps below reach every mode from a different one: pass-through, then digital-and-analog, no
// output, digital only, and back through no output to digital-and-analog.
TEST_P(SpdifModes, EachModeWritesItsItems) {
    const ModeCase& c = GetParam();
    Build(std::string(c.profile));
    // Captures any message box raised during the walk; at the end the test expects none.
    platform::ScopedMessageBoxAnswerer boxes;
    const QString prefix = QString::fromLatin1(c.prefix);
    // Worked example: NoOutput expects kSpdifSwitch 1, "F" 1 = 1 and pass-through 0, while
    // digital-and-analog expects switch 0, mode 2 and pass-through 0.
    const ModeStep steps[] = {
        {"PassThrough", 0, 1, 1}, {"OutputDigitalAndAnalog", 0, 2, 0},
        {"NoOutput", 1, 1, 0},    {"OutputepDigitalOnly", 0, 1, 0},
        {"NoOutput", 1, 1, 0},    {"OutputDigitalAndAnalog", 0, 2, 0},
    };
    EXPECT_TRUE(Checked(prefix + "OutputepDigitalOnly_epBMPRadioButton")) << "the profile's mode";
    EXPECT_EQ(Shows(prefix + "PassThrough_epBMPRadioButton"), c.passThroughOffered);
    // Clicking OutputepDigitalOnly first would change nothing, since the profile already starts in
    // that mode.
    for (const ModeStep& s : steps) {
        // On a board without pass-through the button is hidden, and Click would fail on it, so its
        // step is left out.
        if (!c.passThroughOffered && std::string(s.button) == "PassThrough")
            continue;
        SCOPED_TRACE(s.button);
        const QString button = prefix + s.button + "_epBMPRadioButton";
        Click(button);
        EXPECT_EQ(MixerValue(kSpdifSwitch), s.outputSwitch);
        EXPECT_EQ(Item("F", 1), s.outputMode);
        if (c.passThroughOffered) {
            EXPECT_EQ(Item(c.passSet, c.passItem), s.passThrough);
        }
        // Exactly one of the four radio buttons is checked after each click: the one just clicked.
        for (const char* other :
             {"NoOutput", "OutputepDigitalOnly", "OutputDigitalAndAnalog", "PassThrough"})
            EXPECT_EQ(Checked(prefix + other + "_epBMPRadioButton"), std::string(other) == s.button)
                << other;
    }
    // The warning form exists only on boards where digital-and-analog warns, and it is still
    // showing because nothing in the walk closed it.
    ASSERT_EQ(page_->WarningForm() != nullptr, c.warning);
    if (c.warning) {
        EXPECT_TRUE(page_->WarningForm()->isVisible());
    }
    EXPECT_TRUE(boxes.Requests().empty());
}

// Four boards covering both control prefixes, both places pass-through is kept, and one AC'97
// board that offers no pass-through and no warning.
INSTANTIATE_TEST_SUITE_P(
    Groups, SpdifModes,
    ::testing::Values(ModeCase{"ac97-m12-ich5", "SPDIFPanel_", "I", 13, true, true},
                      ModeCase{"ac97-m9-r20-uaj", "SPDIFPanel_SPDIFOUT_", "I", 13, false, false},
                      ModeCase{"hd-m16-intel-e204", "SPDIFPanel_", "O", 0, true, true},
                      ModeCase{"hd-m18-plain", "SPDIFPanel_SPDIFOUT_", "O", 0, true, true}));

// On AC'97 the rate is a flag in "F" 8 rather than a rate in Hz, and 44.1 kHz cannot be combined
// with digital-and-analog output.
TEST_F(SpdifPageTest, Ac97RatesWriteTheRateFlagAndGateDigitalAndAnalog) {
    Build(std::string("ac97-m12-ich5"));
    EXPECT_TRUE(Checked("SPDIFPanel_48KHZ_epBMPRadioButton"));
    // Null here, rather than hidden, means the control is simply not in the tree; a failed Find
    // would also be reported, so findChild is used directly.
    EXPECT_EQ(form_->findChild<QWidget*>("SPDIFPanel_96KHZ_epBMPRadioButton"), nullptr)
        << "96 kHz is the output group's";
    // Digital-and-analog is chosen first so the 44.1 kHz click has a mode to push back to digital
    // only.
    Click("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton");
    Click("SPDIFPanel_44_1KHZ_epBMPRadioButton");
    EXPECT_NE(Item("F", 8), 0u);
    EXPECT_EQ(Item("F", 1), 1u) << "44.1 kHz leaves digital and analog";
    EXPECT_TRUE(Checked("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton"));
    EXPECT_FALSE(Enabled("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton"));
    EXPECT_EQ(page_->RateHz(), 44100u);
    // Going back to 48 kHz clears the flag and gives digital-and-analog back; the earlier forced
    // switch to digital only is not undone.
    Click("SPDIFPanel_48KHZ_epBMPRadioButton");
    EXPECT_EQ(Item("F", 8), 0u);
    EXPECT_TRUE(Enabled("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton"));
    EXPECT_TRUE(Checked("SPDIFPanel_48KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Checked("SPDIFPanel_44_1KHZ_epBMPRadioButton"));
    // Pass-through plays at 48 kHz and leaves no rate to choose until another mode.
    Click("SPDIFPanel_44_1KHZ_epBMPRadioButton");
    Click("SPDIFPanel_PassThrough_epBMPRadioButton");
    EXPECT_EQ(Item("F", 8), 0u);
    EXPECT_FALSE(Enabled("SPDIFPanel_44_1KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Enabled("SPDIFPanel_48KHZ_epBMPRadioButton"));
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_TRUE(Enabled("SPDIFPanel_44_1KHZ_epBMPRadioButton"));
}

// HD boards write the chosen rate in Hz to "P" 1; each profile lists the buttons it shows.
TEST_F(SpdifPageTest, HdRatesWriteTheRateItem) {
    const struct {
        const char* profile;
        const char* prefix;
        std::vector<std::uint32_t> shown;
    } cases[] = {
        {"hd-m16-intel-e204", "SPDIFPanel_", {44100, 48000}},
        {"hd-m18-plain", "SPDIFPanel_SPDIFOUT_", {44100, 48000, 96000}},
        {"hd-m16-kx-2a0f", "SPDIFPanel_", {44100, 48000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Build(std::string(c.profile));
        const QString prefix = QString::fromLatin1(c.prefix);
        // The button name is built from the rate, e.g. 44100 gives "44_1KHZ" and 96000 gives
        // "96KHZ".
        for (std::uint32_t hz : c.shown) {
            const QString name = prefix +
                                 (hz == 44100   ? "44_1KHZ"
                                  : hz == 48000 ? "48KHZ"
                                                : "96KHZ") +
                                 "_epBMPRadioButton";
            Click(name);
            EXPECT_EQ(Item("P", 1), hz);
            EXPECT_TRUE(Checked(name));
            EXPECT_EQ(page_->RateHz(), hz);
        }
    }
}

// The rate is asked of the codec when the button is clicked, not when the page opens, so a refusal
// shows up on an ordinary click.
TEST_F(SpdifPageTest, ARefusedRateShowsItsBoxAndTheDriversRateReturns) {
    Build(std::string("hd-m18-plain"));
    // 44.1 kHz is the profile's starting rate, the value the refusal must fall back to.
    ASSERT_EQ(Item("P", 1), 44100u);
    // The codec stops offering 96 kHz while the page shows the button.
    ASSERT_EQ(Cvmachine({"set", "P", "0", "03000000"}), 0);
    platform::ScopedMessageBoxAnswerer boxes;
    Click("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton");
    // Exactly one box, carrying the driver call's text, is shown; the button, RateHz and the
    // driver item all go back to 44100.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "AzSetOutputSampleRate(96000) Fail.");
    EXPECT_EQ(Item("P", 1), 44100u);
    EXPECT_TRUE(Checked("SPDIFPanel_SPDIFOUT_44_1KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Checked("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton"));
    EXPECT_EQ(page_->RateHz(), 44100u);
}

// Pass-through holds the rate buttons disabled, and the hold is taken from the mode itself, so a
// Refresh does not release it.
TEST_F(SpdifPageTest, PassThroughHoldsTheHdRatesUntilAnotherMode) {
    Build(std::string("hd-m16-intel-e204"));
    Click("SPDIFPanel_PassThrough_epBMPRadioButton");
    EXPECT_FALSE(Enabled("SPDIFPanel_44_1KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Enabled("SPDIFPanel_48KHZ_epBMPRadioButton"));
    // Coming back to the window keeps them held: pass-through is still on.
    page_->Refresh();
    EXPECT_FALSE(Enabled("SPDIFPanel_48KHZ_epBMPRadioButton"));
    EXPECT_TRUE(Checked("SPDIFPanel_PassThrough_epBMPRadioButton"));
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_TRUE(Enabled("SPDIFPanel_44_1KHZ_epBMPRadioButton"));
    EXPECT_TRUE(Enabled("SPDIFPanel_48KHZ_epBMPRadioButton"));
}

// One step of the input walk: the expected lock, the rate caption (or "-----") and the validity
// caption after the command runs.
struct InputCase {
    std::vector<std::string> command; // cvmachine's words
    bool locked;
    const char* rate;
    const char* validity;
};

// The input status follows the machine's receiver with no click, so each check waits with
// SpinUntil until the page has caught up.
TEST_F(SpdifPageTest, InputStatusFollowsTheMachinesInputWhileThePageIsOpen) {
    const InputCase steps[] = {
        {{"spdif-in", "tone", "44100"}, true, "44.1KHz - PCM", "Valid"},
        {{"spdif-in", "tone", "48000", "--ac3"}, true, "48KHz - AC3", "Valid"},
        {{"spdif-in", "tone", "96000"}, true, "-----", "Valid"},
        {{"spdif-in", "tone", "32000", "--invalid"}, true, "32KHz - PCM", "Invalid"},
        {{"spdif-in", "--unplug"}, false, "-----", "-----"},
        {{"spdif-in", "tone", "48000", "440"}, true, "48KHz - PCM", "Valid"},
    };
    // statusSet names the driver set whose item 3 holds the input status word on that board: "I"
    // on AC'97, "J" on HD.
    const struct {
        const char* profile;
        const char* prefix;
        const char* statusSet;
    } profiles[] = {
        {"ac97-m12-ich5", "SPDIFPanel_", "I"},
        {"ac97-m13-pelor5", "SPDIFPanel_SPDIFIN_", "I"},
        {"hd-m16-intel-e204", "SPDIFPanel_", "J"},
    };
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.profile);
        Build(std::string(p.profile));
        const QString prefix = QString::fromLatin1(p.prefix);
        for (const InputCase& s : steps) {
            // The trace label is the command's last word, e.g. "44100", "--ac3", "--unplug" or
            // "440".
            SCOPED_TRACE(s.command.back());
            ASSERT_EQ(Cvmachine(s.command), 0);
            EXPECT_TRUE(SpinUntil([&] {
                return Text(prefix + "SamplingRate_epLabel") == s.rate &&
                       Text(prefix + "DataValidation_epLabel") == s.validity &&
                       Shows(prefix + "StatusOn_Image") == s.locked;
            })) << Text(prefix + "SamplingRate_epLabel").toStdString()
                << " / " << Text(prefix + "DataValidation_epLabel").toStdString();
            // The lock and unlock images are shown one at a time, and the rate image only while a
            // rate is named.
            EXPECT_EQ(Shows(prefix + "StatusOff_Image"), !s.locked);
            EXPECT_EQ(Shows(prefix + "SamplingRateOn_Image"), std::string(s.rate) != "-----");
            // The status caption reads "Lock" whether or not the input is locked; only the images
            // change.
            EXPECT_EQ(Text(prefix + "Status_epLabel"), "Lock");
        }
        // A word with bits of no meaning set still shows what its meaningful bits say.
        ASSERT_EQ(Cvmachine({"set", p.statusSet, "3", "fdffff72"}), 0);
        EXPECT_TRUE(
            SpinUntil([&] { return Text(prefix + "SamplingRate_epLabel") == "48KHz - PCM"; }));
        EXPECT_EQ(Text(prefix + "DataValidation_epLabel"), "Valid");
        EXPECT_TRUE(Shows(prefix + "StatusOn_Image"));
    }
}

// Both the label and the button run auto-lock, and each brings back the status of the stream last
// fed in.
TEST_F(SpdifPageTest, AutoLockLocksOntoTheInputAgain) {
    Build(std::string("ac97-m12-ich5"));
    ASSERT_EQ(Cvmachine({"spdif-in", "tone", "44100"}), 0);
    // The receiver lost the stream.
    ASSERT_EQ(Cvmachine({"set", "I", "3", "00000000"}), 0);
    ASSERT_TRUE(SpinUntil([&] { return Shows("SPDIFPanel_StatusOff_Image"); }));
    Click("SPDIFPanel_AutoLock_epLabel");
    EXPECT_TRUE(Shows("SPDIFPanel_StatusOn_Image"));
    EXPECT_EQ(Text("SPDIFPanel_SamplingRate_epLabel"), "44.1KHz - PCM");
    // After auto-lock the word reads 0x40000000, which the decoder shows as locked, 44.1 kHz PCM
    // and valid.
    EXPECT_EQ(Item("I", 3), 0x40000000u);
    ASSERT_EQ(Cvmachine({"set", "I", "3", "00000000"}), 0);
    ASSERT_TRUE(SpinUntil([&] { return Shows("SPDIFPanel_StatusOff_Image"); }));
    Click("SPDIFPanel_AutoLock_epBMPButton");
    EXPECT_TRUE(Shows("SPDIFPanel_StatusOn_Image"));
}

// The switch's State runs the other way from the mixer: State 1 while kMonitorSwitch is 0, and
// State 0 while it is 1.
TEST_F(SpdifPageTest, MonitorSwitchWritesTheMixerAndFollowsIt) {
    Build(std::string("ac97-m12-ich5"));
    auto* monitor = Find<controls::TepBMPSwitch>("SPDIFPanel_RealTimeMonitor_epBMPSwitch");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->State(), 1) << "off, as the mixer starts";
    Click("SPDIFPanel_RealTimeMonitor_epBMPSwitch");
    EXPECT_EQ(MixerValue(kMonitorSwitch), 1u);
    EXPECT_EQ(monitor->State(), 0);
    Click("SPDIFPanel_RealTimeMonitor_epBMPSwitch");
    EXPECT_EQ(MixerValue(kMonitorSwitch), 0u);
    // Another program changes the mixer: the page hears of it.
    ASSERT_EQ(Cvmachine({"mixer", "set", "26", "1"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return monitor->State() == 0; }));
    // kSpdifSwitch 1 selects no output on the page, and 0 brings back digital only.
    ASSERT_EQ(Cvmachine({"mixer", "set", "11", "1"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Checked("SPDIFPanel_NoOutput_epBMPRadioButton"); }));
    EXPECT_EQ(page_->Mode(), spdif::OutputMode::NoOutput);
    ASSERT_EQ(Cvmachine({"mixer", "set", "11", "0"}), 0);
    EXPECT_TRUE(
        SpinUntil([&] { return Checked("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton"); }));
}

// This notebook profile leaves only the 44.1 and 48 kHz buttons; the mode buttons and the 96 kHz
// button are hidden.
TEST_F(SpdifPageTest, WithoutAMonitorSwitchTheMonitorControlsAreDisabled) {
    Build(std::string("hd-m16-lumo-81a0"));
    // This notebook shows only its rates.
    EXPECT_TRUE(Shows("SPDIFPanel_SPDIFOUT_44_1KHZ_epBMPRadioButton"));
    EXPECT_TRUE(Shows("SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Shows("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton"));
    for (const char* hidden : {"NoOutput", "OutputepDigitalOnly", "PassThrough"})
        EXPECT_FALSE(Shows(QString("SPDIFPanel_SPDIFOUT_") + hidden + "_epBMPRadioButton"))
            << hidden;
    // The rate is still written to "P" 1 in Hz, as on the other HD boards.
    Click("SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton");
    EXPECT_EQ(Item("P", 1), 48000u);
}

// The box writes 1 and 0 to "P" 6 with each click, and starts unticked.
TEST_F(SpdifPageTest, AutomaticSampleRateWritesTheDriversSwitch) {
    Build(std::string("hd-m16-intel-e204"));
    auto* box = Find<controls::TepBMPCheckBox>("SPDIFPanel_AutoSampleRate_CheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text("SPDIFPanel_AutoSampleRate_Label"), "Automatic");
    EXPECT_FALSE(box->Checked());
    Click("SPDIFPanel_AutoSampleRate_CheckBox");
    EXPECT_EQ(Item("P", 6), 1u);
    EXPECT_TRUE(box->Checked());
    Click("SPDIFPanel_AutoSampleRate_CheckBox");
    EXPECT_EQ(Item("P", 6), 0u);
    // Without the driver's offer there is no box.
    Build(std::string("hd-m18-plain"));
    EXPECT_FALSE(Shows("SPDIFPanel_SPDIFOUT_AutoSampleRate_CheckBox"));
}

// The "never show" choice is read each time digital-and-analog is picked; only OK with the box
// ticked stores it.
TEST_F(SpdifPageTest, TheWarningIsNotShownAgainOnceTheUserSaysSo) {
    Build(std::string("ac97-m12-ich5"));
    Click("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton");
    spdif::TSPDIF_PassThroughWarning_Form* form = page_->WarningForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("SPDIF_WarningText_Label")->text().toStdString(),
              "The recording source will be fixed in \"Stereo Mix\" when choosing this mode, and "
              "the output from S/PDIF will be the same with what you hear from Line-Out.");
    EXPECT_EQ(form->windowTitle(), "Information");
    // Closed with OK, the box unticked: shown again next time.
    form->findChild<QPushButton*>("SPDIF_OK_Button")->click();
    EXPECT_FALSE(form->isVisible());
    // The mode is left and chosen again, because choosing the mode already selected would not show
    // the form again.
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    Click("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton");
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(form->findChild<QCheckBox*>("SPDIF_NeverShow_CheckBox")->isChecked())
        << "the flag starts at 0 for each showing";
    form->findChild<QCheckBox*>("SPDIF_NeverShow_CheckBox")->setChecked(true);
    form->findChild<QPushButton*>("SPDIF_OK_Button")->click();
    const auto stored = testing_support::CurrentMachine()->db().GetValue(
        "HKCU", "Software\\Ostrel\\AC97 Audio", "NeverShowDAWInfo");
    // The choice is stored as a value of type 3 holding the four bytes 1, 0, 0, 0.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, 3u);
    EXPECT_EQ(stored->data, (vhw::Bytes{1, 0, 0, 0}));
    // With the choice stored, the form stays hidden, yet the mode is still written: "F" 1 reads 2.
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    Click("SPDIFPanel_OutputDigitalAndAnalog_epBMPRadioButton");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Item("F", 1), 2u);
}

// The machine is built by hand so the mixer can be written before Open; the page reads the switch
// as it opens.
TEST_F(SpdifPageTest, KxGroupSwitchesTheDigitalOutput) {
    // The digital output starts switched off: the KX speaker page's set-up leaves the group
    // waiting for its enable box.
    Close();
    machine_ = std::make_unique<testing_support::TempMachine>("ac97-m13-kx-front");
    ASSERT_TRUE(machine_->ok()) << machine_->error();
    {
        auto& m = *testing_support::CurrentMachine();
        vhw::MixerModel mixers(m.profile().mixers, m.db());
        std::string error;
        // kSpdifSwitch 1 is the "output off" state the page must find at start.
        ASSERT_TRUE(mixers.Write(kSpdifSwitch, {1}, error)) << error;
    }
    Open();
    int changes = 0;
    // Counts every change signal; the four clicks below (enable, both modes, disable) must give
    // exactly 4.
    QObject::connect(page_, &spdif::SpdifPanel::KxDigitalOutputChanged, [&] { ++changes; });
    EXPECT_EQ(Text("SPDIFPanel_KX_Enable_Label"), "Enable digital audio output");
    EXPECT_FALSE(Enabled("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton"));
    Click("SPDIFPanel_KX_Enable_CheckBox");
    EXPECT_EQ(MixerValue(kSpdifSwitch), 0u);
    EXPECT_TRUE(Enabled("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton"));
    EXPECT_TRUE(Enabled("SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButton"));
    // The mic-mute id is taken from the records the running window holds, not from a fixed number.
    const std::uint32_t micMute = state_->mixer.Records().MicMute.controlId;
    EXPECT_EQ(MixerValue(micMute), 0u);
    Click("SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButton");
    EXPECT_EQ(Item("F", 1), 2u);
    EXPECT_EQ(MixerValue(micMute), 0u);
    // Digital only also mutes the mic, digital-and-analog leaves it as it was, and turning the
    // output off does not unmute it.
    Click("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton");
    EXPECT_EQ(Item("F", 1), 1u);
    EXPECT_EQ(MixerValue(micMute), 1u);
    EXPECT_TRUE(Checked("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton"));
    EXPECT_FALSE(Checked("SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButton"));
    Click("SPDIFPanel_KX_Enable_CheckBox");
    EXPECT_EQ(MixerValue(kSpdifSwitch), 1u);
    EXPECT_FALSE(Enabled("SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButton"));
    EXPECT_EQ(MixerValue(micMute), 1u);
    EXPECT_EQ(changes, 4);
}

// Each case derives a profile from a base and sets driver item "J" 4; that value alone chooses
// which board-specific controls appear.
TEST_F(SpdifPageTest, BoardsWithTheirOwnSpdifControls) {
    // "Mute Analog Output" on its board: on while the analog output plays.
    Build(nlohmann::json{{"base", "hd-m16-intel-e204"},
                         {"name", "test-mute-analog"},
                         {"driver", {{"sets", {{"J", {{"4", "0x1A3B0F59"}}}}}}}});
    auto* mute = Find<controls::TepBMPSwitch>("SPDIFPanel_MuteAnalog_epBMPSwitch");
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(Shows("SPDIFPanel_MuteAnalog_epBMPSwitch"));
    EXPECT_EQ(Text("SPDIFPanel_MuteAnalog_Label"), "Mute Analog Output");
    // State 1 stands for kMasterMute 0, the analog output playing; each click flips the mixer
    // value.
    EXPECT_EQ(mute->State(), 1);
    Click("SPDIFPanel_MuteAnalog_epBMPSwitch");
    EXPECT_EQ(MixerValue(kMasterMute), 1u);
    Click("SPDIFPanel_MuteAnalog_epBMPSwitch");
    EXPECT_EQ(MixerValue(kMasterMute), 0u);

    // Tamso notebooks keep the "no output" choice.
    Build(nlohmann::json{{"base", "hd-m16-intel-e204"},
                         {"name", "test-tamso"},
                         {"driver", {{"sets", {{"J", {{"4", "0x1A370001"}}}}}}}});
    EXPECT_FALSE(Shows("SPDIFPanel_MuteAnalog_epBMPSwitch"));
    // Reads the stored "no output" flag as a 32-bit value, or nullopt while nothing has been
    // stored yet.
    auto tamso = [] {
        auto v = testing_support::CurrentMachine()->db().GetValue(
            "HKCU", "Software\\Corvane\\InitAp", "TamsoSpdifNoOutput");
        return v ? std::optional(vhw::ReadU32(v->data, 0)) : std::nullopt;
    };
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    EXPECT_EQ(tamso(), 1u);
    // A rate click leaves the stored value as it is; only a mode click writes it.
    Click("SPDIFPanel_44_1KHZ_epBMPRadioButton");
    EXPECT_EQ(tamso(), 1u) << "a rate keeps the mode";
    Click("SPDIFPanel_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_EQ(tamso(), 0u);
    // While the 8-channel speaker mode is set, choosing no output does not write the value, so it
    // stays 0.
    page_->SetEightChannelSpeakerMode(true);
    Click("SPDIFPanel_NoOutput_epBMPRadioButton");
    EXPECT_EQ(tamso(), 0u) << "not written while the 8-channel mode is chosen";

    // The Lumo notebook: its own captions, and no rate while the output is off.
    Build(nlohmann::json{{"base", "hd-m16-lumo-81a0"},
                         {"name", "test-lumo-captions"},
                         {"driver", {{"sets", {{"J", {{"4", "0x1A3381A9"}}}}}}}});
    EXPECT_EQ(Text("SPDIFPanel_SPDIFOUT_44_1KHZ_epLabel"), "44.1kHz");
    EXPECT_EQ(Text("SPDIFPanel_SPDIFOUT_48KHZ_epLabel"), "48kHz");
    // On this board no output disables the rate buttons, and digital only enables them again.
    Click("SPDIFPanel_SPDIFOUT_NoOutput_epBMPRadioButton");
    EXPECT_FALSE(Enabled("SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton"));
    Click("SPDIFPanel_SPDIFOUT_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_TRUE(Enabled("SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton"));
}

// What the speaker pages ask of this page: Dolby Digital holds 48 kHz until it is left, and the
// 8-channel interplay clicks and locks modes as the user would.
TEST_F(SpdifPageTest, SpeakerPagesHoldTheRateAndChooseModes) {
    // The profile starts at 44.1 kHz, the rate the hold must give back when it ends.
    Build(std::string("hd-m18-plain"));
    ASSERT_EQ(Item("P", 1), 44100u);
    // Holding writes 48000 to "P" 1 and disables the other rate buttons until the hold is
    // released.
    page_->HoldDolbyRate(true);
    EXPECT_EQ(Item("P", 1), 48000u);
    EXPECT_TRUE(Checked("SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Enabled("SPDIFPanel_SPDIFOUT_44_1KHZ_epBMPRadioButton"));
    EXPECT_FALSE(Enabled("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton"));
    // A mode chosen meanwhile does not free the held rates.
    Click("SPDIFPanel_SPDIFOUT_OutputepDigitalOnly_epBMPRadioButton");
    EXPECT_FALSE(Enabled("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton"));
    // Releasing writes back the rate that was set before the hold and enables every rate button
    // again.
    page_->HoldDolbyRate(false);
    EXPECT_EQ(Item("P", 1), 44100u) << "the rate from before";
    EXPECT_TRUE(Checked("SPDIFPanel_SPDIFOUT_44_1KHZ_epBMPRadioButton"));
    EXPECT_TRUE(Enabled("SPDIFPanel_SPDIFOUT_96KHZ_epBMPRadioButton"));

    // ClickMode acts as a user's click: it selects the mode and writes kSpdifSwitch, 1 for no
    // output and 0 for digital only.
    page_->ClickMode(spdif::OutputMode::NoOutput);
    EXPECT_TRUE(page_->IsModeSelected(spdif::OutputMode::NoOutput));
    EXPECT_EQ(MixerValue(kSpdifSwitch), 1u);
    // EnableMode only enables or disables the button; it is enabled again before ClickMode so the
    // click acts on an enabled control.
    page_->EnableMode(spdif::OutputMode::DigitalOnly, false);
    EXPECT_FALSE(Enabled("SPDIFPanel_SPDIFOUT_OutputepDigitalOnly_epBMPRadioButton"));
    page_->EnableMode(spdif::OutputMode::DigitalOnly, true);
    page_->ClickMode(spdif::OutputMode::DigitalOnly);
    EXPECT_TRUE(page_->IsModeSelected(spdif::OutputMode::DigitalOnly));
    EXPECT_EQ(MixerValue(kSpdifSwitch), 0u);
}

// This profile's captions are checked as the page shows them, spelling included.
TEST_F(SpdifPageTest, KxHdEditionCaptions) {
    Build(std::string("hd-m16-kx-2a0f"));
    EXPECT_EQ(Text("SPDIFPanel_NoOutput_epLabel"), "Digital Ouput Off");
    EXPECT_EQ(Text("SPDIFPanel_PassThrough_epLabel"),
              "Digital-in to Digital-out pass through mode");
    EXPECT_EQ(Text("SPDIFPanel_OutputepDigitalOnly_epLabel"), "Output digital only");
    // The input status item is not offered: nothing locked.
    EXPECT_TRUE(Shows("SPDIFPanel_StatusOff_Image"));
    EXPECT_EQ(Text("SPDIFPanel_SamplingRate_epLabel"), "-----");
}

} // namespace
