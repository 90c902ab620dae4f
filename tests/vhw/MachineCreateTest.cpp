// A machine is made only where it destroys nothing, and is either whole or absent.
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an exception, so a comparison against "kept" fails in the normal way.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes any missing parent folders first, so a prepare step can write a nested path such as
// .machine-new/drive/x in one call. The file is truncated and written in binary, so its text later
// compares byte for byte.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class MachineCreateTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary folder and removes all of it in TearDown, so no root or
    // profile from one test is seen by another.
    void SetUp() override { folder_ = testing_support::MakeTempFolder("create"); }
    void TearDown() override { fs::remove_all(folder_); }
    // A profile file beside the roots.
    std::string ProfileFile(const json& profile, const std::string& name = "profile.json") {
        const fs::path file = folder_ / name;
        WriteText(file, profile.dump());
        return file.string();
    }
    // Holds the profile files and every root that the test makes.
    fs::path folder_;
};

// Each case pairs a way of preparing a root with whether Create may replace it and whether a
// machine must result. Each case gets a fresh root (root0, root1, ...), so no case sees another
// case's files.
TEST_F(MachineCreateTest, OnlyNewEmptyOrMachineFoldersAreMadeIntoMachines) {
    const std::string profile = ProfileFile(testing_support::MinimalAc97Profile());
    const struct {
        const char* what;
        std::function<void(const fs::path& root)> prepare;
        bool replace;
        bool made;
    } cases[] = {
        {"a new folder", [](const fs::path&) {}, false, true},
        {"an empty folder", [](const fs::path& root) { fs::create_directories(root); }, false,
         true},
        {"a machine",
         [&](const fs::path& root) {
             std::string error;
             // Makes a real machine first and then drops a user file into it. The remake without
             // replace must succeed and must still keep that file.
             ASSERT_TRUE(vhw::Machine::Create(profile, root, error)) << error;
             WriteText(root / "spdif-in.wav", "kept");
         },
         false, true},
        {"what an interrupted make left",
         [](const fs::path& root) {
             // A partial machine.db and a .machine-new staging folder count as the machine's own,
             // so Create without replace succeeds here. The staging folder must be gone
             // afterwards.
             WriteText(root / "machine.db", "half");
             WriteText(root / ".machine-new" / "drive" / "x", "half");
         },
         false, true},
        {"a folder of other files",
         [](const fs::path& root) { WriteText(root / "notes.txt", "kept"); }, false, false},
        {"a folder of other files, replaced",
         [](const fs::path& root) { WriteText(root / "notes.txt", "kept"); }, true, true},
        {"a folder whose machine.json is not ours",
         [](const fs::path& root) {
             // A machine.json that does not read as one of ours does not mark the folder as a
             // machine. Without replace Create refuses, and drive/precious.txt must survive.
             WriteText(root / "machine.json", R"({"something": "else"})");
             WriteText(root / "drive" / "precious.txt", "kept");
         },
         false, false},
    };
    // n is bumped inside the path expression, so each case takes the next root name.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = folder_ / ("root" + std::to_string(n++));
        c.prepare(root);
        std::string error;
        // Create's error text is streamed on any mismatch, so a failure shows Create's own reason.
        EXPECT_EQ(vhw::Machine::Create(profile, root, error, c.replace), c.made) << error;
        if (c.made) {
            EXPECT_TRUE(vhw::Machine::Open(root, error)) << error;
            // A successful make must open at once and must leave no staging folder behind.
            EXPECT_FALSE(fs::exists(root / ".machine-new")) << "nothing left aside";
        } else {
            // A refusal must point the user at --replace and must not have begun writing
            // machine.db.
            EXPECT_NE(error.find("--replace"), std::string::npos) << error;
            EXPECT_FALSE(fs::exists(root / "machine.db")) << "nothing made";
        }
        // Files that are not the machine's are left alone either way.
        for (const char* kept : {"notes.txt", "spdif-in.wav", "drive/precious.txt"})
            if (fs::exists(root / kept)) {
                // Only planted files are checked, and each case plants at most one. A changed file
                // fails with its name.
                EXPECT_EQ(ReadText(root / kept), "kept") << kept;
            }
    }
}

// A root that is an ordinary file is refused both with and without replace. The refusal carries a
// reason and leaves the file's content untouched.
TEST_F(MachineCreateTest, AFileIsNoRoot) {
    const std::string profile = ProfileFile(testing_support::MinimalAc97Profile());
    WriteText(folder_ / "file", "kept");
    for (bool replace : {false, true}) {
        std::string error;
        EXPECT_FALSE(vhw::Machine::Create(profile, folder_ / "file", error, replace));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadText(folder_ / "file"), "kept");
    }
}

// A make that fails late (here: a file of the profile that cannot be written) leaves no machine
// that opens, and a remake that fails so leaves the old machine as it was.
TEST_F(MachineCreateTest, AFailedMakeLeavesNoHalfMachine) {
    // good has one registry value "old". bad differs by the value "new" and by a files entry that
    // collides with a folder. A remake from bad would therefore show the change if it wrote the
    // registry before failing.
    json good = testing_support::MinimalAc97Profile();
    good["registry"] = json::array({{{"hive", "HKCU"},
                                     {"key", "Software\\Test"},
                                     {"name", "V"},
                                     {"type", "REG_SZ"},
                                     {"value", "old"}}});
    json bad = good;
    bad["registry"][0]["value"] = "new";
    // The drivers folder is made first; a file of the same name cannot be written over it.
    bad["files"] = json::array({{{"path", "C:\\WINDOWS\\system32\\drivers"}, {"text", "x"}}});
    bad["folders"] = {{"windows", "C:\\WINDOWS"}, {"system", "C:\\WINDOWS\\system32"}};
    const std::string badFile = ProfileFile(bad, "bad.json");

    std::string error;
    const fs::path fresh = folder_ / "fresh";
    // fresh did not exist before. After the failed make, Open must reject whatever was left there.
    EXPECT_FALSE(vhw::Machine::Create(badFile, fresh, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(vhw::Machine::Open(fresh, error)) << "a half-made machine opened";

    const fs::path remade = folder_ / "remade";
    // remade first holds a good machine. The failing remake from bad must leave its registry value
    // exactly as it was.
    ASSERT_TRUE(vhw::Machine::Create(ProfileFile(good, "good.json"), remade, error)) << error;
    EXPECT_FALSE(vhw::Machine::Create(badFile, remade, error));
    auto machine = vhw::Machine::Open(remade, error);
    ASSERT_TRUE(machine) << error;
    const auto value = machine->db().GetValue("HKCU", "Software\\Test", "V");
    ASSERT_TRUE(value);
    // The stored REG_SZ data ends in one terminating byte, which end() - 1 drops, so the rest
    // compares to "old".
    EXPECT_EQ(std::string(value->data.begin(), value->data.end() - 1), "old");
}

// Without CORVANE_ROOT the machine goes into a folder named for its profile under the data
// folder: a profile name that is no folder name there is refused.
TEST_F(MachineCreateTest, TheDefaultRootStaysInTheDataFolder) {
    // Saves the three variables the test changes, so they can be restored at the end. Absent ones
    // stay nullopt and are unset again.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"CORVANE_ROOT", {}}, {"CORVANE_MACHINE", {}}, {"XDG_DATA_HOME", {}}};
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name))
            s.value = v;
    ::unsetenv("CORVANE_ROOT");
    // XDG_DATA_HOME is pointed inside folder_, so the default root resolves to
    // folder_/data/corvane/<name>.
    const fs::path data = folder_ / "data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The full path of this profile file is used as a machine name and must be refused. The same
    // goes for "..", "x/.." and a path ending in a separator: none of them is a single folder name
    // under data/corvane.
    const std::string shipped = ProfileFile(testing_support::MinimalAc97Profile(), "...json");
    const struct {
        std::string profile;
        bool accepted;
    } cases[] = {
        {"ac97-m12-ich5", true},         {shipped, false}, {"..", false}, {"x/..", false},
        {folder_.string() + "/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        ::setenv("CORVANE_MACHINE", c.profile.c_str(), 1);
        std::string error;
        // CheckDefaultRoot and OpenOrCreateDefault must agree for each name. An accepted name must
        // land at data/corvane/<name>.
        EXPECT_EQ(vhw::Machine::CheckDefaultRoot(error), c.accepted) << error;
        auto machine = vhw::Machine::OpenOrCreateDefault(error);
        EXPECT_EQ(machine != nullptr, c.accepted) << error;
        if (machine) {
            EXPECT_EQ(machine->root(), data / "corvane" / c.profile);
        }
    }
    // No refused name may have put a machine.json straight into the data folder or into
    // data/corvane.
    EXPECT_FALSE(fs::exists(data / "machine.json"));
    EXPECT_FALSE(fs::exists(data / "corvane" / "machine.json"));
    // Puts each saved variable back, or unsets it if it was absent. This runs because the loop
    // uses only EXPECT checks.
    for (const auto& s : saved)
        s.value ? ::setenv(s.name, s.value->c_str(), 1) : ::unsetenv(s.name);
}

// A first start with CORVANE_ROOT naming a folder of other files makes no machine there.
TEST_F(MachineCreateTest, AFirstStartLeavesAFolderOfOtherFilesAlone) {
    // Keeps the caller's CORVANE_ROOT so it can be restored after the test overrides it.
    const std::optional<std::string> savedRoot =
        std::getenv("CORVANE_ROOT") ? std::optional<std::string>(std::getenv("CORVANE_ROOT"))
                                    : std::nullopt;
    const fs::path root = folder_ / "home";
    // The root already holds a user file under drive, so it is neither empty nor a machine.
    WriteText(root / "drive" / "documents.txt", "kept");
    ::setenv("CORVANE_ROOT", root.c_str(), 1);
    std::string error;
    EXPECT_FALSE(vhw::Machine::OpenOrCreateDefault(error));
    // The refusal must say the folder holds no machine, and the user's file must be as it was.
    EXPECT_NE(error.find("holds no machine"), std::string::npos) << error;
    EXPECT_EQ(ReadText(root / "drive" / "documents.txt"), "kept");
    savedRoot ? ::setenv("CORVANE_ROOT", savedRoot->c_str(), 1) : ::unsetenv("CORVANE_ROOT");
}

} // namespace
