// Corrections as a user makes them: the row's correction box, the dialog's kind and OK. The
// row's thresholds move as the correction rule says, the next run finds the same device as the
// kind chosen, the thresholds survive a restart, and reset puts the defaults back.
#include "tests/jacksense/JackSenseFixture.h"

#include "jacksense/JSCorrectionForm.h"
#include "jacksense/JackKinds.h"
#include "jacksense/UniversalSense.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <fstream>

namespace {

using jacksense::SenseRow;
using jacksense::ThresholdRow;
using jacksense::UioRow;
using jacksense_tests::Click;
using jacksense_tests::Named;
using jacksense_tests::OnNextModal;
using jacksense_tests::PageOnMachine;
using pagekit::CodeField;

// Indexed by kind number, so that a case's `sensed` or `chosen` picks its radio button directly: 1
// speaker, 2 microphone, 3 headphone and 4 line in, which are the codes `CodeOf` gives in the
// output scheme. Entry 0 is empty because no case uses kind 0.
const char* const kKindButtons[] = {"", "JSCorrectionForm_PowerSpeaker_epBMPRadioButton",
                                    "JSCorrectionForm_Microphone_epBMPRadioButton",
                                    "JSCorrectionForm_Headphone_epBMPRadioButton",
                                    "JSCorrectionForm_LineIn_epBMPRadioButton"};

// Picks both where the row's thresholds live and which rule `Corrected` applies. Shared uses the
// triple with `CorrectThresholds`, Front uses the triple with `CorrectFrontThresholds`, Universal
// uses the universal row with `CorrectUioThresholds`, and Fixed reads the universal row but
// corrects it as a triple.
enum class Rule { Shared, Front, Universal, Fixed };

struct CorrectionCase {
    const char* name;
    const char* profile;
    SenseRow row;
    const char* jack;
    const char* device;
    int sensed; // the kind the dialog starts from
    // The kind the user picks in the dialog, in the same numbering as `sensed`.
    int chosen;
    // Which code in the run's results is checked against `codeAfter`.
    CodeField field;
    // It can differ from `chosen`. In line_in_headphone_as_microphone, `chosen` is 2 but the
    // line-input scheme gives Microphone the code 4; a mic-in row picking headphone (3) reads 4 in
    // the mic-input scheme.
    int codeAfter; // the chosen kind in the row's scheme
    Rule rule;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CorrectionCase& c, std::ostream* os) {
    *os << c.name;
}

// In each case `sensed` matches the plugged device: headphone 3, microphone 2, power-speaker 1.
const CorrectionCase kCases[] = {
    {"line_out_headphone_as_speaker", "ac97-m12-ich5", SenseRow::LineOut, "lineout", "headphone", 3,
     1, CodeField::LineOut, 1, Rule::Shared},
    {"line_out_speaker_as_microphone", "ac97-m12-ich5", SenseRow::LineOut, "lineout",
     "power-speaker", 1, 2, CodeField::LineOut, 2, Rule::Shared},
    {"line_in_headphone_as_microphone", "ac97-m12-ich5", SenseRow::LineIn, "linein", "headphone", 3,
     2, CodeField::LineIn, 4, Rule::Shared},
    {"mic_in_microphone_as_headphone", "ac97-m13-pelor5", SenseRow::MicIn, "micin", "microphone", 2,
     3, CodeField::MicIn, 4, Rule::Shared},
    {"rear_headphone_as_microphone", "ac97-m12-ich5", SenseRow::Rear, "rear", "headphone", 3, 2,
     CodeField::Rear, 2, Rule::Shared},
    {"front_headphone_as_speaker", "ac97-m13-kx-front", SenseRow::FrontHeadphone, "fronthp",
     "headphone", 3, 1, CodeField::FrontHeadphone, 1, Rule::Front},
    {"front_mic_microphone_as_speaker", "ac97-m13-kx-front", SenseRow::FrontMicIn, "frontmic",
     "microphone", 2, 1, CodeField::FrontMicIn, 3, Rule::Front},
    {"universal_headphone_as_speaker", "ac97-m14-nerid-8ch", SenseRow::LineOut, "lineout",
     "headphone", 3, 1, CodeField::LineOut, 1, Rule::Universal},
    {"universal_speaker_as_microphone", "ac97-m14-nvidia-4473", SenseRow::LineOut, "lineout",
     "power-speaker", 1, 2, CodeField::LineOut, 2, Rule::Universal},
    {"fixed_rear_headphone_as_microphone", "ac97-m14-nerid-8ch", SenseRow::Rear, "rear",
     "headphone", 3, 2, CodeField::Rear, 2, Rule::Fixed},
};

// Returns the row's current thresholds in the same order as `ValueNames`, so that index i of both
// refers to one stored value.
std::vector<double> RowValues(jacksense::JackSensePanel& page, const CorrectionCase& c) {
    const auto layout = jacksense::RowLayout(c.row);
    if (c.rule == Rule::Universal || c.rule == Rule::Fixed) {
        const UioRow row = c.row == SenseRow::Rear ? UioRow::Rear : UioRow::Jack1;
        const auto& v = page.Universal()->Thresholds()[row];
        // Universal rows are cut to their count of named values, so the vector compares equal to
        // what `Corrected` returns and what is stored.
        return {v.begin(), v.begin() + static_cast<long>(jacksense::UioValueNames(row).size())};
    }
    // Triple rows are given as high, middle, low.
    const auto& t = page.Thresholds()[layout.thresholds];
    return {t.high, t.middle, t.low};
}

// What the rule makes of the values, worked here from the levels the run kept.
std::vector<double> Corrected(std::vector<double> v, const pagekit::JackSenseResults& r,
                              const CorrectionCase& c) {
    // `m` holds the levels the last run kept for the row's measurement. The triple rules use only
    // `m[0]`.
    const auto layout = jacksense::RowLayout(c.row);
    const auto& m = r.Level(layout.sensed);
    if (c.rule == Rule::Universal) {
        // Zero-filled first, so a fixed-size array can take `v`, which may be shorter.
        jacksense::UioValues u{};
        std::copy(v.begin(), v.end(), u.begin());
        jacksense::CorrectUioThresholds(u, m, c.sensed, c.chosen);
        return {u.begin(), u.end()};
    }
    // For Fixed, `v` has no third entry, so `v[2]` is not read. Low is put at -1e9, below any
    // measured level, and only high and middle come back.
    jacksense::ThresholdTriple t{v[0], v[1], c.rule == Rule::Fixed ? -1e9 : v[2]};
    if (c.rule == Rule::Front)
        jacksense::CorrectFrontThresholds(t, m[0], c.sensed, c.chosen, true);
    else
        jacksense::CorrectThresholds(t, m[0], c.sensed, c.chosen);
    // Fixed returns two values, to match the two names its universal row has.
    if (c.rule == Rule::Fixed)
        return {t.high, t.middle};
    return {t.high, t.middle, t.low};
}

// Gives the names the thresholds are stored under. For a triple row this is its prefix plus H, M
// and L; the Front row gives FrontH, FrontM and FrontL, as the settings test below writes them.
std::vector<std::string> ValueNames(const CorrectionCase& c) {
    if (c.rule == Rule::Universal || c.rule == Rule::Fixed) {
        const auto names =
            jacksense::UioValueNames(c.row == SenseRow::Rear ? UioRow::Rear : UioRow::Jack1);
        return {names.begin(), names.end()};
    }
    const std::string prefix(jacksense::RowPrefix(jacksense::RowLayout(c.row).thresholds));
    return {prefix + "H", prefix + "M", prefix + "L"};
}

// Returns nullopt when the key or the value is absent, or when the value is not REG_BINARY holding
// exactly one double. After a reset, `EXPECT_FALSE(Stored(name))` relies on this.
std::optional<double> Stored(const std::string& name) {
    platform::RegistryKey key;
    double value = 0;
    // `size` goes in as the buffer's capacity, and after the query it is checked as the length
    // that was read.
    platform::DWORD type = 0, size = sizeof value;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                    "Software\\Corvane\\Jack Sense",
                                    key) != platform::ERROR_SUCCESS ||
        key.QueryValue(name, &type, &value, &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_BINARY || size != sizeof value)
        return std::nullopt;
    return value;
}

class CorrectionTest : public ::testing::TestWithParam<CorrectionCase> {
  protected:
    void Run(PageOnMachine& m) {
        // Held only while the run lasts, so that any modal dialog the run raises is answered with
        // 0 instead of waiting for a user.
        platform::ScopedModalDialogAnswerer answers(0);
        ASSERT_TRUE(m.Page().StartRun());
    }
    // Opens the row's dialog with its box and answers it as `answer` says.
    void Correct(PageOnMachine& m, const CorrectionCase& c,
                 const std::function<void(QWidget*)>& answer) {
        // The form must be shown and on the jack sense page, otherwise `isVisible` below is false
        // even for the right box.
        m.Form().show();
        m.Form().ShowPage(app::Page::JackSense);
        // Rows outside the back panel sit in a group shown through Bracket_Label. The label is
        // clicked only when neither group is visible yet, so a second `Correct` in one test does
        // not click it again.
        if (jacksense::RowLayout(c.row).group != jacksense::RowGroup::BackPanel &&
            !m.Child<QWidget>("Group2_GroupBox")->isVisible() &&
            !m.Child<QWidget>("KX658_GroupBox")->isVisible())
            Click(m.Child<QWidget>("Bracket_Label"));
        QWidget* box = m.Child<QWidget>(jacksense::RowLayout(c.row).correction);
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << "no correction box to click";
        bool answered = false;
        // Armed before the click because the dialog is modal: `Click` does not return until the
        // answer has closed it.
        OnNextModal([&](QWidget* dialog) {
            answered = true;
            answer(dialog);
        });
        Click(box);
        // Stays false if no modal dialog appeared for the box's click.
        EXPECT_TRUE(answered);
    }
};

TEST_P(CorrectionTest, TheNextRunFindsWhatTheUserChose) {
    const CorrectionCase& c = GetParam();
    PageOnMachine m(c.profile);
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_TRUE(m.Plug(c.jack, c.device));
    Run(m);
    const pagekit::JackSenseResults& r = m.Page().Results();
    // `before` and `expected` both come from this first run. `expected` applies the rule to the
    // levels that this run measured.
    const std::vector<double> before = RowValues(m.Page(), c);
    const std::vector<double> expected = Corrected(before, r, c);
    // A case whose correction moves nothing would let every check below pass trivially.
    ASSERT_NE(expected, before) << "the case moves nothing";

    Correct(m, c, [&](QWidget* dialog) {
        // Accepts the dialog itself or a dialog that sits inside the form.
        EXPECT_TRUE(
            Named<jacksense::TJSCorrectionForm>(dialog->parentWidget(), "TJSCorrectionForm") ||
            dialog->objectName() == "TJSCorrectionForm");
        Click(Named(dialog, kKindButtons[c.chosen]));
        Click(Named(dialog, "JSCorrectionForm_OK_Button"));
    });
    // The page's thresholds must change at once, and each one must be stored as an 8-byte binary
    // double under its name.
    EXPECT_EQ(RowValues(m.Page(), c), expected);
    const auto names = ValueNames(c);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Stored(names[i]), expected[i]) << names[i];

    // The same device, sensed again, is what the user said.
    Run(m);
    EXPECT_EQ(r.Code(c.field), c.codeAfter);

    // A restart reads the corrected thresholds back.
    m.Build();
    ASSERT_TRUE(m.Page().Initialised());
    EXPECT_EQ(RowValues(m.Page(), c), expected);
    Run(m);
    // Read through the rebuilt page, since `Build` replaced the form and page that `r` came from.
    EXPECT_EQ(m.Page().Results().Code(c.field), c.codeAfter);

    // Reset: the defaults again, and nothing stored for the row.
    Correct(m, c, [&](QWidget* dialog) {
        // The reset box greys the kind buttons, so OK alone restores the defaults.
        Click(Named(dialog, "JSCorrectionForm_Reset_epBMPCheckBox"));
        EXPECT_FALSE(Named(dialog, kKindButtons[1])->isEnabled()) << "kinds grey while resetting";
        Click(Named(dialog, "JSCorrectionForm_OK_Button"));
    });
    // The defaults are what the first run had, so `before` serves as the expected value.
    EXPECT_EQ(RowValues(m.Page(), c), before);
    for (const auto& name : names)
        EXPECT_FALSE(Stored(name)) << name;
    // A further restart must not bring the corrected values back.
    m.Build();
    EXPECT_EQ(RowValues(m.Page(), c), before);
}

TEST_P(CorrectionTest, AnythingButOkLeavesTheRowAlone) {
    const CorrectionCase& c = GetParam();
    PageOnMachine m(c.profile);
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_TRUE(m.Plug(c.jack, c.device));
    Run(m);
    const std::vector<double> before = RowValues(m.Page(), c);
    const int code = m.Page().Results().Code(c.field);
    // A kind is chosen and then Escape closes the dialog; neither the thresholds nor the run's
    // code may move.
    Correct(m, c, [&](QWidget* dialog) {
        Click(Named(dialog, kKindButtons[c.chosen]));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(RowValues(m.Page(), c), before);
    EXPECT_EQ(m.Page().Results().Code(c.field), code);
    // Choosing the kind it already has changes nothing either.
    Correct(m, c, [&](QWidget* dialog) {
        // Sensed equal to chosen leaves the triple as it was, as the `{1, 1}` case in
        // JackKindsTest shows.
        Click(Named(dialog, kKindButtons[c.sensed]));
        Click(Named(dialog, "JSCorrectionForm_OK_Button"));
    });
    EXPECT_EQ(RowValues(m.Page(), c), before);
}

// Each test is named after its case's `name` field.
INSTANTIATE_TEST_SUITE_P(Rows, CorrectionTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// What the settings file and the registry hold: a file's value stands in for the default, a
// registry value for both, and values that make no sense are passed over.
TEST(ThresholdStore, SettingsFileRegistryAndNonsense) {
    PageOnMachine m("ac97-m12-ich5");
    ASSERT_TRUE(m.ok()) << m.error();
    const auto defaults = m.Page().Thresholds()[ThresholdRow::Front];
    // Maps the settings path the state was started with to its file on the temporary machine.
    const auto ini = testing_support::CurrentMachine()->Resolve(m.State().flags.settingsIniPath);
    ASSERT_TRUE(ini);
    // FrontH is a number, FrontM is "nan" and FrontL is text, which covers one good value and two
    // bad ones in a single file.
    std::ofstream(*ini) << "[Jack Sense]\r\nFrontH=-1.25\r\nFrontM=nan\r\nFrontL=abc\r\n";
    // Rebuilt so that the page reads the file just written.
    m.Build();
    auto t = m.Page().Thresholds()[ThresholdRow::Front];
    EXPECT_EQ(t.high, -1.25);
    EXPECT_EQ(t.middle, defaults.middle) << "not a number: the default";
    EXPECT_EQ(t.low, 0.0) << "text reads as 0, as the settings reader always has";

    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::LocalMachine,
                                            "Software\\Corvane\\Jack Sense", key),
              platform::ERROR_SUCCESS);
    // Three binary values for Front (good, NaN and 1e300), and three for Rear that are not 8-byte
    // binaries: a string, a DWORD and eight bytes of text.
    const double high = -0.75, nan = std::numeric_limits<double>::quiet_NaN(), huge = 1e300;
    key.SetValue("FrontH", platform::REG_BINARY, &high, 8);
    key.SetValue("FrontM", platform::REG_BINARY, &nan, 8);
    key.SetValue("FrontL", platform::REG_BINARY, &huge, 8);
    key.SetValue("RearH", platform::REG_SZ, "-1.5", 5);
    key.SetDword("RearM", 7);
    key.SetValue("RearL", platform::REG_SZ, "abcdefg", 8); // eight bytes, but text
    m.Build();
    t = m.Page().Thresholds()[ThresholdRow::Front];
    // The registry value wins over the file's -1.25.
    EXPECT_EQ(t.high, -0.75);
    // Both NaNs are passed over, so the default stays.
    EXPECT_EQ(t.middle, defaults.middle);
    EXPECT_EQ(t.low, 0.0) << "the file's value, the registry's being nonsense";
    const auto rear = m.Page().Thresholds()[ThresholdRow::Rear];
    // None of the Rear values is usable, so the whole row stays at its defaults.
    EXPECT_EQ(rear, jacksense::DefaultThresholds(ThresholdRow::Rear, 12, 2));
    // A run with them all is still a run.
    platform::ScopedModalDialogAnswerer answers(0);
    EXPECT_TRUE(m.Page().StartRun());
    // Exactly one run has completed on this page.
    EXPECT_EQ(m.Page().Results().runCompleted, 1);
}

} // namespace
