// The program's files stay in its machine: writing never follows a link out of the drive.
#include "platform/File.h"
#include "platform/Paths.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MachineFiles, WritingNeverFollowsALinkOutOfTheDrive) {
    testing_support::TempMachine machine(testing_support::MinimalAc97Profile());
    ASSERT_TRUE(machine.ok()) << machine.error();
    const fs::path outside = testing_support::MakeTempFolder("outside");
    std::ofstream(outside / "victim.txt") << "kept";
    const auto windows = platform::ResolvePath(platform::GetWindowsDirectory());
    ASSERT_TRUE(windows);
    // The language file the program extracts, made a link to a file outside; a folder made a link
    // to a folder outside.
    fs::create_symlink(outside / "victim.txt", *windows / "English.bin");
    fs::create_symlink(outside, *windows / "Linked");
    const std::string bytes = "overwritten";
    const auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (const char* name :
         {"\\English.bin", "\\ENGLISH.BIN", "\\Linked\\victim.txt", "\\Linked\\new.txt"}) {
        const std::string path = platform::GetWindowsDirectory() + name;
        EXPECT_FALSE(platform::WriteWholeFile(path, data, bytes.size())) << name;
        EXPECT_FALSE(platform::ReadWholeFile(path)) << name;
    }
    EXPECT_EQ(ReadText(outside / "victim.txt"), "kept");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_TRUE(platform::WriteWholeFile(platform::GetWindowsDirectory() + "\\Plain.bin", data,
                                         bytes.size()));
    fs::remove_all(outside);
}

} // namespace
