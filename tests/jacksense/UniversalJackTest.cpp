// The codec with universal jacks: in automatic mode a run retasks each jack to what it holds,
// in manual mode it leaves the types alone; the speaker page's connector buttons show and set
// each jack's type, and its boxes keep the automatic mode and the bracket-only flag.
#include "tests/jacksense/JackSenseFixture.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepEfButton.h"
#include "jacksense/UniversalSense.h"
#include "platform/Dialogs.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/UioConnectorGroup.h"
#include "vhw/Bytes.h"

namespace {

using jacksense_tests::Click;
using jacksense_tests::Named;
using jacksense_tests::OnNextModal;
using jacksense_tests::PageOnMachine;

// Reads universal jack n's type from driver item G/(28 + n), low byte first. Example: n = 2 reads
// G/30, and bytes 01 00 give 1. A read giving fewer than two bytes yields 0xFFFF, which matches
// none of the types the cases expect.
std::uint16_t DriverType(int n) {
    vhw::Bytes v;
    std::string error;
    testing_support::CurrentMachine()->driver().ReadItem("G", static_cast<std::uint32_t>(28 + n), v,
                                                         error);
    return static_cast<std::uint16_t>(v.size() >= 2 ? v[0] | v[1] << 8 : 0xFFFF);
}
// Returns the last value written to the item in the machine's database, read as 32 bits from
// offset 0, or 0xFFFFFFFF when the item has no value.
std::uint32_t LastWritten(const char* set, std::uint32_t item) {
    vhw::Bytes v;
    return testing_support::CurrentMachine()->db().GetItem(set, item, "", v) ? vhw::ReadU32(v, 0)
                                                                             : 0xFFFFFFFF;
}
// Writes the types for jacks 1 to 3 from types[n - 1] through the driver ops; each run starts from
// the same 2, 0, 1, so that a retask shows as a change.
void SetTypes(PageOnMachine& m, std::array<std::uint16_t, 3> types) {
    for (std::uint32_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(m.State().driver.ops.SetUioType(n, types[n - 1]));
}

// One retask: the jack, its universal number n, the device plugged, and what an automatic run must
// leave.
struct RetaskCase {
    const char* jack;
    int n;
    const char* device;
    std::uint16_t type; // the type an automatic run writes
    int code;           // the universal code it keeps
};

// Each case changes one jack; the loop resets the other two to power speakers beforehand.
const RetaskCase kRetasks[] = {
    {"lineout", 1, "microphone", 1, 2},   {"lineout", 1, "line-source", 0, 4},
    {"lineout", 1, "headphone", 2, 3},    {"lineout", 1, "nothing", 4, 5},
    {"linein", 2, "power-speaker", 2, 1}, {"linein", 2, "microphone", 1, 2},
    {"linein", 2, "nothing", 4, 5},       {"micin", 3, "headphone", 2, 3},
    {"micin", 3, "line-source", 0, 4},    {"micin", 3, "power-speaker", 2, 1},
};

// The parameter is a machine profile; the instance name replaces its '-' with '_'.
class UniversalRetask : public ::testing::TestWithParam<const char*> {};

TEST_P(UniversalRetask, AutomaticRunsRetaskAndManualRunsLeaveTheTypes) {
    PageOnMachine m(GetParam());
    ASSERT_TRUE(m.ok()) << m.error();
    // AutoNextTime 1 makes the first loop's runs automatic; the second loop sets it to 0 for
    // manual runs.
    ASSERT_TRUE(jacksense_tests::SetDword("Software\\Corvane\\UAJ", "AutoNextTime", 1));
    platform::ScopedModalDialogAnswerer answers(0);
    // The runs' own writes: the speaker page's mode restore at each run's end applies its mode
    // again, which sets the driver's universal I/O mode back.
    m.State().jackSense.speakerModeRestore = nullptr;
    for (const RetaskCase& c : kRetasks) {
        SCOPED_TRACE(::testing::Message() << GetParam() << " " << c.jack << " " << c.device);
        // Reset all three jacks first, so that the previous case's device does not carry over into
        // this run.
        for (const char* jack : {"lineout", "linein", "micin"})
            ASSERT_TRUE(m.Plug(jack, "power-speaker"));
        ASSERT_TRUE(m.Plug(c.jack, c.device));
        SetTypes(m, {2, 0, 1});
        ASSERT_TRUE(m.Page().StartRun());
        EXPECT_EQ(m.Page().Results().runCompleted, 1);
        // The written type must agree in the driver item, in the page's state and, as a code, in
        // the results.
        EXPECT_EQ(DriverType(c.n), c.type);
        EXPECT_EQ(m.State().jackSense.uioTypes[static_cast<std::size_t>(c.n - 1)], c.type);
        EXPECT_EQ(m.Page().Results().uioCode[static_cast<std::size_t>(c.n - 1)], c.code);
    }
    // A speaker on the third jack while the first retasks too: front pair, and the driver's
    // retasking mode.
    EXPECT_EQ(LastWritten("I", 21), 1u);

    ASSERT_TRUE(jacksense_tests::SetDword("Software\\Corvane\\UAJ", "AutoNextTime", 0));
    // Manual runs: whatever is plugged, the driver's types stay 2, 0, 1 as SetTypes wrote them,
    // and uioAuto[0] reads 0.
    for (const RetaskCase& c : kRetasks) {
        ASSERT_TRUE(m.Plug(c.jack, c.device));
        SetTypes(m, {2, 0, 1});
        ASSERT_TRUE(m.Page().StartRun());
        EXPECT_EQ(DriverType(1), 2u);
        EXPECT_EQ(DriverType(2), 0u);
        EXPECT_EQ(DriverType(3), 1u);
        EXPECT_EQ(m.Page().Results().uioAuto[0], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, UniversalRetask,
                         ::testing::Values("ac97-m14-nerid-8ch", "ac97-m14-nvidia-4473",
                                           "ac97-m14-tavimax-lb"),
                         [](const auto& param) {
                             std::string name = param.param;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// Only the side jack gets a device here; the run's own writes are checked, not the restore's.
TEST(UniversalRun, TheNvidiaBoardSetsEightChannelsAroundTheSide) {
    PageOnMachine m("ac97-m14-nvidia-4473");
    ASSERT_TRUE(m.ok()) << m.error();
    platform::ScopedModalDialogAnswerer answers(0);
    ASSERT_TRUE(m.Plug("side", "microphone"));
    // The run's own writes: the speaker page's mode restore at its end writes its mode's count.
    m.State().jackSense.speakerModeRestore = nullptr;
    ASSERT_TRUE(m.Page().StartRun());
    // Clearing the mode restore above leaves the run's own write as the last one to I/22, which
    // must be 8.
    EXPECT_EQ(LastWritten("I", 22), 8u);
    // Its own side thresholds (-11.6 / -20) find the microphone.
    EXPECT_EQ(m.Page().Results().Code(pagekit::CodeField::Side), 2);
    EXPECT_EQ(m.Page().Universal()->Thresholds()[jacksense::UioRow::Side][0], -11.6);
}

// G/30 is jack 2's type item (28 + 2, as DriverType reads it); the profile gives it value 0 and
// access "set", and the run must then fail reading the second jack's type.
TEST(UniversalRun, ATypeThatCannotBeReadEndsTheRunAndPutsTheSoundBack) {
    nlohmann::json profile = {
        {"base", "ac97-m14-nerid-8ch"},
        {"driver", {{"sets", {{"G", {{"30", {{"value", 0}, {"access", "set"}}}}}}}}}};
    PageOnMachine m(profile);
    ASSERT_TRUE(m.ok()) << m.error();
    platform::ScopedModalDialogAnswerer answers(0);
    platform::ScopedMessageBoxAnswerer boxes;
    // The wave volume is read before the run so it can be compared afterwards: the failed run must
    // put it back exactly as it found it.
    platform::DWORD left = 0, right = 0;
    mixer::MixerAccess& mixer = m.State().mixer;
    mixer::MixerControlRecord wave;
    ASSERT_TRUE(mixer.FindLineVolume(wave, platform::MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
    ASSERT_TRUE(mixer.GetStereoValue(wave, left, right));
    // StartRun still returns true; the failure shows in the single message box and in runCompleted
    // staying 0.
    EXPECT_TRUE(m.Page().StartRun());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Get UIO2 type failed!");
    EXPECT_EQ(m.Page().Results().runCompleted, 0);
    platform::DWORD l2 = 0, r2 = 0;
    ASSERT_TRUE(mixer.GetStereoValue(wave, l2, r2));
    EXPECT_EQ(l2, left);
    EXPECT_EQ(r2, right);
    // Only the low 16 bits of G/11 are compared; the value 1 is the state the message calls the
    // driver leaving sensing.
    EXPECT_EQ(LastWritten("G", 11) & 0xFFFF, 1u) << "the driver left sensing";
    EXPECT_FALSE(m.State().jackSense.busy);
    // Exactly one modal is answered, so no guide follows the failed run.
    EXPECT_TRUE(answers.DialogNames().size() == 1) << "the warning only; no guide";
}

// --- The speaker page's connector settings ------------------------------------------------

class ConnectorButtons : public ::testing::Test {
  protected:
    // The fixture owns the machine through m_, and group_ points into its form, so group_ stays
    // valid only while m_ lives; ASSERT failures here end Make, not the test.
    template <typename Profile> void Make(const Profile& profile) {
        m_ = std::make_unique<PageOnMachine>(profile);
        ASSERT_TRUE(m_->ok()) << m_->error();
        m_->Form().show();
        m_->Form().ShowPage(app::Page::SpeakerConfig);
        group_ = m_->Form()
                     .PageAs<speakers::SpeakerConfigPanel>(app::Page::SpeakerConfig)
                     ->UioConnectors();
        ASSERT_NE(group_, nullptr);
    }
    // Buttons are numbered from 1, matching the universal jack numbers.
    QString Caption(int n) const { return group_->Button(n)->Caption(); }
    // Applies the mode through the driver ops and requires a return of 0.
    void Mode(platform::DWORD mode) {
        ASSERT_EQ(speakers::ApplySpeakerMode(m_->State().driver.ops, nullptr, mode), 0);
    }
    std::unique_ptr<PageOnMachine> m_;
    speakers::UioConnectorGroup* group_ = nullptr;
};

TEST_F(ConnectorButtons, CaptionsTellTypeAndModeAndTheDialogSetsTheType) {
    Make("ac97-m14-nerid-8ch");
    EXPECT_EQ(Caption(2).toStdString(), "Line In(UAJ)");
    EXPECT_EQ(Caption(3).toStdString(), "Microphone(UAJ)");
    // Expected captions per speaker mode, with all three jacks' types set to 2 in the page state.
    const struct {
        platform::DWORD mode;
        const char *first, *second, *third;
    } modes[] = {
        {6, "Front Speaker Out(UAJ)", "Rear Speaker Out(UAJ)", "Center/Subwoofer Speaker Out(UAJ)"},
        {3, "Front Speaker Out(UAJ)", "Rear Speaker Out(UAJ)", "Rear Speaker Out(UAJ)"},
        {1, "Headphone(UAJ)", "Headphone(UAJ)", "Headphone(UAJ)"},
        {0x00140004, "Line Out(UAJ)", "Line Out(UAJ)", "Line Out(UAJ)"}};
    for (const auto& c : modes) {
        Mode(c.mode);
        // The types are set in the page's state rather than in the driver, then every button is
        // refreshed, so the captions are built from that state and the current mode.
        m_->State().jackSense.uioTypes = {2, 2, 2};
        for (int n = 1; n <= 3; ++n)
            group_->RefreshButton(n);
        EXPECT_EQ(Caption(1).toStdString(), c.first) << c.mode;
        EXPECT_EQ(Caption(2).toStdString(), c.second) << c.mode;
        EXPECT_EQ(Caption(3).toStdString(), c.third) << c.mode;
    }
    // An empty jack says so whatever its type.
    ASSERT_TRUE(m_->Plug("linein", "nothing"));
    group_->RefreshButton(2);
    EXPECT_EQ(Caption(2).toStdString(), "Not connected.(UAJ)");

    // The second jack to microphone, the third not an output: the driver's retasking mode too.
    ASSERT_TRUE(m_->Plug("linein", "microphone"));
    // Jack 3 gets type 1 and the driver's retasking mode 1 before the dialog, so the dialog's
    // write can be seen in I/21.
    ASSERT_TRUE(m_->State().driver.ops.SetUioType(3, 1));
    ASSERT_TRUE(m_->State().driver.ops.SetUioMode(1));
    // The dialog must open with Output selected; the handler picks Microphone and confirms with
    // OK.
    OnNextModal([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "TCUIOCorrectionForm");
        EXPECT_TRUE(
            Named<controls::TepBMPRadioButton>(d, "CUIOCorrectionForm_Output_epBMPRadioButton")
                ->Checked());
        Click(Named(d, "CUIOCorrectionForm_Microphone_epBMPRadioButton"));
        Click(Named(d, "CUIOCorrectionForm_OK_Button"));
    });
    Click(group_->Button(2));
    // After OK the new type must reach the driver, the page state and the caption, and I/21 must
    // last hold 0.
    EXPECT_EQ(DriverType(2), 1u);
    EXPECT_EQ(m_->State().jackSense.uioTypes[1], 1);
    EXPECT_EQ(LastWritten("I", 21), 0u);
    EXPECT_EQ(Caption(2).toStdString(), "Microphone(UAJ)");

    // Cancel changes nothing, not even the caption.
    OnNextModal([](QWidget* d) {
        Click(Named(d, "CUIOCorrectionForm_LineIn_epBMPRadioButton"));
        Click(Named(d, "CUIOCorrectionForm_Cancel_Button"));
    });
    Click(group_->Button(2));
    EXPECT_EQ(DriverType(2), 1u);
    EXPECT_EQ(Caption(2).toStdString(), "Microphone(UAJ)");
}

// Clicking each box must store its setting in the registry and call its hook.
TEST_F(ConnectorButtons, TheBoxesKeepTheAutomaticModeAndTheBracket) {
    Make("ac97-m14-tavimax-lb");
    auto* autoBox = m_->Form().findChild<controls::TepBMPCheckBox*>(
        "SpeakerConfigPanel_CV14_UAJAuto_epBMPCheckBox");
    auto* bracket = m_->Form().findChild<controls::TepBMPCheckBox*>(
        "SpeakerConfigPanel_TAVI14_OnlyBracket_epBMPCheckBox");
    ASSERT_TRUE(autoBox && bracket);
    bool restored = false, applied = false;
    // Both hooks are replaced with flags, so the clicks are seen to call them without running the
    // real restore or mode apply.
    m_->State().jackSense.speakerModeRestore = [&] { restored = true; };
    group_->applySelectedMode = [&] { applied = true; };
    Click(autoBox);
    EXPECT_TRUE(restored);
    platform::RegistryKey uaj;
    ASSERT_EQ(
        platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ", uaj),
        platform::ERROR_SUCCESS);
    std::int32_t value = 0;
    platform::DWORD type = 0, size = 4;
    // AutoNextTime is stored as a REG_DWORD that matches the box; the box must end up checked, so
    // one click from the profile's start turns automatic mode on.
    ASSERT_EQ(uaj.QueryValue("AutoNextTime", &type, &value, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_DWORD);
    EXPECT_EQ(value, autoBox->Checked() ? 1 : 0);
    EXPECT_TRUE(autoBox->Checked());

    const bool before = bracket->Checked();
    Click(bracket);
    EXPECT_TRUE(applied);
    platform::RegistryKey ostrel;
    ASSERT_EQ(platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                          "Software\\Ostrel\\AC97 Audio", ostrel),
              platform::ERROR_SUCCESS);
    // size goes back to the 4-byte buffer size before the buffer is reused.
    size = 4;
    ASSERT_EQ(ostrel.QueryValue("UseBracket", &type, &value, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_BINARY);
    // UseBracket is stored as binary and must be the opposite of the box's state before the click.
    EXPECT_EQ(value, before ? 0 : 1);
}

// The profile drops item G/14 and linein's presence item; refreshing all three buttons must bring
// exactly one box, naming UIO2's status, and caption 2 keeps its type text without "Not
// connected.".
TEST_F(ConnectorButtons, APresenceThatCannotBeReadSaysSo) {
    Make(nlohmann::json{{"base", "ac97-m14-nerid-8ch"},
                        {"driver", {{"sets", {{"G", {{"14", nullptr}}}}}}},
                        {"audio", {{"jacks", {{"linein", {{"presenceItem", nullptr}}}}}}}});
    platform::ScopedMessageBoxAnswerer boxes;
    for (int n = 1; n <= 3; ++n)
        group_->RefreshButton(n);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "GetBack Panel UIO2 Connector Status Fail!");
    EXPECT_EQ(Caption(2).toStdString(), "Line In(UAJ)");
}

} // namespace
