// Writes the monitor program's image as the control panel carries it (resource "FDMonitor" 232):
// the launcher's first line naming our host program, then the version block that the panel
// compares with an installed copy. Usage: fdmonitor-image OUTPUT VERSION PROGRAM
#include "platform/FileVersion.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    platform::FixedFileVersion version;
    if (argc != 4 || !platform::ParseFileVersion(argv[2], version)) {
        std::fputs("usage: fdmonitor-image OUTPUT a.b.c.d PROGRAM\n", stderr);
        return 2;
    }
    const std::string filler = std::string("CORVANE-PROGRAM ") + argv[3] +
                               "\nS/PDIF-in real-time monitor, version " + argv[2] + "\n";
    const auto image = platform::MakeVersionResourceImage(version, filler);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    return out ? 0 : 1;
}
