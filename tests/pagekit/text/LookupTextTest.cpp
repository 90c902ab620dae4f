// Text lookup: the current file's value or the caller's default, whatever the file holds.
#include "pagekit/text/LanguageFileReader.h"
#include "pagekit/text/LanguageState.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include <gtest/gtest.h>

using namespace pagekit::text;
using namespace text_tests;
using namespace std::string_literals;

namespace {

class LookupTextTest : public LanguageMachineTest {
  protected:
    void SetUp() override {
        LanguageMachineTest::SetUp();
        // Lookups read the English file of the machine's temporary folder.
        SetStoredLanguageId(kEnglishLanguageId);
        state_.ApplyStoredLanguage();
        ASSERT_FALSE(state_.UseAutoLanguage());
    }
    // No test file stores the value "default", so getting it back means the section or key was not
    // found.
    QString Lookup(const char* section, const char* key) const {
        return state_.LookupText(section, key, "default");
    }
    LanguageState state_;
};

TEST_F(LookupTextTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Lookup("SpkCfg", "Title"), "default") << "no file";
    WriteLanguageFile(kEnglishLanguageId, "[SpkCfg]\r\nTitle=Speakers\r\n; Title=comment\r\n");
    // Section and key match without regard to case, and the line starting with ';' is not read as
    // a key, so "; Title" finds nothing.
    const struct {
        const char *section, *key, *text;
    } cases[] = {{"SpkCfg", "Title", "Speakers"},
                 {"spkcfg", "TITLE", "Speakers"},
                 {"SpkCfg", "Missing", "default"},
                 {"Other", "Title", "default"},
                 {"SpkCfg", "; Title", "default"}};
    for (const auto& c : cases)
        EXPECT_EQ(Lookup(c.section, c.key), c.text) << c.section << "/" << c.key;
}

// Lookups keep the parse of the file between calls: a file rewritten at once, even to the same
// size, or removed, is read as it is now.
TEST_F(LookupTextTest, EveryLookupSeesTheFileAsItIsNow) {
    // Step two swaps "one" for "two" at 12 bytes each, and step three rewrites identical bytes;
    // steps four and six delete the file and leave it empty. A fresh reader on each step must
    // agree with the state.
    const struct {
        const char* content; // nullptr: no file
        const char* text;
    } steps[] = {{"[A]\nKey=one\n", "one"}, {"[A]\nKey=two\n", "two"}, {"[A]\nKey=two\n", "two"},
                 {nullptr, "default"},      {"[A]\nKey=one\n", "one"}, {"", "default"}};
    for (const auto& step : steps) {
        if (step.content)
            WriteLanguageFile(kEnglishLanguageId, step.content);
        else
            platform::DeleteFile(LanguageFileFor(kEnglishLanguageId));
        EXPECT_EQ(Lookup("A", "Key"), step.text) << (step.content ? step.content : "(none)");
        EXPECT_EQ(LanguageFileReader(state_).LookupText("A", "Key", "default"), step.text);
    }
}

TEST_F(LookupTextTest, ValuesStopAt2047Bytes) {
    WriteLanguageFile(kEnglishLanguageId, "[A]\nLong=" + std::string(3000, 'x') + "\n");
    EXPECT_EQ(Lookup("A", "Long"), QString(2047, 'x'));
    // 1500 two-byte characters make 3000 bytes; 2047 bytes hold 1023 whole characters (2046 bytes)
    // plus the first byte of the 1024th, which is dropped.
    std::string wide;
    for (int i = 0; i < 1500; ++i)
        wide += "\xC3\xA9"; // é, two bytes
    WriteLanguageFile(kEnglishLanguageId, "[A]\nWide=" + wide + "\n");
    const QString text = Lookup("A", "Wide");
    EXPECT_EQ(text, QString(1023, QChar(0xE9))) << "a character cut by the limit is dropped whole";
}

TEST_F(LookupTextTest, FilesThatAreNotTextGiveDefaults) {
    // Multiplying by the odd number 37 and keeping the low 8 bits runs through all 256 byte
    // values, 16 times over.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    // A 200000-byte line comes before a section whose only key is 100000 characters long, and a
    // key before any section belongs to none. The last case spells the section and key with a zero
    // byte after each character, which the s suffix keeps in the string.
    const std::string cases[] = {
        "just words, no sections or keys\n",
        binary,
        std::string(200000, 'L') + "\n[A]\n" + std::string(100000, 'k') + "=v\n",
        "Key=before any section\n[A]\n",
        "\xFF\xFE[\0A\0]\0\n\0K\0e\0y\0=\0v\0"s,
    };
    for (const std::string& content : cases) {
        WriteLanguageFile(kEnglishLanguageId, content);
        EXPECT_EQ(Lookup("A", "Key"), "default") << content.substr(0, 40);
    }
}

TEST_F(LookupTextTest, OddBytesInsideAValueStayHarmless) {
    // The s suffix keeps the zero byte in the string; in the file it ends the value, so Nul gives
    // "ab". Only the end of Bad is checked, as its two leading bytes need not come back as
    // written.
    WriteLanguageFile(kEnglishLanguageId, "[A]\nNul=ab\0cd\nBad=\xFF\xFEok\n"s +
                                              std::string(70000, 'z') + "\n[B]\nAfter=fine\n");
    EXPECT_EQ(Lookup("A", "Nul"), "ab");
    EXPECT_TRUE(Lookup("A", "Bad").endsWith("ok"));
    EXPECT_EQ(Lookup("B", "After"), "fine") << "an over-long line does not hide what follows";
}

TEST_F(LookupTextTest, ControlCaptionIsTheDefaultOfTheControlForm) {
    WriteLanguageFile(kEnglishLanguageId, "[A]\nKey=from file\n");
    const QString caption = QStringLiteral("Design caption \u00E9");
    EXPECT_EQ(state_.LookupText("A", "Key", caption), "from file");
    EXPECT_EQ(state_.LookupText("A", "Other", caption), caption);
}

TEST_F(LookupTextTest, AReaderKeepsOneReadingEachLookupReadsAgain) {
    WriteLanguageFile(kEnglishLanguageId, "[A]\nKey=first\n");
    // The reader reads the file once when it is built; only lookups through the state read it
    // again.
    const LanguageFileReader reader(state_);
    WriteLanguageFile(kEnglishLanguageId, "[A]\nKey=second\n");
    EXPECT_EQ(reader.LookupText("A", "Key", "default"), "first");
    EXPECT_EQ(state_.LookupText("A", "Key", "default"), "second");
}

TEST_F(LookupTextTest, TheChoiceDecidesWhichFileIsRead) {
    SetStoredLanguageId(0x0407);
    state_.SelectLanguage();
    WriteLanguageFile(0x0407, "[A]\nKey=Deutsch\n");
    WriteLanguageFile(0x0409, "[A]\nKey=English\n");
    state_.FollowChoice(0x0407);
    EXPECT_EQ(Lookup("A", "Key"), "Deutsch");
    state_.FollowChoice(kAutoLanguageId);
    EXPECT_EQ(Lookup("A", "Key"), "English") << "Auto follows the Windows language (0x0409)";
}

} // namespace
