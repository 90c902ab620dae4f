// The driver starts the program with argument 7 to 10 when a jack changes and no window is open:
// the real program opens the jack sense page and runs, on the boards where the argument means
// that. The machine keeps the driver's last sensing items, which tell whether a run took place.
#include "jacksense/JSEZConnectionForm.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"

#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using testing_support::BinaryFolder;
using testing_support::RunProcess;
using testing_support::TempMachine;

std::vector<std::string> Env(const TempMachine& m, bool firstFrame) {
    std::vector<std::string> env = {"CORVANE_ROOT=" + m.root().string(),
                                    "QT_QPA_PLATFORM=offscreen"};
    if (firstFrame)
        env.push_back("CORVANE_REPORT_FIRST_FRAME=1");
    return env;
}

std::string Item(const TempMachine& m, const char* set, const char* item) {
    auto r =
        RunProcess(BinaryFolder() / "cvmachine", {"get", set, item, "--root", m.root().string()});
    return r.exitCode == 0 ? r.output.substr(0, r.output.find('\n')) : "?";
}

// Whether a process holds the guide's lock, from the kernel's list of locks. Taking the lock to
// find out would, for that moment, make the program's guide think another one is up.
bool GuideLockHeld(const TempMachine& m) {
    const auto file =
        m.root() / "locks" / platform::NamedMutex::LockFileName(jacksense::kGuideMutex);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return false;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}

// No question before the run; the guide opens after it only when asked to.
void Options(std::uint32_t showGuide) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::LocalMachine,
                                            "Software\\Corvane\\Jack Sense", key),
              platform::ERROR_SUCCESS);
    key.SetDword("ShowAutoSenseWarn", 0);
    key.SetValue("ShowEzc", platform::REG_BINARY, &showGuide, 4);
}

struct ArgumentCase {
    const char* profile;
    const char* argument;
    bool runs;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.profile << " " << c.argument;
}

class SenseStartArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(SenseStartArgument, RunsWhereTheArgumentMeansSensing) {
    const ArgumentCase& c = GetParam();
    TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    Options(2);
    ASSERT_EQ(Item(machine, "G", "10"), "00 00");
    // The run comes before the first frame; the program then ends by itself. (Its output is not
    // read: a program it leaves running on the machine may hold it open.)
    testing_support::RunningProcess program(BinaryFolder() / "ossndmgr", {c.argument},
                                            Env(machine, true));
    ASSERT_EQ(program.WaitForExit(60s), 0);
    EXPECT_EQ(Item(machine, "G", "10"), c.runs ? "08 08" : "00 00")
        << c.profile << " " << c.argument;
    if (c.runs) {
        EXPECT_EQ(Item(machine, "G", "11"), "01 00") << "the driver left sensing";
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, SenseStartArgument,
                         ::testing::Values(ArgumentCase{"ac97-m12-ich5", "7", true},
                                           ArgumentCase{"ac97-m12-ich5", "8", true},
                                           ArgumentCase{"ac97-m12-ich5", "9", false},
                                           ArgumentCase{"ac97-m12-ich5", "10", false},
                                           ArgumentCase{"ac97-m12-ich5", "0", false},
                                           ArgumentCase{"ac97-m13-kx-front", "9", true},
                                           ArgumentCase{"ac97-m13-kx-front", "10", true},
                                           ArgumentCase{"ac97-m14-nerid-8ch", "7", true}),
                         [](const auto& param) {
                             std::string name =
                                 std::string(param.param.profile) + "_" + param.param.argument;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// With the guide asked for always, the program's guide stays up after its run, and no second
// guide can open on the machine meanwhile.
TEST(SenseStartArgumentGuide, TheGuideIsUpAloneAfterTheRun) {
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    Options(0);
    testing_support::RunningProcess program(BinaryFolder() / "ossndmgr", {"7"},
                                            Env(machine, false));
    testing_support::EnsureApplication<QCoreApplication>();
    EXPECT_TRUE(testing_support::SpinUntil([&] { return GuideLockHeld(machine); }, 30000))
        << "no guide after the run";
    bool existed = false;
    platform::NamedMutex second = platform::NamedMutex::Create(jacksense::kGuideMutex, existed);
    EXPECT_TRUE(existed) << "a second guide could open";
    EXPECT_FALSE(program.WaitForExit(0ms));
    EXPECT_EQ(Item(machine, "G", "10"), "08 08");
    program.Terminate();
}

} // namespace
