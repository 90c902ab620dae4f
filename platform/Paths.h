#pragma once
// Folders and files of the simulated PC. The program names files with Windows paths
// ("C:\WINDOWS\ossndmgr.ini"); these resolve inside the machine root, with names matched
// without regard to case, and never outside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "C:\WINDOWS" style folders of the machine, without a trailing backslash.
std::string GetWindowsDirectory();
std::string GetSystemDirectory();
// The temporary folder with one trailing backslash, as the system reports it. Created when missing.
std::string GetTempPath();
// The folder the program was started from inside the machine (bare file names resolve here).
std::string GetCurrentDirectory();
// The folder of the program's own executable inside the machine.
std::string GetProgramDirectory();

// Host path of a Windows path inside the machine. Relative paths are taken from the current
// directory. Each existing component is matched without regard to case; missing components keep
// the spelling given. Returns nothing for paths that would leave the machine ("..", other drives
// than C:, device names).
std::optional<std::filesystem::path> ResolvePath(std::string_view windowsPath);

// Host folder that is the machine's root (holds machine.json and machine.db).
std::filesystem::path MachineRootPath();

} // namespace platform
