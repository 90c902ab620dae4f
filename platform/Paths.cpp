#include "platform/Paths.h"

#include "platform/MachineContext.h"

#include <system_error>

namespace platform {
namespace {

const vhw::Folders& Folders() {
    static const vhw::Folders none;
    vhw::Machine* m = CurrentMachine();
    return m ? m->profile().folders : none;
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
    if (auto host = ResolvePath(temp)) {
        std::error_code ec;
        std::filesystem::create_directories(*host, ec);
    }
    return temp + "\\";
}

std::optional<std::filesystem::path> ResolvePath(std::string_view windowsPath) {
    vhw::Machine* m = CurrentMachine();
    if (!m || windowsPath.empty())
        return std::nullopt;
    const bool absolute =
        windowsPath[0] == '\\' || (windowsPath.size() > 1 && windowsPath[1] == ':');
    if (absolute)
        return m->Resolve(windowsPath);
    return m->Resolve(m->profile().folders.current + "\\" + std::string(windowsPath));
}

std::filesystem::path MachineRootPath() {
    vhw::Machine* m = CurrentMachine();
    return m ? m->root() : vhw::Machine::DefaultRoot();
}

} // namespace platform
