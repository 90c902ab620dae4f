// Language selection: the stored choice, the settings file's default and the Windows language.
#include "pagekit/text/LanguageState.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

using namespace pagekit::text;
using namespace text_tests;
using testing_support::TempMachine;

namespace {

// The size check comes first, because without it text.size() - tail.size() would wrap around for a
// short text. An empty tail always matches.
bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// How the "Language" value is left before the selection runs.
enum class Stored { NoKey, NoValue, Value };

// One registry state: its label, whether and how Language is written, the value's type and raw
// bytes, and the id and file-name ending that the selection should give.
struct StoredCase {
    const char* what;
    Stored stored;
    platform::DWORD type;
    std::vector<std::uint8_t> data;
    WORD selected;
    std::string_view file;
};

// gtest prints the label instead of the parameter's raw bytes in failure messages.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredLanguageTest : public LanguageMachineTest,
                           public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLanguageTest, SelectsIdAndFile) {
    const StoredCase& c = GetParam();
    // Every case has German as the settings default, so a case that falls back shows 0x0407 and
    // German.bin.
    WriteSettings("[General]\r\nDefaultLang=German\r\n");
    if (c.stored == Stored::NoValue) {
        // Creating the key and writing nothing under it gives the key-without-value case.
        platform::RegistryKey key;
        platform::RegistryKey::Create(platform::RootKey::CurrentUser, kLanguageKey, key);
    } else if (c.stored == Stored::Value) {
        SetStoredLanguage(c.type, c.data);
    }
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(state.SelectedLanguageId(), c.selected) << std::hex << state.SelectedLanguageId();
    EXPECT_EQ(state.SelectedLanguageCopy(), c.selected);
    EXPECT_TRUE(EndsWith(state.SelectedLanguageFile(), c.file)) << state.SelectedLanguageFile();

    // In the NoKey case the key must still be missing after the selection, so selecting never
    // creates it.
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryKey::Open(platform::RootKey::CurrentUser, kLanguageKey, key) ==
                  platform::ERROR_SUCCESS,
              c.stored != Stored::NoKey)
        << "selection only reads";
}

using platform::REG_BINARY;
using platform::REG_DWORD;
// Labels hold spaces and colons, which gtest does not allow in test names, so the cases are named
// case0 to case9 by index. The two data bytes are the id, low byte first: {0x16, 0x04} gives
// 0x0416. 0x0416 and 0x0816 share Portuguese.bin while 0x0804 and 0x0C04 get different files, so
// the file does not follow from the low byte alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLanguageTest,
    ::testing::Values(
        StoredCase{"no key: settings default", Stored::NoKey, 0, {}, 0x0407, "\\German.bin"},
        StoredCase{
            "key without value: settings default", Stored::NoValue, 0, {}, 0x0407, "\\German.bin"},
        StoredCase{
            "Portuguese", Stored::Value, REG_BINARY, {0x16, 0x04}, 0x0416, "\\Portuguese.bin"},
        StoredCase{"another Portuguese",
                   Stored::Value,
                   REG_BINARY,
                   {0x16, 0x08},
                   0x0816,
                   "\\Portuguese.bin"},
        StoredCase{
            "simplified Chinese", Stored::Value, REG_BINARY, {0x04, 0x08}, 0x0804, "\\SimChin.bin"},
        StoredCase{
            "other Chinese", Stored::Value, REG_BINARY, {0x04, 0x0C}, 0x0C04, "\\TradChin.bin"},
        StoredCase{"English", Stored::Value, REG_BINARY, {0xFF, 0xFF}, 0xFFFF, "\\English.bin"},
        StoredCase{"Auto stored", Stored::Value, REG_BINARY, {0x00, 0x00}, 0x0000, "\\English.bin"},
        // Four bytes do not fit the 2-byte read, which fails like a missing value.
        StoredCase{
            "DWORD too long", Stored::Value, REG_DWORD, {0x07, 0x04, 0, 0}, 0x0407, "\\German.bin"},
        // One byte replaces only the low byte of the id read before (0).
        StoredCase{"one byte", Stored::Value, REG_BINARY, {0x11}, 0x0011, "\\Japanese.bin"}),
    [](const ::testing::TestParamInfo<StoredCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(LanguageMachineTest, DefaultLanguageComesFromTheMachinesCurrentFolderOnly) {
    WriteText(platform::GetWindowsDirectory() + "\\OSSndMgr.ini", "[General]\nDefaultLang=THAI\n");
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(state.SelectedLanguageId(), 0) << "only the current folder's file counts";

    // Lower-case section and key names and a value padded with spaces still select 0x0411, so
    // names match without regard to case and the value is trimmed.
    WriteSettings("[general]\ndefaultlang=  japanese \n");
    state.SelectLanguage();
    EXPECT_EQ(state.SelectedLanguageId(), 0x0411);
    EXPECT_TRUE(state.JapaneseFonts()) << "a Japanese path was built";
    EXPECT_TRUE(state.UseAutoLanguage()) << "a default from the settings does not switch lookups";
}

// Before SelectLanguage the three paths are the literal text "NULL", not empty strings; selection
// fills the automatic path with English.bin in the language folder.
TEST_F(LanguageMachineTest, FilesAreNullUntilSelectionRuns) {
    LanguageState state;
    EXPECT_EQ(state.SelectedLanguageFile(), "NULL");
    EXPECT_EQ(state.AutoLanguageFile(), "NULL");
    EXPECT_EQ(state.CurrentLanguageFile(), "NULL");
    EXPECT_TRUE(state.UseAutoLanguage());
    state.SelectLanguage();
    EXPECT_EQ(state.AutoLanguageFile(), LanguageFolder() + "\\English.bin");
}

TEST_F(LanguageMachineTest, DebugLinesOfAnXpSelection) {
    // Ids appear in the debug lines as hex without prefix or leading zeros: 0x0416 prints as 416.
    SetStoredLanguageId(0x0416);
    platform::ScopedDebugCapture capture;
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[CPL]Get register language(_wLangId)=416",
                                                         "[CPL]From kernel32 (_wInitLang)=409"}));
}

// One machine profile and what the automatic language should be on it: the id, the file-name
// ending and the debug lines written while finding it.
struct AutoCase {
    const char* profile;
    WORD autoId;
    std::string_view file;
    std::vector<std::string> lines; // after the stored-language line
};

void PrintTo(const AutoCase& c, std::ostream* os) {
    *os << c.profile;
}

class AutoLanguageTest : public ::testing::TestWithParam<AutoCase> {};

// Each case builds its own machine from a profile rather than using the fixture's, so the Windows
// version and its language settings come from that profile.
TEST_P(AutoLanguageTest, FollowsWindows) {
    const AutoCase& c = GetParam();
    TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedDebugCapture capture;
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(state.AutoLanguageId(), c.autoId) << std::hex << state.AutoLanguageId();
    EXPECT_TRUE(EndsWith(state.AutoLanguageFile(), c.file)) << state.AutoLanguageFile();
    auto lines = capture.Lines();
    // The first captured line reports the stored language, the same on every profile, so it is
    // dropped; the assertion before it keeps erase from running on an empty vector.
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.lines);
}

// Names come from the index, as for the stored cases. An automatic id of 0 still leads to
// English.bin.
INSTANTIATE_TEST_SUITE_P(
    Profiles, AutoLanguageTest,
    ::testing::Values(
        AutoCase{"ac97-m12-ich5", 0x0409, "\\English.bin", {"[CPL]From kernel32 (_wInitLang)=409"}},
        AutoCase{
            "ac97-m13-kx-front", 0x0411, "\\Japanese.bin", {"[CPL]From kernel32 (_wInitLang)=411"}},
        // Windows 98: ResourceLocale "00000407".
        AutoCase{"ac97-m11-win98fe",
                 0x0407,
                 "\\German.bin",
                 {"[CPL]From Control Panel\\Desktop\\ResourceLocale (szLangID)=0",
                  "[CPL]From Control Panel\\Desktop\\ResourceLocale (_wAutoLangID)=407"}},
        // Windows Me (minor 90) skips ResourceLocale, and its kernel32 has no UI-language query.
        AutoCase{
            "ac97-m10-pelor-me", 0x0000, "\\English.bin", {"[CPL]From kernel32 (_wInitLang)=0"}}),
    [](const ::testing::TestParamInfo<AutoCase>& p) { return "case" + std::to_string(p.index); });

TEST(AutoLanguage, Windows98WithoutResourceLocaleAsksKernel32) {
    // The profile keeps the Windows 98 base but lists no registry entries, so there is no
    // ResourceLocale value to read and the id comes from kernel32, which reports 0.
    TempMachine machine(nlohmann::json{{"name", "w98-no-locale"},
                                       {"base", "ac97-m11-win98fe"},
                                       {"registry", nlohmann::json::array()}});
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedDebugCapture capture;
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(state.AutoLanguageId(), 0);
    EXPECT_EQ(capture.Lines().back(), "[CPL]From kernel32 (_wInitLang)=0");
}

TEST(AutoLanguage, ResourceLocaleKeyWithoutItsValueKeepsTheId) {
    TempMachine machine("ac97-m11-win98fe");
    ASSERT_TRUE(machine.ok()) << machine.error();
    // Deleting the key's default value leaves the key in place but empty.
    platform::RegistryKey key;
    platform::RegistryKey::Open(platform::RootKey::CurrentUser,
                                "Control Panel\\Desktop\\ResourceLocale", key);
    key.DeleteValue("");
    platform::ScopedDebugCapture capture;
    LanguageState state;
    state.SelectLanguage();
    EXPECT_EQ(state.AutoLanguageId(), 0) << "an open key does not fall back to kernel32";
    const auto lines = capture.Lines();
    // Three lines: the stored language and the two ResourceLocale lines, with no kernel32 line
    // after them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "[CPL]From Control Panel\\Desktop\\ResourceLocale (szLangID)=2");
}

// An empty stored means no Language value is written; useAuto and current are what
// ApplyStoredLanguage should leave.
struct ApplyCase {
    std::optional<WORD> stored;
    bool useAuto;
    std::string_view current;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << (c.stored ? std::to_string(*c.stored) : "nothing") << " stored";
}

class ApplyStoredLanguageTest : public LanguageMachineTest,
                                public ::testing::WithParamInterface<ApplyCase> {};

// ApplyStoredLanguage runs without SelectLanguage. 0x0816 selects Portuguese.bin in the selection
// cases above, but here it leaves the automatic file in use.
TEST_P(ApplyStoredLanguageTest, SwitchesLookupsOnlyForATableLanguage) {
    const ApplyCase& c = GetParam();
    if (c.stored)
        SetStoredLanguageId(*c.stored);
    LanguageState state;
    state.ApplyStoredLanguage();
    EXPECT_EQ(state.UseAutoLanguage(), c.useAuto);
    EXPECT_TRUE(EndsWith(state.CurrentLanguageFile(), c.current)) << state.CurrentLanguageFile();
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyStoredLanguageTest,
                         ::testing::Values(ApplyCase{std::nullopt, true, "\\English.bin"},
                                           ApplyCase{0x0000, true, "\\English.bin"},
                                           ApplyCase{0x0416, false, "\\Portuguese.bin"},
                                           ApplyCase{0xFFFF, false, "\\English.bin"},
                                           // not a table id: the automatic file stays in use
                                           ApplyCase{0x0816, true, "\\English.bin"}));

} // namespace
