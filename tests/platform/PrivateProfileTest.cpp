/*
 * Tests reading of INI-style profile files. GetPrivateProfileStringFromHostPath and
 * GetPrivateProfileIntFromHostPath read the file anew on each call, while PrivateProfileFile loads
 * it once and answers many lookups. Each test writes its own settings.ini in a folder named by pid
 * and test name. The cases pin down how sections, keys, quotes, comments, buffer sizes, missing
 * files and binary bytes are handled.
 */
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class PrivateProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("profile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.ini";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(std::string_view bytes) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    fs::path file_;
};

// Covers the parser's edge cases: a key before any section, a repeated section in other case, and
// a header with blanks inside the brackets and text after them. It also has CRLF endings, a key
// repeated in other case, an indented comment, a line without '=', and a last line without a
// newline.
constexpr std::string_view kSettings = "; leading comment\n"
                                       "Orphan=before any section\n"
                                       "[General]\n"
                                       "DefaultLang = 9\n"
                                       "Name=  \"  quoted value  \"  \n"
                                       "Semi=a;b ; c\n"
                                       "Empty=\n"
                                       "Unbalanced=\"abc\n"
                                       "LoneQuote=\"\n"
                                       "Inner= x  y \n"
                                       "Equals=a=b\n"
                                       "[general]\n"
                                       "DefaultLang=7\n"
                                       "OnlyInRepeat=1\n"
                                       "  [ Jack Sense ]  trailing\n"
                                       "Key=first\r\n"
                                       "KEY=second\r\n"
                                       "  ;Hidden=comment\n"
                                       "NoEquals\n"
                                       "[ID]\n"
                                       "VID=10de";

struct StringCase {
    const char* section;
    const char* key;
    const char* def;
    std::size_t maxChars;
    const char* expected;
};

TEST_F(PrivateProfileTest, LooksUpStrings) {
    Write(kSettings);
    // Names match without case, and only the first [General] is searched, so DefaultLang is 9 and
    // OnlyInRepeat falls back to the default. Outer blanks are removed first and then one pair of
    // quotes, so Name keeps its inner blanks while lone or unbalanced quotes stay. A ';' inside a
    // value is text, the first '=' splits, and the first Key wins. maxChars counts a terminator: 3
    // gives two characters, 1 and 0 give empty, and the default is cut too.
    const StringCase cases[] = {
        {"General", "DefaultLang", "d", 64, "9"},
        {"GENERAL", "defaultlang", "d", 64, "9"},
        {"General", "Name", "d", 64, "  quoted value  "},
        {"General", "Semi", "d", 64, "a;b ; c"},
        {"General", "Empty", "d", 64, ""},
        {"General", "Unbalanced", "d", 64, "\"abc"},
        {"General", "LoneQuote", "d", 64, "\""},
        {"General", "Inner", "d", 64, "x  y"},
        {"General", "Equals", "d", 64, "a=b"},
        {"General", "OnlyInRepeat", "d", 64, "d"},
        {"Jack Sense", "key", "d", 64, "first"},
        {"Jack Sense", ";Hidden", "d", 64, "d"},
        {"Jack Sense", "Hidden", "d", 64, "d"},
        {"Jack Sense", "NoEquals", "d", 64, "d"},
        {"", "Orphan", "d", 64, "d"},
        {"Missing", "Key", "default", 64, "default"},
        {"ID", "VID", "d", 64, "10de"},
        {"ID", "VID", "d", 3, "10"},
        {"ID", "VID", "d", 1, ""},
        {"ID", "VID", "d", 0, ""},
        {"ID", "Missing", "default", 4, "def"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " max " + std::to_string(c.maxChars));
        EXPECT_EQ(GetPrivateProfileStringFromHostPath(c.section, c.key, c.def, c.maxChars, file_),
                  c.expected);
    }
}

TEST_F(PrivateProfileTest, ReadsIntegersLikeAtoi) {
    // Values are parsed like atoi after the quotes are removed: an optional sign, then digits up
    // to the first other character. So 10de gives 10, while x10, - 3 and 0x10 give 0. An empty
    // value gives 0, not the default; only a missing key or file gives the default.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"-5", -5},     {"+7", 7},  {"10de", 10}, {"x10", 0},
        {"", 0},    {"\"42\"", 42}, {" 3 ", 3}, {"- 3", 0},   {"0x10", 0},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        Write(std::string("[S]\nK=") + text + "\n");
        EXPECT_EQ(GetPrivateProfileIntFromHostPath("s", "k", 99, file_), expected);
    }
    EXPECT_EQ(GetPrivateProfileIntFromHostPath("S", "Other", 99, file_), 99);
    EXPECT_EQ(GetPrivateProfileIntFromHostPath("S", "K", -1, dir_ / "missing.ini"), -1);
}

TEST_F(PrivateProfileTest, EveryCallReadsTheFileAgain) {
    Write("[S]\nK=old\n");
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "", 64, file_), "old");
    Write("[S]\nK=new\n");
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "", 64, file_), "new");
    // Once the file is gone the default comes back, so nothing is kept between calls.
    fs::remove(file_);
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "gone", 64, file_), "gone");
}

TEST_F(PrivateProfileTest, OneLoadAnswersManyLookups) {
    Write("[S]\nA=1\nB=2\n");
    const PrivateProfileFile profile = PrivateProfileFile::LoadFromHostPath(file_);
    fs::remove(file_);
    // The loaded profile keeps answering after its file is removed. A directory does not count as
    // an existing file.
    EXPECT_TRUE(profile.Exists());
    EXPECT_EQ(profile.GetString("S", "A", "", 64), "1");
    EXPECT_EQ(profile.GetInt("S", "B", 0), 2);
    EXPECT_FALSE(PrivateProfileFile::LoadFromHostPath(file_).Exists());
    EXPECT_FALSE(PrivateProfileFile::LoadFromHostPath(dir_).Exists());
}

TEST_F(PrivateProfileTest, ValuesMayBeLongerThanAnyBuffer) {
    const std::string longValue(100000, 'v');
    Write("[S]\nK=" + longValue + "\nAfter=yes\n");
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "", longValue.size() + 1, file_),
              longValue);
    // A buffer of 2048 gives 2047 characters. The line after the 100000-byte value is still found,
    // so a long line does not upset parsing of the next one.
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "", 2048, file_).size(), 2047u);
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "After", "", 64, file_), "yes");
}

TEST_F(PrivateProfileTest, NulEndsTheLineAndBinaryBytesAreHarmless) {
    using namespace std::string_literals;
    // A NUL ends its line, so K is v, and the following K2 line is still read.
    Write("[S]\nK=v\0junk\nK2=w\n\xFF\xFE\x01=\x80\n"s);
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K", "", 64, file_), "v");
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("S", "K2", "", 64, file_), "w");

    // A fixed seed makes the 65536 bytes of noise the same on each run. The [Tail] section after
    // the noise must still be found whatever the noise holds.
    std::mt19937 random(7);
    std::string noise(65536, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    Write(noise + "\n[Tail]\nK=end\n");
    EXPECT_EQ(GetPrivateProfileStringFromHostPath("Tail", "K", "", 64, file_), "end");
}

} // namespace
