#include "platform/SystemInfo.h"

#include "platform/MachineContext.h"

namespace platform {

bool GetVersionEx(OsVersionInfo& out) {
    vhw::Machine* m = CurrentMachine();
    if (!m)
        return false;
    const auto& os = m->profile().os;
    out = {os.major, os.minor, os.build, os.platformId, os.servicePack};
    return true;
}

std::optional<WORD> GetUserDefaultUILanguage() {
    vhw::Machine* m = CurrentMachine();
    return m ? m->profile().os.uiLanguage : std::nullopt;
}

std::optional<bool> IsWow64Process() {
    vhw::Machine* m = CurrentMachine();
    return m ? m->profile().os.wow64 : std::nullopt;
}

} // namespace platform
