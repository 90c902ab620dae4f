// Windows paths resolve inside the machine's drive, matching existing names without case.
#include "vhw/DrivePath.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

// Each expected host path is the drive folder joined with a relative path. Names that exist take
// the disk's spelling ("ARABIC.bin" becomes "Arabic.bin"). Names that do not exist keep the
// spelling of the request, so "drivers/New.dat" is kept as written under the matched "system32".
TEST(DrivePath, MatchesExistingNamesWithoutCaseAndNeverLeavesTheDrive) {
    const fs::path drive = testing_support::MakeTempFolder("drive");
    fs::create_directories(drive / "WINDOWS" / "system32");
    std::ofstream(drive / "WINDOWS" / "Arabic.bin") << "x";
    // Names alike but for case, as only a host drive can hold: the one written alike wins.
    std::ofstream(drive / "WINDOWS" / "Mode.ini") << "x";
    // These three names stay three files only on a host that keeps names apart by case; on any
    // other host the three writes land in one file.
    std::ofstream(drive / "WINDOWS" / "MODE.INI") << "x";
    std::ofstream(drive / "WINDOWS" / "mode.ini") << "x";

    // The cases show how a path is read. A leading backslash with no letter counts as the drive
    // root, and the doubled separator in "\\windows\\\\arabic.BIN" is dropped. A trailing dot is
    // removed from "name.". A forward slash inside a name, the letter D, a relative path and a
    // climb above the root each give no path.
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
        {"C:\\WINDOWS\\MODE.INI", "WINDOWS/MODE.INI"},
        {"C:\\windows\\mode.ini", "WINDOWS/mode.ini"},
        {"C:\\WINDOWS\\Mode.ini", "WINDOWS/Mode.ini"},
    };
    for (const auto& c : cases) {
        auto host = vhw::ResolveDrivePath(drive, c.path);
        // Refused means an empty result, not a path somewhere else.
        if (!c.expected) {
            EXPECT_FALSE(host) << c.path;
        } else {
            // ASSERT ends the case here, so an empty result is never dereferenced.
            ASSERT_TRUE(host) << c.path;
            EXPECT_EQ(*host, drive / c.expected) << c.path;
        }
    }
    // A failed ASSERT returns before this line and leaves the temporary folder behind.
    fs::remove_all(drive);
}

// A link in the drive could lead anywhere on the host: nothing resolves through one.
TEST(DrivePath, NothingResolvesThroughALink) {
    const fs::path drive = testing_support::MakeTempFolder("drive");
    const fs::path outside = testing_support::MakeTempFolder("outside");
    fs::create_directories(drive / "WINDOWS");
    std::ofstream(outside / "victim.txt") << "x";
    // There are three links: one to a file, one to a folder and one to a target that does not
    // exist yet. Each is refused under any spelling, and so is every path that goes through the
    // linked folder, including a new file beneath it.
    fs::create_symlink(outside / "victim.txt", drive / "WINDOWS" / "English.bin");
    fs::create_symlink(outside, drive / "WINDOWS" / "Temp");
    fs::create_symlink(outside / "nothing-yet", drive / "WINDOWS" / "Dangling.ini");
    for (const char* path :
         {"C:\\WINDOWS\\English.bin", "C:\\WINDOWS\\english.BIN", "C:\\WINDOWS\\Temp\\victim.txt",
          "C:\\WINDOWS\\TEMP\\new.txt", "C:\\WINDOWS\\Temp", "C:\\WINDOWS\\Dangling.ini"})
        EXPECT_FALSE(vhw::ResolveDrivePath(drive, path)) << path;
    // A plain absent name beside the links still resolves, so the refusals above come from the
    // links and not from the folder that holds them.
    EXPECT_TRUE(vhw::ResolveDrivePath(drive, "C:\\WINDOWS\\Other.bin"));

    const fs::path linkedDrive = outside / "linked-drive";
    fs::create_symlink(drive, linkedDrive);
    // Every entry inside the drive is plain, yet reaching the drive root itself through a link is
    // refused.
    EXPECT_FALSE(vhw::ResolveDrivePath(linkedDrive, "C:\\WINDOWS\\Other.bin"))
        << "the drive itself is a link";
    fs::remove_all(drive);
    fs::remove_all(outside);
}

// For every case, IsDrivePath must agree with whether ResolveDrivePath gives a value on an empty
// drive. "." is taken as a part, but ". ." and ".." are not, and a colon or "?" inside a name is
// refused.
TEST(DrivePath, PathsThatValidateAreThoseThatResolve) {
    const struct {
        const char* path;
        bool valid;
    } cases[] = {
        {"C:\\WINDOWS\\x.ini", true},
        {"c:\\a\\.\\b", true},
        {"C:\\WINDOWS\\a:b", false},
        {"C:\\WINDOWS\\. .\\x", false},
        {"C:\\WINDOWS\\..\\x", false},
        {"C:\\WINDOWS\\x?", false},
        {"D:\\x", false},
        {"relative", false},
    };
    const fs::path drive = testing_support::MakeTempFolder("drive");
    for (const auto& c : cases) {
        EXPECT_EQ(vhw::IsDrivePath(c.path), c.valid) << c.path;
        EXPECT_EQ(vhw::ResolveDrivePath(drive, c.path).has_value(), c.valid) << c.path;
    }
    // The string_view spans all six characters, including the embedded NUL that a C string would
    // end at, and the check refuses it.
    EXPECT_FALSE(vhw::IsDrivePath(std::string_view("C:\\a\0b", 6)));
    fs::remove_all(drive);
}
