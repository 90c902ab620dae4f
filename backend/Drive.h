#pragma once
// The machine's drive C: its standard folders and where its Windows paths live on the host.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// "C:\WINDOWS" style folders, without a trailing backslash.
struct Folders {
    std::string windows = "C:\\WINDOWS";
    std::string system = "C:\\WINDOWS\\system32";
    std::string temp = "C:\\WINDOWS\\TEMP";
    std::string program = "C:\\Program Files\\Corvane\\Sound Manager";
    std::string current; // defaults to the program folder
};

class Drive {
  public:
    virtual ~Drive() = default;

    virtual const Folders& StandardFolders() const = 0;
    // Host path of an absolute Windows path ("C:\..." or "\..."). Existing components are matched
    // without regard to case. Nothing for paths that would leave the drive.
    virtual std::optional<std::filesystem::path> Resolve(std::string_view windowsPath) const = 0;

  protected:
    Drive() = default;
    Drive(const Drive&) = default;
    Drive& operator=(const Drive&) = default;
};

} // namespace backend
