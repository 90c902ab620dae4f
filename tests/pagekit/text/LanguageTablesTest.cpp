// The language tables and the pure rules around them.
#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/SystemLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace pagekit::text;

namespace {

// The four-iterator std::equal also requires equal lengths, so this is a full case-insensitive
// match.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The file is chosen by the low ten bits of the id, except for Chinese, where the whole id decides
// between the simplified and traditional files; unknown ids fall back to English.
TEST(LanguageFileName, ByPrimaryLanguageAndChineseSublanguage) {
    const std::pair<WORD, std::string_view> cases[] = {
        {0x0416, "\\Portuguese.bin"}, {0x0816, "\\Portuguese.bin"}, // only the primary counts
        {0x0804, "\\SimChin.bin"},    {0x0C04, "\\TradChin.bin"},
        {0x0404, "\\TradChin.bin"},   {0x1004, "\\TradChin.bin"},
        {0x0411, "\\Japanese.bin"},   {0x0401, "\\ARABIC.bin"},
        {0x0406, "\\Danish.bin"},     {0x0407, "\\German.bin"},
        {0x0C0A, "\\Spanish.bin"},    {0x040C, "\\French.bin"},
        {0x0410, "\\Italian.bin"},    {0x0412, "\\Korean.bin"},
        {0x0413, "\\Dutch.bin"},      {0x0419, "\\Russian.bin"},
        {0x041D, "\\SWEDISH.bin"},    {0x041E, "\\THAI.bin"},
        {0x0409, "\\English.bin"},    {0x0000, "\\English.bin"},
        {0xFFFF, "\\English.bin"},    {0x0405, "\\English.bin"},
        {0x0111, "\\English.bin"}, // primary 0x111, not 17: ten bits, not eight
    };
    for (const auto& [id, file] : cases)
        EXPECT_EQ(LanguageFileName(id), file) << std::hex << id;
    // The same ten-bit rule applies: 0x0811 keeps primary 0x011, while 0x0111 keeps 0x111.
    EXPECT_TRUE(IsJapaneseLanguage(0x0811));
    EXPECT_FALSE(IsJapaneseLanguage(0x0111));
}

TEST(LanguageTables, EveryOfferedLanguageHasAResourceForItsFile) {
    std::set<unsigned> ids;
    // Resource ids must be unique, and each table row's file must be written by some resource,
    // with names matched regardless of case.
    for (const auto& resource : kLanguageResources)
        EXPECT_TRUE(ids.insert(resource.resourceId).second) << resource.resourceId;
    for (const auto& row : kLanguages) {
        const std::string_view file = LanguageFileName(row.id);
        EXPECT_TRUE(std::any_of(kLanguageResources.begin(), kLanguageResources.end(),
                                [&](const auto& r) { return SameName(r.fileName, file); }))
            << row.name << " reads " << file << ", which no resource writes";
    }
    EXPECT_EQ(kLanguages[kAutoRow].id, kAutoLanguageId);
}

TEST(LanguageTables, RowsByIdAndByName) {
    // 0xFFFF has a row of its own, while 0x0816 has none even though it reads the Portuguese file;
    // names match ignoring case, but only as a whole.
    EXPECT_EQ(LanguageRowForId(0xFFFF), 5);
    EXPECT_EQ(LanguageRowForId(0x0000), kAutoRow);
    EXPECT_EQ(LanguageRowForId(0x0816), std::nullopt);
    EXPECT_EQ(LanguageRowForName("auto"), kAutoRow);
    EXPECT_EQ(LanguageRowForName("CHINESE (SIMPLIFIED)"), 1);
    EXPECT_EQ(LanguageRowForName("Chinese"), std::nullopt);
    EXPECT_EQ(LanguageRowForName(""), std::nullopt);
}

TEST(DefaultLanguage, SettingsNames) {
    // Names match regardless of case but exactly otherwise, so a trailing blank or an unknown name
    // gives 0 (Auto), and "english" gives 0xFFFF.
    const std::pair<const char*, WORD> cases[] = {
        {"AUTO", 0x0000},     {"english", 0xFFFF},  {"TradChin", 0x0404}, {"SIMPCHIN", 0x0804},
        {"Danish", 0x0406},   {"DUTCH", 0x0413},    {"FRENCH", 0x040C},   {"GERMAN", 0x0407},
        {"ITALIAN", 0x0410},  {"JAPANESE", 0x0411}, {"KOREAN", 0x0412},   {"PORTUGUESE", 0x0416},
        {"RUSSIAN", 0x0419},  {"SPANISH", 0x040A},  {"SWEDISH", 0x041D},  {"ARABIC", 0x0401},
        {"THAI", 0x041E},     {"", 0x0000},         {"CHINESE", 0x0000},  {"ENGLISH ", 0x0000},
        {"SIMPCHINA", 0x0000}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(DefaultLanguageFromName(name), id) << '"' << name << '"';
}

TEST(ResourceLocale, HexFromTheFifthCharacter) {
    // Worked value: "0000zz" is 35 × 16 + 35 = 595 = 0x253, and "000012345" is 0x12345, cut to
    // 0x2345.
    const std::pair<std::string_view, WORD> cases[] = {
        {"00000407", 0x0407},  {"0000040c", 0x040C},   {"0000040C", 0x040C},
        {"00000411", 0x0411},  {"0407", 0x0000},       // nothing after the fourth character
        {"", 0x0000},          {"0000-4_0 7", 0x0407}, // other characters are skipped
        {"0000g0", 0x0100},                            // a letter past f still counts, worth 16
        {"0000zz", 0x0253},                            // z is worth 35
        {"000012345", 0x2345},                         // truncated to 16 bits
        {"ffff0409", 0x0409},                          // the first four characters never count
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(ParseResourceLocale(text), id) << '"' << text << '"';
}

TEST(ResourceLocale, OnlyWindows95And98ReadIt) {
    const struct {
        platform::DWORD major, minor;
        bool uses;
    } cases[] = {{4, 0, true},  {4, 10, true}, {4, 89, true}, {4, 90, false},
                 {5, 1, false}, {5, 0, false}, {3, 95, false}};
    for (const auto& c : cases) {
        platform::OsVersionInfo os;
        os.majorVersion = c.major;
        os.minorVersion = c.minor;
        EXPECT_EQ(UsesResourceLocale(os), c.uses) << c.major << "." << c.minor;
    }
}

} // namespace
