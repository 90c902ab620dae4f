// Windows paths resolve inside the machine's drive, matching existing names without case.
#include "vhw/DrivePath.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(DrivePath, MatchesExistingNamesWithoutCaseAndNeverLeavesTheDrive) {
    const fs::path drive = testing_support::MakeTempFolder("drive");
    fs::create_directories(drive / "WINDOWS" / "system32");
    std::ofstream(drive / "WINDOWS" / "Arabic.bin") << "x";

    struct Case {
        const char* path;
        const char* expected; // relative to the drive; nullptr: refused
    } cases[] = {
        {"C:\\WINDOWS\\ARABIC.bin", "WINDOWS/Arabic.bin"},
        {"c:\\windows\\SYSTEM32\\drivers\\New.dat", "WINDOWS/system32/drivers/New.dat"},
        {"\\windows\\\\arabic.BIN", "WINDOWS/Arabic.bin"},
        {"C:\\WINDOWS\\..\\..\\etc\\passwd", nullptr},
        {"D:\\WINDOWS", nullptr},
        {"C:\\WINDOWS\\a/b", nullptr},
        {"relative\\file", nullptr},
        {"C:\\WINDOWS\\name.", "WINDOWS/name"},
    };
    for (const auto& c : cases) {
        auto host = vhw::ResolveDrivePath(drive, c.path);
        if (!c.expected) {
            EXPECT_FALSE(host) << c.path;
        } else {
            ASSERT_TRUE(host) << c.path;
            EXPECT_EQ(*host, drive / c.expected) << c.path;
        }
    }
    fs::remove_all(drive);
}
