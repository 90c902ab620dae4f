// The driver-version utility of 64-bit machines: "DEZOdo64.exe -d FILE" reads the version of
// the driver file FILE in the system's drivers folder and leaves it, as "a.b.c.d", in
// HKCU "Software\Corvane\AC97 Audio" value "DriverVer". Exit code 0 on success.
#include "platform/FileVersion.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "-d") {
        std::fprintf(stderr, "usage: DEZOdo64.exe -d DRIVERFILE\n");
        return 2;
    }
    const std::string name = argv[2];
    // A bare file name only: the utility looks in the drivers folder and nowhere else.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name == "." ||
        name == "..")
        return 2;
    platform::FixedFileVersion version{};
    if (!platform::GetFileVersion(platform::GetSystemDirectory() + "\\drivers\\" + name, version))
        return 1;
    const std::string text = platform::FormatFileVersion(version);
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser,
                                      "Software\\Corvane\\AC97 Audio",
                                      key) != platform::ERROR_SUCCESS ||
        key.SetValue("DriverVer", platform::REG_SZ, text.c_str(),
                     static_cast<platform::DWORD>(text.size() + 1)) != platform::ERROR_SUCCESS)
        return 1;
    return 0;
}
