/*
 * Maps the program's Windows folders and paths onto the current machine backend. Each folder
 * getter reads the backend's standard folders, and ResolvePath hands Windows paths to the
 * backend's drive, first making relative ones absolute against the current folder. Without a
 * backend, folders come back empty and ResolvePath gives nothing.
 */
#include "platform/Paths.h"

#include "platform/MachineContext.h"
#include "platform/SelectedBackend.h"

#include <system_error>

namespace platform {
namespace {

backend::Folders Folders() {
    auto b = CurrentBackend();
    return b ? b->drive().StandardFolders() : backend::Folders{};
}

} // namespace

std::string GetWindowsDirectory() {
    return Folders().windows;
}
std::string GetSystemDirectory() {
    return Folders().system;
}
std::string GetCurrentDirectory() {
    return Folders().current;
}
std::string GetProgramDirectory() {
    return Folders().program;
}

std::string GetTempPath() {
    const std::string temp = Folders().temp;
    // Creation is best effort: errors are ignored, and the name comes back with its backslash even
    // when it cannot be resolved.
    if (auto host = ResolvePath(temp)) {
        std::error_code ec;
        std::filesystem::create_directories(*host, ec);
    }
    return temp + "\\";
}

std::optional<std::filesystem::path> ResolvePath(std::string_view windowsPath) {
    auto b = CurrentBackend();
    if (!b || windowsPath.empty())
        return std::nullopt;
    // A path counts as absolute when it is rooted ("\x") or has a drive ("C:x"). With current
    // folder "C:\APP", "a\b" resolves as "C:\APP\a\b".
    const bool absolute =
        windowsPath[0] == '\\' || (windowsPath.size() > 1 && windowsPath[1] == ':');
    backend::Drive& drive = b->drive();
    if (absolute)
        return drive.Resolve(windowsPath);
    return drive.Resolve(drive.StandardFolders().current + "\\" + std::string(windowsPath));
}

std::filesystem::path MachineRootPath() {
    auto b = CurrentBackend();
    return b ? b->Root() : SelectedBackendFactory().DefaultRoot();
}

} // namespace platform
