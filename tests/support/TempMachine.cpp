#include "tests/support/TempMachine.h"

#include "platform/MachineContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("corvane-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

fs::path BinaryFolder() {
    if (const char* dir = std::getenv("CORVANE_BIN_DIR"); dir && *dir)
        return dir;
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TempMachine::TempMachine(const std::string& profile) { Make(profile); }

TempMachine::TempMachine(const nlohmann::json& profile) {
    root_ = MakeTempFolder("machine");
    const fs::path file = root_.string() + ".profile.json";
    std::ofstream(file) << profile.dump(2);
    std::string error;
    ok_ = vhw::Machine::Create(file.string(), root_, error_) && platform::UseMachineRoot(root_, &error_);
    fs::remove(file);
}

void TempMachine::Make(const std::string& profileRef) {
    root_ = MakeTempFolder("machine");
    ok_ = vhw::Machine::Create(profileRef, root_, error_) && platform::UseMachineRoot(root_, &error_);
}

TempMachine::~TempMachine() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

} // namespace testing_support
