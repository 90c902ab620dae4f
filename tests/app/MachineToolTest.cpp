// cvmachine, as other tools and people use it.
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fstream>

using testing_support::BinaryFolder;
using testing_support::RunProcess;

namespace {

// Each test gets its own temporary folder with the machine root as its "machine" child, so
// TearDown, by removing the parent, also removes files written beside the machine, such as
// bad.json below.
class MachineToolTest : public ::testing::Test {
  protected:
    void SetUp() override { root_ = testing_support::MakeTempFolder("cvm") / "machine"; }
    void TearDown() override { std::filesystem::remove_all(root_.parent_path()); }
    // Every command gets --root appended, so each separate cvmachine process acts on this test's
    // machine; args is taken by value, so the caller's list stays as it was.
    testing_support::ProcessResult Run(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(root_.string());
        return RunProcess(BinaryFolder() / "cvmachine", args);
    }
    std::filesystem::path root_;
};

// Each Run is a new process, so every value read back here was stored by an earlier one.
TEST_F(MachineToolTest, ItemsAndRegistryValuesSurviveBetweenProcesses) {
    ASSERT_EQ(Run({"create", "ac97-m12-ich5"}).exitCode, 0);
    auto identity = Run({"get", "I", "0"});
    EXPECT_EQ(identity.exitCode, 0);
    EXPECT_EQ(identity.output, "53 4f 61 47 02 00\n");

    EXPECT_EQ(Run({"set", "I", "1", "33000000"}).exitCode, 0);
    EXPECT_EQ(Run({"get", "I", "1"}).output, "33 00 00 00\n");
    EXPECT_EQ(Run({"set", "R", "0", "cc130000"}).exitCode, 0)
        << "read-only for the program, not the machine";
    EXPECT_EQ(Run({"get", "R", "0"}).output, "cc 13 00 00\n");

    // Each refusal ends with exit code 1: an item not offered, J 19 on this board, one byte where
    // four are stored, and the unknown letter X.
    EXPECT_EQ(Run({"get", "I", "10"}).exitCode, 1) << "not offered";
    EXPECT_EQ(Run({"get", "J", "19"}).exitCode, 1) << "set J not answered on this board";
    EXPECT_EQ(Run({"set", "I", "1", "33"}).exitCode, 1) << "wrong size";
    EXPECT_EQ(Run({"get", "X", "1"}).exitCode, 1);

    EXPECT_EQ(
        Run({"reg", "set", "HKCU", "Software\\Corvane\\AC97 Audio", "PmPage", "REG_BINARY", "01"})
            .exitCode,
        0);
    // The lookup ignores case in key and value names and a trailing backslash on the key.
    EXPECT_EQ(Run({"reg", "get", "HKCU", "software\\corvane\\ac97 audio\\", "pmpage"}).output,
              "REG_BINARY 01\n");
    EXPECT_EQ(Run({"reg", "get", "HKCU", "Software\\Corvane\\AC97 Audio", "Nothing"}).exitCode, 1);
    // A REG_DWORD given as two bytes is refused.
    EXPECT_EQ(Run({"reg", "set", "HKLM", "Software\\X", "V", "REG_DWORD", "0102"}).exitCode, 1);
}

TEST_F(MachineToolTest, FoldersAndBadProfiles) {
    ASSERT_EQ(Run({"create", "ac97-m11-win98fe"}).exitCode, 0);
    auto system = Run({"path", "system"});
    EXPECT_EQ(system.exitCode, 0);
    EXPECT_EQ(system.output, (root_ / "drive" / "WINDOWS" / "SYSTEM").string() + "\n");

    // The device's instanceId is a number, which create refuses.
    const auto bad = root_.parent_path() / "bad.json";
    std::ofstream(bad) << R"({"name": "bad", "devices": [{"instanceId": 5}]})";
    auto r = Run({"create", bad.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Run({"create", "no-such-profile"}).exitCode, 1);
    // The machine made at the start of this test is still there after both refused creates.
    EXPECT_EQ(Run({"show"}).exitCode, 0) << "a refused profile leaves the machine as it was";
}

} // namespace
