#pragma once
// A machine root in a fresh temporary folder, made from a shipped profile or from JSON given by
// the test, and made this process's current machine.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace testing_support {

class TempMachine {
  public:
    // From a shipped profile name.
    explicit TempMachine(const std::string& profile);
    explicit TempMachine(const char* profile) : TempMachine(std::string(profile)) {}
    // From JSON (a profile, usually with "base").
    explicit TempMachine(const nlohmann::json& profile);
    ~TempMachine();
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const std::filesystem::path& root() const { return root_; }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    void Make(const std::string& profileRef);
    std::filesystem::path root_;
    bool ok_ = false;
    std::string error_;
};

// A fresh empty folder under the build's temporary area, removed by the caller.
std::filesystem::path MakeTempFolder(const std::string& tag);

// Folder of the built executables (ossndmgr, cvmachine).
std::filesystem::path BinaryFolder();

} // namespace testing_support

namespace testing_support {

// A small AC'97 board (VKM12 on an ICH5 controller, subsystem 1A4C:C0A0, driver build 5020) with
// its general items on set I; tests change what they need with merge_patch.
nlohmann::json MinimalAc97Profile();
// A small HD-audio board (VKM41, subsystem 8086:E204) answering set J, with rear and front
// interfaces, private status and dual state.
nlohmann::json MinimalHdProfile();

} // namespace testing_support
