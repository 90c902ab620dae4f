/*
 * Makes temporary machine roots for tests, finds the folder of built programs and supplies two
 * base profiles. Each TempMachine creates a fresh folder, builds a machine in it with
 * vhw::Machine::Create and then makes it current with platform::UseMachineRoot. The outcome goes
 * in ok_ and any message in error_, and the destructor removes the folder. Tests adjust the
 * minimal profiles with merge_patch.
 */
#include "tests/support/TempMachine.h"

#include "platform/MachineContext.h"
#include "vhw/Machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("corvane-" + tag + "-XXXXXX")).string();
    // mkdtemp replaces the six Xs in place with a unique suffix and creates the folder. On failure
    // the result is an empty path.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

fs::path BinaryFolder() {
    // A non-empty environment setting wins. Otherwise the result is the folder of the running test
    // executable, read through /proc/self/exe.
    if (const char* dir = std::getenv("CORVANE_BIN_DIR"); dir && *dir)
        return dir;
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TempMachine::TempMachine(const std::string& profile) {
    Make(profile);
}

TempMachine::TempMachine(const nlohmann::json& profile) {
    root_ = MakeTempFolder("machine");
    // The profile file is written beside the root, not inside it, and is removed whatever Create
    // returned.
    const fs::path file = root_.string() + ".profile.json";
    std::ofstream(file) << profile.dump(2);
    std::string error;
    // && runs UseMachineRoot only after Create succeeds.
    ok_ = vhw::Machine::Create(file.string(), root_, error_) &&
          platform::UseMachineRoot(root_, &error_);
    fs::remove(file);
}

void TempMachine::Make(const std::string& profileRef) {
    root_ = MakeTempFolder("machine");
    ok_ =
        vhw::Machine::Create(profileRef, root_, error_) && platform::UseMachineRoot(root_, &error_);
}

TempMachine::~TempMachine() {
    // The error_code form keeps removal failures from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

} // namespace testing_support

namespace testing_support {

nlohmann::json MinimalAc97Profile() {
    return nlohmann::json::parse(R"({
      "name": "test-ac97",
      "devices": [{"instanceId": "PCI\\VEN_8086&DEV_24D5&SUBSYS_C0A01A4C&REV_02\\3&61AAA01&0&FD",
                   "interfaces": ["wave"]}],
      "driver": {"sets": {
        "R": {"0": 5020, "1": {"text": "Corvane AC97 Audio Driver"}},
        "I": {"0": {"u16": ["0x4F53", "0x4761", 2]}, "4": "0x1A4CC0A0", "7": 6, "1": 63},
        "G": {"4": 0, "5": 0, "13": 1, "18": 1},
        "EAX": {"1": true},
        "E": {"1": 0, "4": 0, "39": 0},
        "F": {"1": 1, "8": 0}
      }}
    })");
}

nlohmann::json MinimalHdProfile() {
    return nlohmann::json::parse(R"({
      "name": "test-hd",
      "devices": [{"instanceId": "HDAUDIO\\FUNC_01&VEN_1F3A&DEV_0C41&SUBSYS_8086E204&REV_1001\\4&2C1F7A9&0&0001",
                   "interfaces": ["rearlineoutwave", "frontpanelheadphonewave"]}],
      "driver": {"sets": {
        "R": {"0": 5020},
        "J": {"0": {"u16": ["0x1F3A", "0x0C41", 1]}, "4": "0x8086E204", "7": 8, "19": 1, "26": {"u32": [1, 1, 0]}},
        "I": {"17": 10, "18": 1},
        "H": {"5": 1, "21": {"u32": [0, 1, 2, 0, 0]}, "32": "0x01014010"},
        "K": {"0": 0, "1": 0},
        "L": {"0": 3, "1": 0},
        "P": {"0": 3, "1": 48000},
        "Q": {"11": 0}
      },
      "basicSupport": {"K": {"1": 3}},
      "privateStatus": {"u32": [0, 0, 0, 0, 0]},
      "dualState": {"hex": "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}}
    })");
}

} // namespace testing_support
