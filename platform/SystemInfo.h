#pragma once
// What the simulated PC's Windows reports about itself.
#include "platform/WinTypes.h"

#include <optional>
#include <string>

namespace platform {

struct OsVersionInfo {
    DWORD majorVersion = 0, minorVersion = 0, buildNumber = 0, platformId = 0;
    std::string servicePack;
};

bool GetVersionEx(OsVersionInfo& out);
// kernel32's user-interface language query; nothing when this Windows lacks it.
std::optional<WORD> GetUserDefaultUILanguage();
// Whether this 32-bit process runs on 64-bit Windows; nothing when the query does not exist.
std::optional<bool> IsWow64Process();

} // namespace platform
