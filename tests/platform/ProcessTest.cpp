/*
 * Tests how a command line becomes a running host program. SplitCommandLine breaks the line into
 * words. ResolveProgram finds the named file in the machine's folders or through resolvePath, and
 * accepts it only as a stub whose first line names a runnable host program in hostProgramDir.
 * WinExec starts that program without waiting, and RunProgramAndWait returns its exit code. The
 * fixture builds a small machine drive in a temp folder, with the test helper as the host program.
 */
#include "platform/Process.h"

#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST(SplitCommandLine, QuotesGroupBlanksAndAreRemoved) {
    // Blanks and tabs split words. A quote toggles grouping and is dropped, so text around quotes
    // joins into one word, empty quotes give an empty word, and an unclosed quote runs to the end.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"RODIRAZ.EXE /s", {"RODIRAZ.EXE", "/s"}},
        {"  a \t b  ", {"a", "b"}},
        {"\"C:\\Program Files\\x.exe\" \"b c\" d", {"C:\\Program Files\\x.exe", "b c", "d"}},
        {"x\"y z\"w", {"xy zw"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"", {}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(SplitCommandLine(line), words) << line;
}

// A machine drive in a temporary folder: "C:\" is its root, names resolve with their exact case.
class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("process-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const char* folder : {"Prog", "WINDOWS/system32", "My Dir"})
            fs::create_directories(root_ / folder);
        // Folders are searched in this order, so a name in Prog shadows the same name under
        // WINDOWS. Only the test helper may be run.
        search_.hostFolders = {root_ / "Prog", root_ / "WINDOWS/system32", root_ / "WINDOWS"};
        search_.hostProgramDir = HostExecutableDirectory();
        search_.runnable = {"corvane_test_helper"};
        search_.resolvePath = [root = root_](std::string_view path) -> std::optional<fs::path> {
            if (!path.starts_with("C:\\"))
                return std::nullopt;
            std::string rest(path.substr(3));
            for (char& c : rest)
                if (c == '\\')
                    c = '/';
            return root / rest;
        };
        // The CRLF ending and the text after the first line show that only the name on line one
        // counts.
        Stub("WINDOWS/RODIRAZ.EXE", "CORVANE-PROGRAM corvane_test_helper\r\nrest is ignored");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Stub(const fs::path& relative, std::string_view content) {
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }

    fs::path root_;
    ProgramSearchPath search_;
};

TEST_F(ProcessTest, ResolvesTheWayWinExecReportsIt) {
    Stub("Prog/First.exe", "CORVANE-PROGRAM corvane_test_helper\n");
    Stub("WINDOWS/First.exe", "not a stub\n");
    Stub("WINDOWS/system32/Text.exe", "hello\n");
    Stub("WINDOWS/Spaced.exe", "CORVANE-PROGRAM corvane_test_helper \n");
    Stub("WINDOWS/Gone.exe", "CORVANE-PROGRAM no_such_host_program\n");
    Stub("WINDOWS/Sneaky.exe", "CORVANE-PROGRAM ../bin/sh\n");
    Stub("WINDOWS/Long.exe", "CORVANE-PROGRAM " + std::string(300, 'a'));
    Stub("My Dir/Tool.exe", "CORVANE-PROGRAM corvane_test_helper");

    struct Case {
        const char* commandLine;
        unsigned result;
        const char* machineFile; // relative to the drive, when found
    };
    // Lookups ignore case and add .exe to a bare name. Prog comes before WINDOWS, so FIRST.EXE
    // reaches the stub rather than the file that is not one. A missing file in an existing folder
    // is file-not-found, while a missing folder or an unmapped drive is path-not-found. A file
    // that is not a stub gives bad format, and so does a stub whose name has a trailing blank or
    // is not an allowed host program.
    const Case cases[] = {
        {"RODIRAZ.EXE /s", kExecStarted, "WINDOWS/RODIRAZ.EXE"},
        {"rodiraz.exe", kExecStarted, "WINDOWS/RODIRAZ.EXE"},
        {"rodiraz /s", kExecStarted, "WINDOWS/RODIRAZ.EXE"},
        {"FIRST.EXE", kExecStarted, "Prog/First.exe"},
        {"C:\\WINDOWS\\RODIRAZ.EXE", kExecStarted, "WINDOWS/RODIRAZ.EXE"},
        {"\"C:\\My Dir\\Tool.exe\" a", kExecStarted, "My Dir/Tool.exe"},
        {"VKMFDRTM.EXE /q", kExecFileNotFound, nullptr},
        {"", kExecFileNotFound, nullptr},
        {"C:\\WINDOWS\\missing.exe", kExecFileNotFound, nullptr},
        {"C:\\Nowhere\\RODIRAZ.EXE", kExecPathNotFound, nullptr},
        {"D:\\WINDOWS\\RODIRAZ.EXE", kExecPathNotFound, nullptr},
        {"text.exe", kExecBadFormat, nullptr},
        {"Spaced.exe", kExecBadFormat, nullptr},
        {"Gone.exe", kExecBadFormat, nullptr},
        {"Sneaky.exe", kExecBadFormat, nullptr},
        {"Long.exe", kExecBadFormat, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ResolvedProgram program;
        EXPECT_EQ(ResolveProgram(c.commandLine, search_, program), c.result);
        if (c.machineFile) {
            EXPECT_EQ(program.machineFile, root_ / c.machineFile);
            EXPECT_EQ(program.hostExecutable, search_.hostProgramDir / "corvane_test_helper");
        }
    }

    ResolvedProgram program;
    // The program's own word is dropped, and the quoted pair stays one argument.
    ResolveProgram("RODIRAZ.EXE /s \"two words\"", search_, program);
    EXPECT_EQ(program.arguments, (std::vector<std::string>{"/s", "two words"}));

    // Without its host folder nothing can run, whatever the stub names.
    search_.hostProgramDir.clear();
    EXPECT_EQ(ResolveProgram("RODIRAZ.EXE", search_, program), kExecBadFormat);
}

// A stub may name only a program the machine is meant to run: a machine file naming one of our
// tools (or this test) would run it with the caller's fixed arguments.
TEST_F(ProcessTest, OnlyTheMachinesProgramsAreRunnable) {
    // The default list names neither the test helper nor this test binary, so neither the default
    // list nor an empty one lets these stubs run.
    EXPECT_EQ(ProgramSearchPath{}.runnable,
              (std::vector<std::string>{"corvane-fdmonitor", "corvane-wizard", "dezodo64",
                                        "corvane-tray"}));
    const fs::path self = fs::read_symlink("/proc/self/exe");
    Stub("WINDOWS/Self.exe", "CORVANE-PROGRAM " + self.filename().string() + "\n");
    const struct {
        const char* commandLine;
        std::vector<std::string> runnable;
        unsigned result;
    } cases[] = {
        {"RODIRAZ.EXE", {"corvane_test_helper"}, kExecStarted},
        {"RODIRAZ.EXE", ProgramSearchPath{}.runnable, kExecBadFormat},
        {"RODIRAZ.EXE", {}, kExecBadFormat},
        {"Self.exe", {"corvane_test_helper"}, kExecBadFormat},
        {"Self.exe", ProgramSearchPath{}.runnable, kExecBadFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine + std::string(" of ") + std::to_string(c.runnable.size()));
        search_.runnable = c.runnable;
        ResolvedProgram program;
        EXPECT_EQ(ResolveProgram(c.commandLine, search_, program), c.result);
    }
    search_.runnable = {"corvane_test_helper"};
    // The same stub runs once its program is listed. RunProgramAndWait gives -1 when it refuses to
    // start it.
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE exit 0", search_), 0);
    search_.runnable.clear();
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE exit 0", search_), -1) << "not run";
}

// A started program's relative file names stay in the machine: it runs in the machine's folder.
TEST_F(ProcessTest, StartedProgramsRunInAFolderOfTheMachine) {
    // The caller runs in a folder outside the machine.
    const fs::path caller = root_.string() + "-caller";
    fs::create_directories(caller);
    const fs::path before = fs::current_path();
    // The working folder is shared by the whole process, so it is changed only around the two runs
    // and restored before the checks.
    fs::current_path(caller);
    // Without hostWorkingDir the program runs in the stub's own folder, so the relative file lands
    // under WINDOWS.
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE write stub-folder.txt", search_), 0);
    search_.hostWorkingDir = root_ / "Prog";
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE write working-folder.txt", search_), 0);
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(root_ / "WINDOWS" / "stub-folder.txt"));
    EXPECT_TRUE(fs::exists(root_ / "Prog" / "working-folder.txt"));
    EXPECT_TRUE(fs::is_empty(caller)) << "nothing lands where the caller runs";
    fs::remove_all(caller);
}

TEST_F(ProcessTest, WinExecStartsTheHostProgramWithArgumentsAndEnvironment) {
    const fs::path out = root_ / "written.txt";
    ::setenv("CORVANE_TEST_MARK", "inherited", 1);
    // The variable set above reaches the child's environment. The expected file shows the show
    // mode arriving as SW_SHOW's value 5.
    ASSERT_EQ(WinExec("RODIRAZ.EXE write " + out.string() + " one \"two three\"", SW_SHOW, search_),
              kExecStarted);

    // The program runs on its own; this only bounds a broken start so the test cannot hang.
    for (int i = 0; i < 3000 && !fs::exists(out); ++i)
        Sleep(10);
    // The helper writes to a side file and renames it, so the file appears complete. The loop
    // above waits at most 3000 times 10 ms for it.
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo three\nmark=inherited\nshow=5\n");
    ::unsetenv("CORVANE_TEST_MARK");

    EXPECT_EQ(WinExec("VKMFDRTM.EXE /q", SW_HIDE, search_), kExecFileNotFound);
}

TEST_F(ProcessTest, RunProgramAndWaitReturnsTheExitCode) {
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE exit 7", search_), 7);
    EXPECT_EQ(RunProgramAndWait("RODIRAZ.EXE exit 0", search_), 0);
    // No file of that name exists in any search folder, so nothing starts and -1 comes back.
    EXPECT_EQ(RunProgramAndWait("DEZOdo64.exe -d vkmwdm64.sys", search_), -1);
}

} // namespace
