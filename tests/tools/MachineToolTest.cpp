// cvmachine, as other tools and people use it.
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

using testing_support::BinaryFolder;
using testing_support::RunProcess;

namespace {

// Each test gets a fresh temporary folder whose "machine" subfolder is the root; files placed
// beside it (bad.json, input.wav, the loop links) are removed with it in TearDown.
class MachineToolTest : public ::testing::Test {
  protected:
    void SetUp() override { root_ = testing_support::MakeTempFolder("cvm") / "machine"; }
    void TearDown() override { std::filesystem::remove_all(root_.parent_path()); }
    // Every call is a separate process pointed at the same root, so anything a later call sees
    // must have been stored by an earlier one.
    testing_support::ProcessResult Run(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(root_.string());
        return RunProcess(BinaryFolder() / "cvmachine", args);
    }
    std::filesystem::path root_;
};

TEST_F(MachineToolTest, ItemsAndRegistryValuesSurviveBetweenProcesses) {
    ASSERT_EQ(Run({"create", "ac97-m12-ich5"}).exitCode, 0);
    auto identity = Run({"get", "I", "0"});
    EXPECT_EQ(identity.exitCode, 0);
    // Item values print as space-separated hex bytes followed by a newline.
    EXPECT_EQ(identity.output, "53 4f 61 47 02 00\n");

    // A set takes hex digits for exactly the item's size: "33000000" is four bytes, and the
    // two-digit "33" below is refused.
    EXPECT_EQ(Run({"set", "I", "1", "33000000"}).exitCode, 0);
    EXPECT_EQ(Run({"get", "I", "1"}).output, "33 00 00 00\n");
    EXPECT_EQ(Run({"set", "R", "0", "cc130000"}).exitCode, 0)
        << "read-only for the program, not the machine";
    EXPECT_EQ(Run({"get", "R", "0"}).output, "cc 13 00 00\n");

    // Exit code 1 means the tool refused the request; exit code 2 means the command line itself
    // was wrong.
    EXPECT_EQ(Run({"get", "I", "10"}).exitCode, 1) << "not offered";
    EXPECT_EQ(Run({"get", "J", "19"}).exitCode, 1) << "set J not answered on this board";
    EXPECT_EQ(Run({"set", "I", "1", "33"}).exitCode, 1) << "wrong size";
    EXPECT_EQ(Run({"get", "X", "1"}).exitCode, 1);

    EXPECT_EQ(
        Run({"reg", "set", "HKCU", "Software\\Corvane\\AC97 Audio", "PmPage", "REG_BINARY", "01"})
            .exitCode,
        0);
    // The lookup still finds the value written above, though key and value names differ in case
    // and the key ends in a backslash.
    EXPECT_EQ(Run({"reg", "get", "HKCU", "software\\corvane\\ac97 audio\\", "pmpage"}).output,
              "REG_BINARY 01\n");
    EXPECT_EQ(Run({"reg", "get", "HKCU", "Software\\Corvane\\AC97 Audio", "Nothing"}).exitCode, 1);
    EXPECT_EQ(Run({"reg", "set", "HKLM", "Software\\X", "V", "REG_DWORD", "0102"}).exitCode, 1);
}

// Every row is followed by a read of item J 3; the failing rows all come after the unplug and
// expect its all-zero status, which shows that a refused command changes nothing.
TEST_F(MachineToolTest, SpdifInputTakesTonesAndWaveFilesAndRefusesTheRest) {
    ASSERT_EQ(Run({"create", "hd-m16-intel-e204"}).exitCode, 0);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* status; // the general item 3 afterwards
    } cases[] = {
        {{"spdif-in", "tone", "44100"}, 0, "00 00 00 40\n"},
        {{"spdif-in", "tone", "96000", "3000", "--invalid"}, 0, "00 00 00 ca\n"},
        {{"spdif-in", "tone", "48000", "--ac3"}, 0, "02 00 00 42\n"},
        {{"spdif-in", "--unplug"}, 0, "00 00 00 00\n"},
        {{"spdif-in", "tone", "12345"}, 1, "00 00 00 00\n"},
        {{"spdif-in", "tone", "48000", "30000"}, 1, "00 00 00 00\n"},
        {{"spdif-in", "tone", "fast"}, 2, "00 00 00 00\n"},
        {{"spdif-in", "--unplug", "--invalid"}, 2, "00 00 00 00\n"},
        {{"spdif-in", "/no/such/file.wav"}, 1, "00 00 00 00\n"},
        {{"spdif-in", "/etc/hostname"}, 1, "00 00 00 00\n"},
    };
    for (const auto& c : cases) {
        // The last argument is enough to tell the rows apart in a failure.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(Run(c.args).exitCode, c.exitCode);
        EXPECT_EQ(Run({"get", "J", "3"}).output, c.status);
    }
    // A WAVE file is copied into the machine: the machine keeps playing it when it is gone.
    const auto wave = root_.parent_path() / "input.wav";
    {
        // The file is written beside the root, not inside it, so deleting it afterwards shows the
        // machine does not depend on the original.
        std::ofstream out(wave, std::ios::binary);
        const unsigned char header[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                        'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   2,   0,
                                        0x44, 0xAC, 0,   0,   0x10, 0xB1, 2, 0, 4,   0,   16,  0,
                                        'd',  'a',  't', 'a', 4,    0,    0, 0, 1,   0,   2,   0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    // The tool must print the file's rate, 44100 Hz, when it accepts the file.
    auto shown = Run({"spdif-in", wave.string()});
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("44100 Hz"), std::string::npos) << shown.output;
    std::filesystem::remove(wave);
    EXPECT_TRUE(std::filesystem::exists(root_ / "spdif-in.wav"));
    // The status matches the 44100 Hz tone row above.
    EXPECT_EQ(Run({"get", "J", "3"}).output, "00 00 00 40\n");
}

TEST_F(MachineToolTest, FoldersAndBadProfiles) {
    ASSERT_EQ(Run({"create", "ac97-m11-win98fe"}).exitCode, 0);
    auto system = Run({"path", "system"});
    EXPECT_EQ(system.exitCode, 0);
    // For this profile, the system folder lies under the root's drive folder.
    EXPECT_EQ(system.output, (root_ / "drive" / "WINDOWS" / "SYSTEM").string() + "\n");

    const auto bad = root_.parent_path() / "bad.json";
    // A numeric instanceId must be rejected when the profile is read.
    std::ofstream(bad) << R"({"name": "bad", "devices": [{"instanceId": 5}]})";
    auto r = Run({"create", bad.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Run({"create", "no-such-profile"}).exitCode, 1);
    // The machine made at the top of the test still opens after both refusals.
    EXPECT_EQ(Run({"show"}).exitCode, 0) << "a refused profile leaves the machine as it was";
}

// A folder of other things is made into a machine only when asked to, and then keeps them.
TEST_F(MachineToolTest, CreateLeavesAFolderOfOtherFilesAloneUnlessToldToReplace) {
    std::filesystem::create_directories(root_ / "drive");
    std::ofstream(root_ / "drive" / "thesis.txt") << "kept";
    std::ofstream(root_ / "notes.txt") << "kept";
    // The root already holds files the tool did not make, so a plain create must refuse and name
    // the --replace option in its message.
    auto refused = Run({"create", "ac97-m12-ich5"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("--replace"), std::string::npos) << refused.errors;
    EXPECT_TRUE(std::filesystem::exists(root_ / "drive" / "thesis.txt"));
    EXPECT_EQ(Run({"show"}).exitCode, 1) << "no machine was made";

    EXPECT_EQ(Run({"create", "ac97-m12-ich5", "--replace"}).exitCode, 0);
    EXPECT_EQ(Run({"show"}).exitCode, 0);
    // Replacing removes only the machine's own entries; the extra file at the top of the root
    // stays.
    EXPECT_TRUE(std::filesystem::exists(root_ / "notes.txt"))
        << "only the machine's own entries go";
    // A root that already holds a machine is recreated with no --replace needed.
    EXPECT_EQ(Run({"create", "ac97-m12-ich5"}).exitCode, 0) << "a machine is remade without asking";
    EXPECT_EQ(Run({"show", "--replace"}).exitCode, 2) << "--replace goes with create only";
}

// A stored value of the wrong size is reported as damage, not shown or written past.
TEST_F(MachineToolTest, AnItemOfTheWrongSizeIsReportedAsDamage) {
    ASSERT_EQ(Run({"create", "hd-m16-intel-e204"}).exitCode, 0);
    sqlite3* db = nullptr;
    // The test edits the store directly, making every EAX item two bytes long and J item 1 a
    // single byte, sizes the tool would never write.
    ASSERT_EQ(sqlite3_open((root_ / "machine.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE items SET value=x'0102' WHERE set_name='EAX';"
                           "UPDATE items SET value=x'01' WHERE set_name='J' AND item=1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The set commands carry correctly sized values, so they must be refused because of the stored
    // damage and not because of their input.
    const std::vector<std::string> commands[] = {
        {"get", "EAX", "1"}, {"get", "EAX", "5"},           {"set", "EAX", "5", "00000000"},
        {"get", "J", "1"},   {"set", "J", "1", "3f000000"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
        auto r = Run(args);
        EXPECT_EQ(r.exitCode, 1);
        // Nothing may reach standard output; the report goes to standard error only.
        EXPECT_EQ(r.output, "");
        EXPECT_NE(r.errors.find("damaged"), std::string::npos) << r.errors;
    }
}

// Another program holding the store's write lock stalls no reading, and a write says why it
// cannot be done.
TEST_F(MachineToolTest, ABusyMachineIsReadAndSaysWhyItCannotBeWritten) {
    ASSERT_EQ(Run({"create", "ac97-m12-ich5"}).exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "machine.db").c_str(), &db), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until the ROLLBACK below, while other
    // connections can still read.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Run({"get", "I", "0"}).output, "53 4f 61 47 02 00\n");
    EXPECT_EQ(Run({"show"}).exitCode, 0);
    auto write = Run({"set", "I", "1", "33000000"});
    // The write must fail at once with a message containing "busy".
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_NE(write.errors.find("busy"), std::string::npos) << write.errors;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Once the lock is released, the same write succeeds.
    EXPECT_EQ(Run({"set", "I", "1", "33000000"}).exitCode, 0);
}

// Roots the host cannot use end with a message and exit code 1, never with an abort.
TEST_F(MachineToolTest, UnusableRootsAreRefusedWithAMessage) {
    // Two links that point at each other make a loop that can never be resolved, and a plain file
    // stands where a folder is needed.
    std::filesystem::create_directories(root_.parent_path() / "loop");
    std::filesystem::create_symlink("b", root_.parent_path() / "loop" / "a");
    std::filesystem::create_symlink("a", root_.parent_path() / "loop" / "b");
    std::ofstream(root_.parent_path() / "file") << "x";
    // The bad roots are a 5000-character name, a path below a regular file, a path through the
    // link loop, and the regular file itself.
    const std::string roots[] = {
        root_.string() + "/" + std::string(5000, 'r'),
        (root_.parent_path() / "file" / "machine").string(),
        (root_.parent_path() / "loop" / "a" / "machine").string(),
        (root_.parent_path() / "file").string(),
    };
    for (const auto& bad : roots) {
        // The trace is cut to 120 characters so the long root does not flood the output.
        SCOPED_TRACE(bad.substr(0, 120));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"create", "ac97-m12-ich5", "--root", bad},
              std::vector<std::string>{"show", "--root", bad}}) {
            auto r = RunProcess(BinaryFolder() / "cvmachine", args);
            EXPECT_EQ(r.exitCode, 1) << args[0];
            EXPECT_NE(r.errors.find("cvmachine: "), std::string::npos) << r.errors;
        }
        // Without --root, the first start makes the machine CORVANE_ROOT names.
        auto r = RunProcess(BinaryFolder() / "cvmachine", {"show"}, {"CORVANE_ROOT=" + bad});
        // The environment variable reaches the same checks as --root and must fail the same way.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find("cvmachine: "), std::string::npos) << r.errors;
    }
}

} // namespace
