/*
 * Copies the operating-system description of the current machine's backend; each query gives false
 * or nothing when no machine is current.
 */
#include "platform/SystemInfo.h"

#include "platform/MachineContext.h"

namespace platform {

bool GetVersionEx(OsVersionInfo& out) {
    const auto machine = CurrentBackend();
    if (!machine)
        return false;
    const backend::OsInfo& os = machine->system().Os();
    out = {os.major, os.minor, os.build, os.platformId, os.servicePack};
    return true;
}

std::optional<WORD> GetUserDefaultUILanguage() {
    const auto machine = CurrentBackend();
    // The backend's optional value is passed through unchanged.
    return machine ? machine->system().Os().uiLanguage : std::nullopt;
}

std::optional<bool> IsWow64Process() {
    const auto machine = CurrentBackend();
    return machine ? machine->system().Os().wow64 : std::nullopt;
}

} // namespace platform
