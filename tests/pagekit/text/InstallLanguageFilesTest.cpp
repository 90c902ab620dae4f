// First-run extraction of the language files, in process and through "-U".
#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/StoredLanguage.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include "platform/Resources.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace pagekit::text;
using namespace text_tests;
using namespace std::chrono_literals;
using testing_support::BinaryFolder;
using testing_support::RunProcess;

namespace {

// This is the Windows-style path of the English file inside the machine's language folder.
std::string EnglishFile() {
    return LanguageFolder() + "\\English.bin";
}

// A missing resource yields an empty vector, which the first test's assertion reports before any
// comparison is made.
std::vector<std::uint8_t> EnglishResource() {
    auto bytes = platform::LoadResource("RCDATA", 184);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// InstallLanguageFiles returns the number of files written and sets the InitLang marker to DWORD
// 1; once the marker exists, it writes nothing more.
TEST_F(LanguageMachineTest, FirstRunWritesTheFilesAndTheMarkerOnce) {
    ASSERT_FALSE(EnglishResource().empty()) << "the English file is carried as RCDATA 184";
    EXPECT_EQ(InstallLanguageFiles(), 1) << "only the English resource exists so far";
    EXPECT_EQ(platform::ReadWholeFile(EnglishFile()), EnglishResource());

    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(platform::RootKey::CurrentUser, kInitKey, key),
              platform::ERROR_SUCCESS);
    // size must hold the buffer's capacity before QueryValue fills it.
    platform::DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(key.QueryValue(kInitLangValue, &type, &value, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, platform::REG_DWORD);
    EXPECT_EQ(value, 1u);

    // After the file is deleted, a second call writes nothing because the marker is still there.
    ASSERT_TRUE(platform::DeleteFile(EnglishFile()));
    EXPECT_EQ(InstallLanguageFiles(), 0);
    EXPECT_FALSE(platform::FileExists(EnglishFile())) << "deleted files stay deleted";
}

// A marker of any type blocks extraction; once the marker is removed, the next call writes the
// resource over a file that already exists.
TEST_F(LanguageMachineTest, AnyMarkerStopsExtractionAndOldFilesAreOverwritten) {
    WriteText(EnglishFile(), "stale");
    {
        platform::RegistryKey key;
        platform::RegistryKey::Create(platform::RootKey::CurrentUser, kInitKey, key);
        // This writes a one-byte REG_SZ rather than DWORD 1, to show that only the value's
        // presence is checked.
        key.SetValue(kInitLangValue, platform::REG_SZ, "", 1);
    }
    EXPECT_EQ(InstallLanguageFiles(), 0) << "only the marker's existence counts";
    platform::RegistryKey key;
    platform::RegistryKey::Open(platform::RootKey::CurrentUser, kInitKey, key);
    key.DeleteValue(kInitLangValue);
    EXPECT_EQ(InstallLanguageFiles(), 1);
    EXPECT_EQ(platform::ReadWholeFile(EnglishFile()), EnglishResource());
}

// The program itself, started with the install switch on a new machine.
class InstallSwitchTest : public ::testing::Test {
  protected:
    // The machine lives one folder below a fresh temporary folder, and TearDown removes that
    // parent so nothing is left behind.
    void SetUp() override { root_ = testing_support::MakeTempFolder("lang") / "machine"; }
    void TearDown() override { std::filesystem::remove_all(root_.parent_path()); }

    // This runs the cvmachine tool with --root appended, so every command acts on this test's
    // machine.
    testing_support::ProcessResult Tool(std::vector<std::string> args) {
        args.insert(args.end(), {"--root", root_.string()});
        return RunProcess(BinaryFolder() / "cvmachine", args);
    }
    // This starts ossndmgr with a single argument, with the machine root and offscreen Qt added to
    // the environment, and waits up to 60 seconds.
    testing_support::ProcessResult Program(const std::string& argument,
                                           std::vector<std::string> env = {}) {
        env.insert(env.end(), {"CORVANE_ROOT=" + root_.string(), "QT_QPA_PLATFORM=offscreen"});
        return RunProcess(BinaryFolder() / "ossndmgr", {argument}, env, 60s);
    }
    std::filesystem::path TempFolder() {
        auto r = Tool({"path", "temp"});
        // Trailing newlines from the tool's output are stripped so the text can be used as a path.
        while (!r.output.empty() && r.output.back() == '\n')
            r.output.pop_back();
        return r.output;
    }
    std::filesystem::path root_;
};

TEST_F(InstallSwitchTest, WritesTheEnglishFileAndMarkerOnlyOnTheFirstRun) {
    // The machine must exist before the program runs against it.
    ASSERT_EQ(Tool({"create", "ac97-m12-ich5"}).exitCode, 0);
    const auto english = TempFolder() / "English.bin";

    EXPECT_EQ(Program("-U").exitCode, 0);
    std::ifstream in(english, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, EnglishResource()) << english;
    // The tool prints a DWORD's bytes in order, so 01 00 00 00 is the value 1.
    EXPECT_EQ(Tool({"reg", "get", "HKCU", "Software\\Corvane\\InitAP", "InitLang"}).output,
              "REG_DWORD 01 00 00 00\n");

    std::filesystem::remove(english);
    EXPECT_EQ(Program("-U").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(english)) << "the marker stops a second extraction";

    // The lowercase switch starts the window; with the report variable set, the output is expected
    // to contain "first-frame".
    const auto normal = Program("-u", {"CORVANE_REPORT_FIRST_FRAME=1"});
    EXPECT_EQ(normal.exitCode, 0);
    EXPECT_NE(normal.output.find("first-frame"), std::string::npos) << "-u starts the window";
}

} // namespace
