/*
 * Tests the fixed file version helpers: searching raw bytes for the version block, turning
 * four-part strings into version words and back, and building a resource image that reads back
 * through a real host file. Le32s and the byte-vector operator+ build the inputs, and kBlock is
 * the block every positive search case embeds.
 */
#include "platform/FileVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Splits each word into four bytes, low byte first, so Le32s({0x0A280000}) yields 00 00 28 0A.
std::vector<std::uint8_t> Le32s(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(w >> shift));
    return bytes;
}

// Takes the left vector by value and appends to that copy, so cases can prefix or join byte runs
// without changing kBlock.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Thirteen words, 52 bytes; the third to sixth words are the version values that each found case
// checks.
const std::vector<std::uint8_t> kBlock =
    Le32s({0xFEEF04BD, 0x00010000, 0x00050001, 0x0A280000, 0x00060002, 0x00000003, 0x3F, 0, 0x40004,
           1, 0, 0, 0});

TEST(FileVersion, FindsTheBlockWhereverItIs) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool found;
    };
    // A signature followed by a different second word must not end the search, while a block cut
    // by one byte or a bare signature must not count as found.
    const Case cases[] = {
        {"at start", kBlock, true},
        {"unaligned", std::vector<std::uint8_t>{1, 2, 3} + kBlock, true},
        {"after a signature of another structure version", Le32s({0xFEEF04BD, 0x00020000}) + kBlock,
         true},
        {"block one byte short", std::vector<std::uint8_t>(kBlock.begin(), kBlock.end() - 1),
         false},
        {"signature alone", Le32s({0xFEEF04BD, 0x00010000}), false},
        {"no block", Le32s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedFileVersion v;
        ASSERT_EQ(FindFixedFileVersion(c.bytes, v), c.found);
        if (c.found) {
            EXPECT_EQ(v.fileVersionMS, 0x00050001u);
            EXPECT_EQ(v.fileVersionLS, 0x0A280000u);
            EXPECT_EQ(v.productVersionMS, 0x00060002u);
            EXPECT_EQ(v.productVersionLS, 0x00000003u);
        }
    }
}

TEST(FileVersion, MadeImagesReadBackFromAFile) {
    FixedFileVersion v;
    ASSERT_TRUE(ParseFileVersion("5.3.2600.5512", v));
    // The 1001-character name is not a multiple of four long, so the size check shows the image
    // comes out padded to a four-byte boundary.
    const auto image = MakeVersionResourceImage(v, std::string(1001, 'M'));
    EXPECT_EQ(image.size() % 4, 0u);

    const fs::path file =
        fs::temp_directory_path() / ("fileversion-" + std::to_string(::getpid()) + ".sys");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    FixedFileVersion read;
    ASSERT_TRUE(GetFileVersionFromHostPath(file, read));
    fs::remove(file);
    EXPECT_EQ(FormatFileVersion(read), "5.3.2600.5512");
    // The image carries the file version as its product version too.
    EXPECT_EQ(read.productVersionMS, v.fileVersionMS);
    EXPECT_EQ(read.productVersionLS, v.fileVersionLS);

    // Once the file is removed, and for a directory, reading must fail.
    EXPECT_FALSE(GetFileVersionFromHostPath(file, read));
    EXPECT_FALSE(GetFileVersionFromHostPath(fs::temp_directory_path(), read));
}

TEST(FileVersion, FormatsHighWordFirst) {
    // Each word yields two parts, high 16 bits first: 0x00050001 gives 5.1 and 0x0A280000 gives
    // 2600.0.
    EXPECT_EQ(FormatFileVersion({0x00050001, 0x0A280000, 0, 0}), "5.1.2600.0");
    EXPECT_EQ(FormatFileVersion({0xFFFFFFFF, 0xFFFFFFFF, 0, 0}), "65535.65535.65535.65535");
}

TEST(FileVersion, ParsesOnlyFourDecimalParts) {
    // Each part must be plain decimal digits fitting 16 bits, so 65536, signs, spaces, empty parts
    // and a wrong part count are all rejected.
    const std::pair<const char*, bool> cases[] = {
        {"5.1.2600.0", true}, {"65535.0.0.65535", true}, {"1.2.3", false},
        {"1.2.3.4.5", false}, {"1.2.3.65536", false},    {"1..3.4", false},
        {"a.b.c.d", false},   {" 1.2.3.4", false},       {"1.2.3.4 ", false},
        {"-1.2.3.4", false},  {"1.+2.3.4", false},       {"", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text);
        // A failed parse must leave v untouched, which FileVersion64 shows as 1 in the high half
        // and 2 in the low half.
        FixedFileVersion v{1, 2, 3, 4};
        EXPECT_EQ(ParseFileVersion(text, v), valid);
        if (valid)
            EXPECT_EQ(FormatFileVersion(v), text);
        else
            EXPECT_EQ(FileVersion64(v), (std::uint64_t{1} << 32) | 2);
    }
}

} // namespace
