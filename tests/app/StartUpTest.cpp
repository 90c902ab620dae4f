// Start-up decisions: in process on every start-relevant profile, and as real processes.
#include "app/StartUp.h"
#include "pagekit/ControlCenter.h"

#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>

using namespace std::chrono_literals;
using testing_support::BinaryFolder;
using testing_support::RunningProcess;
using testing_support::RunProcess;
using testing_support::TempMachine;

namespace {

// As with atol, leading blanks and a sign are taken and digits stop at the first other character,
// so "12abc" gives 12. Text with no leading digits, such as "-U", gives 0, and the 11-digit value
// is clamped to INT32_MAX.
TEST(StartArgument, FollowsAtolRules) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {{"0", 0},  {"8", 8},  {"10", 10}, {"abc", 0},
                 {"-U", 0}, {"-u", 0}, {"-C2", 0}, {"12abc", 12},
                 {" 7", 7}, {"+9", 9}, {"-3", -3}, {"99999999999", INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(app::ParseStartArgument(c.text), c.value) << c.text;
}

// No arguments give "0", only the first argument is kept, and a 300-character one is cut to 254.
TEST(StartArgument, BufferHoldsTheFirstArgumentCutTo254) {
    EXPECT_EQ(app::ArgumentBuffer({}), "0");
    EXPECT_EQ(app::ArgumentBuffer({"8", "9"}), "8");
    EXPECT_EQ(app::ArgumentBuffer({std::string(300, '7')}).size(), 254u);
}

// Only an exact lower-case --help or --version standing alone is answered; a second argument,
// other case or -h is not.
TEST(StartArgument, OnlyALoneHelpOrVersionIsAnsweredBeforeStarting) {
    const struct {
        std::vector<std::string> args;
        bool answered;
    } cases[] = {{{"--help"}, true},       {{"--version"}, true}, {{}, false},
                 {{"8"}, false},           {{"-U"}, false},       {{"--help", "8"}, false},
                 {{"8", "--help"}, false}, {{"--HELP"}, false},   {{"-h"}, false}};
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(app::AnswerInformationSwitch(c.args), c.answered) << joined;
    }
}

// The desktop entry launches this program and names the window class the window carries.
TEST(DesktopEntry, NamesTheProgramAndItsWindowClass) {
    // The entry is read from the packaging folder of the source tree that CORVANE_SOURCE_DIR
    // names.
    std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/packaging/" + app::kDesktopFileName +
                     ".desktop");
    ASSERT_TRUE(in) << "no desktop entry named " << app::kDesktopFileName;
    std::map<std::string, std::string> entry;
    // Each line holding '=' is split at its first '=' into key and value. Lines without one, such
    // as a group header, are skipped, and a later duplicate key wins.
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            entry[line.substr(0, eq)] = line.substr(eq + 1);
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Exec"], "ossndmgr");
    // The window class must equal pagekit's application title, so the desktop entry matches the
    // running window.
    EXPECT_EQ(entry["StartupWMClass"], pagekit::kApplicationTitle);
}

// The profile to build, the arguments, the expected decision and the start argument DecideStart
// should leave in the state.
struct DecisionCase {
    const char* profile;
    std::vector<std::string> args;
    app::StartDecision decision;
    std::int32_t startArgument;
};

class StartDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(StartDecisionTest, OnProfile) {
    const auto& c = GetParam();
    TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    EXPECT_EQ(app::DecideStart(state, c.args), c.decision);
    EXPECT_EQ(state.startArgument, c.startArgument);
}

using D = app::StartDecision;
// -U gives InstallLanguages even where no arguments give End, while lower-case -u does not. -C2
// gives ApplyTwoChannel on hd-m16-intel-e204 but End on build5100. Build 5099 shows the window
// where 5100 ends. Numeric arguments such as 8 and 2 are stored.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StartDecisionTest,
    ::testing::Values(DecisionCase{"ac97-m12-ich5", {}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5", {"8"}, D::ShowWindow, 8},
                      DecisionCase{"ac97-m12-ich5", {"abc"}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5", {"-U"}, D::InstallLanguages, 0},
                      DecisionCase{"ac97-m12-ich5", {"-u"}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5-build5100", {}, D::End, 0},
                      DecisionCase{"ac97-m12-ich5-build5100", {"-C2"}, D::End, 0},
                      DecisionCase{"ac97-m12-ich5-build5100", {"-U"}, D::InstallLanguages, 0},
                      DecisionCase{"ac97-m12-ich5-build5099", {}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5-sub81bb", {}, D::End, 0},
                      DecisionCase{"ac97-m12-ich5-sub81a0", {}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5-ini-override", {}, D::ShowWindow, 0},
                      DecisionCase{"ac97-m12-ich5-nodriver", {}, D::End, 0},
                      DecisionCase{"hd-m16-intel-e204-vkm35", {}, D::End, 0},
                      DecisionCase{"hd-m16-intel-e204", {"-C2"}, D::ApplyTwoChannel, 0},
                      DecisionCase{"hd-m16-lumo-81a0", {"2"}, D::ShowWindow, 2}),
    [](const ::testing::TestParamInfo<DecisionCase>& param) {
        // Cases are named case0, case1 and so on by position, since profile names hold hyphens,
        // which gtest does not accept in test names.
        return "case" + std::to_string(param.index);
    });

// The real program, as a user starts it.
class ProgramProcessTest : public ::testing::Test {
  protected:
    // The program finds its machine through CORVANE_ROOT and runs Qt on the offscreen platform, so
    // no display is needed.
    std::vector<std::string> EnvFor(const TempMachine& m) {
        return {"CORVANE_ROOT=" + m.root().string(), "QT_QPA_PLATFORM=offscreen"};
    }
    const std::filesystem::path program_ = BinaryFolder() / "ossndmgr";
};

// This profile shows a window when started without arguments, so each switch must print and end
// with 0 before that point.
TEST_F(ProgramProcessTest, HelpAndVersionPrintAndEndWithoutAWindow) {
    TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    const struct {
        const char* argument;
        const char* printed;
    } cases[] = {{"--help", "Usage: ossndmgr"}, {"--version", "CorVane Sound Manager 1."}};
    for (const auto& c : cases) {
        auto r = RunProcess(program_, {c.argument}, EnvFor(machine), 30s);
        EXPECT_EQ(r.exitCode, 0) << c.argument;
        EXPECT_NE(r.output.find(c.printed), std::string::npos) << r.output;
    }
}

// Each of these profiles gives End in the decision cases, and the real program then exits with 0.
TEST_F(ProgramProcessTest, EndsAtOnceWithExitCodeZero) {
    for (const char* profile :
         {"ac97-m12-ich5-build5100", "ac97-m12-ich5-sub81bb", "ac97-m12-ich5-nodriver"}) {
        TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        auto r = RunProcess(program_, {}, EnvFor(machine), 30s);
        EXPECT_EQ(r.exitCode, 0) << profile;
    }
}

// For each profile that shows a window, a run with CORVANE_REPORT_FIRST_FRAME=1 must print
// "first-frame" and end with 0. Then one copy is left running, and a second copy started with "8"
// must end with 0 while the first keeps going.
TEST_F(ProgramProcessTest, ShowsTheWindowAndASecondCopyEndsAtOnce) {
    for (const char* profile :
         {"hd-m16-intel-e204", "ac97-m12-ich5-build5099", "ac97-m12-ich5-sub81a0"}) {
        TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        auto first = RunProcess(
            program_, {}, {EnvFor(machine)[0], EnvFor(machine)[1], "CORVANE_REPORT_FIRST_FRAME=1"},
            60s);
        EXPECT_EQ(first.exitCode, 0) << profile;
        EXPECT_NE(first.output.find("first-frame"), std::string::npos)
            << profile << " painted no window";

        RunningProcess running(program_, {}, EnvFor(machine));
        // A false result means the copy was still running after 1.5 seconds.
        EXPECT_FALSE(running.WaitForExit(1500ms))
            << profile << ": the first copy should keep running";
        auto second = RunProcess(program_, {"8"}, EnvFor(machine), 30s);
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_FALSE(running.WaitForExit(0ms)) << "the first copy is left alone";
    }
}

// Without a machine the program can do nothing: it says why and ends with exit code 1, whatever
// is wrong with the machine's root or store, and never aborts.
TEST_F(ProgramProcessTest, EndsWithAnErrorWhenItsMachineCannotBeOpened) {
    // Two broken machines from one profile: the first has machine.db cut to zero bytes; the second
    // loses machine.json and gains an unrelated file.
    TempMachine damaged("hd-m16-intel-e204");
    ASSERT_TRUE(damaged.ok()) << damaged.error();
    std::filesystem::resize_file(damaged.root() / "machine.db", 0);
    TempMachine other("hd-m16-intel-e204");
    ASSERT_TRUE(other.ok()) << other.error();
    std::filesystem::remove(other.root() / "machine.json");
    std::ofstream(other.root() / "notes.txt") << "kept";
    // The other two roots come from path text alone: one with a 5000-character part, and one that
    // runs through the regular file notes.txt.
    const struct {
        const char* what;
        std::string root;
    } cases[] = {
        {"a damaged store", damaged.root().string()},
        {"a folder of other files", other.root().string()},
        {"a root too long to name", damaged.root().string() + "/" + std::string(5000, 'r')},
        {"a root under a file", (other.root() / "notes.txt" / "machine").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r =
            RunProcess(program_, {}, {"CORVANE_ROOT=" + c.root, "QT_QPA_PLATFORM=offscreen"}, 30s);
        // Each case must end with kExitNoMachine and give the cause on the error output after
        // "virtual machine: ".
        EXPECT_EQ(r.exitCode, app::kExitNoMachine);
        EXPECT_NE(r.errors.find("virtual machine: "), std::string::npos) << r.errors;
    }
}

} // namespace
