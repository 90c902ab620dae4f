// The descriptions a screen reader reads for controls without a caption: the chosen language
// file's [Accessible] entry, else the carried English one; "@Section/Key" reads that text of the
// chosen language.
#include "pagekit/text/AccessibleNames.h"
#include "pagekit/text/LanguageState.h"
#include "platform/PrivateProfile.h"
#include "tests/pagekit/text/LanguageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace pagekit::text;
using namespace text_tests;

namespace {

// The German language id; the tests write that language's file themselves.
constexpr WORD kGerman = 0x0407;

class AccessibleNamesTest : public LanguageMachineTest {
  protected:
    // Stores the id, writes that language's file and applies it; the assert checks that the state
    // now uses the stored language rather than choosing one automatically.
    void Choose(WORD id, std::string_view file) {
        SetStoredLanguageId(id);
        WriteLanguageFile(id, file);
        state_.ApplyStoredLanguage();
        ASSERT_FALSE(state_.UseAutoLanguage());
    }
    QString Of(const char* objectName) const {
        return AccessibleDescription(state_, QString::fromLatin1(objectName));
    }
    LanguageState state_;
};

// Plain values come back as written, and "@SpkCfg/Title" reads "Speakers". A reference with no
// slash, no section or a missing key, an unknown object name and an empty name all give an empty
// description.
TEST_F(AccessibleNamesTest, EntriesAndReferencesOfTheChosenFile) {
    Choose(kEnglishLanguageId, "[Accessible]\n"
                               "Page_Plain_Button=Raise the key\n"
                               "Page_Reference_Button=@SpkCfg/Title\n"
                               "Page_NoSlash_Button=@SpkCfg\n"
                               "Page_NoSection_Button=@/Title\n"
                               "Page_Missing_Button=@SpkCfg/Missing\n"
                               "[SpkCfg]\n"
                               "Title=Speakers\n");
    const struct {
        const char* object;
        const char* expected;
    } cases[] = {
        {"Page_Plain_Button", "Raise the key"},
        {"Page_Reference_Button", "Speakers"},
        {"Page_NoSlash_Button", ""},
        {"Page_NoSection_Button", ""},
        {"Page_Missing_Button", ""},
        {"Page_Unknown_Button", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Of(c.object), c.expected) << c.object;
}

// A translation without the section: the carried English entries, their references read in the
// chosen language.
TEST_F(AccessibleNamesTest, ATranslationWithoutTheSectionStillNamesItsControls) {
    // With no [Accessible] section, the carried English entry for the BeamForming box is a
    // reference, resolved in German as "Richtmikrofon", and a plain English entry reads as it is.
    // Once the German file has the section, its entry wins. A reference that file lacks reads the
    // English text.
    Choose(kGerman, "[Microphone]\nMicBF=Richtmikrofon\n");
    EXPECT_EQ(Of("MicEffectPanel_BeamForming_epBMPCheckBox"), "Richtmikrofon");
    EXPECT_EQ(Of("HRTFPanel_Stop_epBMPRadioButton"), "Stop") << "plain English text";
    Choose(kGerman, "[Accessible]\nHRTFPanel_Stop_epBMPRadioButton=Anhalten\n");
    EXPECT_EQ(Of("HRTFPanel_Stop_epBMPRadioButton"), "Anhalten");
    EXPECT_EQ(Of("MicEffectPanel_BeamForming_epBMPCheckBox"), "Beam Forming")
        << "a reference the translation lacks reads the carried English text";
}

// Every reference of the English file names a text the file has.
TEST(AccessibleNamesFile, EveryReferenceOfTheEnglishFileResolves) {
    // English.ini is read twice: once as a profile to resolve references, and once line by line to
    // walk its [Accessible] section.
    std::ifstream in(std::filesystem::path(CORVANE_SOURCE_DIR) / "resources/lang/English.ini");
    ASSERT_TRUE(in);
    std::stringstream whole;
    whole << in.rdbuf();
    const platform::PrivateProfileFile english =
        platform::PrivateProfileFile::FromText(whole.str());
    std::istringstream lines(whole.str());
    std::string line;
    bool inSection = false;
    int entries = 0;
    while (std::getline(lines, line)) {
        // A trailing CR is stripped, so files with CRLF line ends split the same way.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            // Every section header starts or stops the walk, so only lines under [Accessible] are
            // checked.
            inSection = line == "[Accessible]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        ++entries;
        // The split is at the first '=', so a value may itself contain '='.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        EXPECT_FALSE(value.empty()) << key;
        if (!value.starts_with('@'))
            continue;
        const auto slash = value.find('/');
        ASSERT_NE(slash, std::string::npos) << key;
        // For "@SpkCfg/Title" the section is "SpkCfg" and the key is "Title"; English.ini must
        // hold that entry.
        EXPECT_TRUE(english.Find(value.substr(1, slash - 1), value.substr(slash + 1)))
            << key << " names " << value;
    }
    // Fails if the walk checked almost nothing, as it would if the section header no longer
    // matched.
    EXPECT_GT(entries, 10);
}

} // namespace
