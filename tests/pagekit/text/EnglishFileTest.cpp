// The English file and the program's lookups agree: every LookupText call in the sources names
// a key of the English file, and a literal default equals the file's text.
#include "tests/pagekit/text/LookupCallScanner.h"

#include "platform/PrivateProfile.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
using text_tests::FindLookupCalls;

namespace {

// Named by the build: __FILE__ may be relative to wherever the compiler ran (ccache's base
// folder rewrites it so).
fs::path SourceRoot() {
    // Every path the tests read, the English file and the scanned source tree alike, is joined
    // onto this folder, so a wrong definition first shows up as the failed existence assertion in
    // the scan test.
    return fs::path(CORVANE_SOURCE_DIR);
}

// Binary mode keeps the bytes exactly as stored, which the resource comparison depends on; a file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keys the English file leaves out on purpose.
struct AbsentKey {
    // Matched against the scanned section and key without regard to case, by AbsentOnPurpose.
    const char* section;
    const char* key;
    // Only for the reader of the table; no code here reads it.
    const char* why;
};
// Consulted only after the English file lacks a key, so an entry here never hides a default that
// disagrees with the file's text.
constexpr AbsentKey kAbsentOnPurpose[] = {
    {"Light Band Panel", "NULL", "\"Max\" and \"Min\" share it; each keeps its design caption"},
};

// True when the pair is listed in kAbsentOnPurpose, ignoring case; for example, "light band panel"
// with "null" also matches.
bool AbsentOnPurpose(std::string_view section, std::string_view key) {
    const auto same = [](std::string_view a, std::string_view b) {
        // The size check comes first because the three-iterator std::equal reads b only for the
        // length of a, and would otherwise accept a longer b that starts with a.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // Casting to unsigned char keeps tolower defined for bytes above 127.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& absent : kAbsentOnPurpose)
        if (same(absent.section, section) && same(absent.key, key))
            return true;
    return false;
}

// Only calls whose name stands alone outside comments and literals count, and each argument keeps
// a value only if it is built wholly from string literals.
TEST(LookupCallScanner, ReadsLiteralArgumentsOfEveryForm) {
    const std::string source = R"cpp(
        label->setText(state.LookupText("SpkCfg", "Title", "Speaker Configuration"));
        // LookupText("Not", "A", "Call") in a comment
        const char* s = "LookupText(\"Not\", \"A\", \"Call\")";
        x = reader.LookupText(
            "JackSense", "CntError",
            "The audio devices may not be "
            "connected properly.");
        y = LookupText(lang, "Help", "Q", "say \"hi\"\t\x41");
        z = reader.LookupText("EQ", "Save", button->text());
        QString LookupText(std::string_view section, std::string_view key, const char* d) const;
        MyLookupText("No", "No", "No");
    )cpp";
    const auto calls = FindLookupCalls(source);
    // Seven lines mention the name, but only five count: the comment and the string literal are
    // skipped, and MyLookupText is rejected because an identifier character comes before the name,
    // while the declaration still counts.
    ASSERT_EQ(calls.size(), 5u);
    using Args = std::vector<std::optional<std::string>>;
    EXPECT_EQ(calls[0].args, (Args{"SpkCfg", "Title", "Speaker Configuration"}));
    EXPECT_EQ(calls[0].line, 2);
    // Adjacent literals split across lines are joined into one argument.
    EXPECT_EQ(calls[1].args,
              (Args{"JackSense", "CntError", "The audio devices may not be connected properly."}));
    // The identifier lang yields no value, and the escapes are decoded, so \x41 becomes A.
    EXPECT_EQ(calls[2].args, (Args{std::nullopt, "Help", "Q", "say \"hi\"\tA"}));
    EXPECT_EQ(calls[3].args, (Args{"EQ", "Save", std::nullopt}));
    // The declaration's parameters are not literals, so all three come back empty.
    EXPECT_EQ(calls[4].args, (Args{std::nullopt, std::nullopt, std::nullopt}));
}

TEST(EnglishFile, EveryLookupInTheSourcesMatchesIt) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::exists(root / "resources/lang/English.ini")) << root;
    const auto english =
        platform::PrivateProfileFile::LoadFromHostPath(root / "resources/lang/English.ini");

    std::vector<std::string> problems;
    int checked = 0;
    bool sawOwnLookup = false;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        // Hidden folders, build folders, the tests themselves and any folder holding
        // CMakeCache.txt (a configured build tree) are not scanned.
        if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") ||
                                   name == "tests" || fs::exists(it->path() / "CMakeCache.txt"))) {
            // This stops descent into the folder but keeps iterating its siblings.
            it.disable_recursion_pending();
            continue;
        }
        const auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string where = fs::relative(it->path(), root).string();
        for (const auto& call : FindLookupCalls(ReadFile(it->path()))) {
            // Section, key and default are taken from the last three arguments, so the
            // three-argument member form and the four-argument form with a leading language
            // argument are read alike.
            if (call.args.size() < 3)
                continue;
            const auto& section = call.args[call.args.size() - 3];
            const auto& key = call.args[call.args.size() - 2];
            const auto& text = call.args.back();
            if (!section || !key)
                continue; // keys from tables (environment and preset names) are checked there
            ++checked;
            // This guards against a scan that finds nothing, for example a wrong root, which would
            // otherwise pass with no problems; the UAJ/NoConnect lookup is one the scan must meet.
            sawOwnLookup = sawOwnLookup || (*section == "UAJ" && *key == "NoConnect");
            std::ostringstream problem;
            problem << where << ":" << call.line << ": [" << *section << "] " << *key << ": ";
            const auto value = english.Find(*section, *key);
            if (!value) {
                // A key the file lacks fails unless it is listed as absent on purpose.
                if (!AbsentOnPurpose(*section, *key))
                    problems.push_back(problem.str() + "missing from the English file");
            } else if (text && !text->empty() && *text != *value) {
                problem << "default \"" << *text << "\", the English file holds \"" << *value
                        << "\"";
                problems.push_back(problem.str());
            }
        }
    }
    EXPECT_TRUE(sawOwnLookup) << "the scan missed the text services' own lookup (" << checked
                              << " seen)";
    // Failures are collected during the walk and reported one by one at the end, so a single run
    // lists every mismatch.
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

// The committed file must be byte for byte the same as resource 184, and its parsed values must
// keep leading and trailing blanks, inner runs of spaces and keys as unusual as "Environment
// Sizee" and "<Customized>".
TEST(EnglishFile, IsCarriedAsResource184AndKeepsBlanksAndGaps) {
    const std::string committed = ReadFile(SourceRoot() / "resources/lang/English.ini");
    const auto carried = platform::LoadResource("RCDATA", 184);
    ASSERT_TRUE(carried);
    EXPECT_EQ(std::string(carried->begin(), carried->end()), committed);

    const auto english = platform::PrivateProfileFile::FromText(committed);
    // Thirteen spaces kept inside a value, so the parser must not collapse runs of blanks.
    const std::string gap(13, ' ');
    const struct {
        const char *section, *key;
        std::string value;
    } cases[] = {
        {"SpkCfg", "Speakers", " Phone Jack "},
        {"SpkCfg", "ACSwitch", " Audio Connector Switch "},
        {"HRTF", "Path", " Moving Path : "},
        {"UAJ", "Setting", " Setting "},
        {"JackSense", "CntError",
         "The audio devices may not be connected properly. Please refer to the correct "
         "connection and check below connectors : "},
        {"Help", "ChnInfo",
         "Disconnect existing audio cables" + gap +
             "prior to changing speaker settings. Audio setting changes in your" + gap +
             "software DVD player or games may also be required."},
        {"Advance", "Note",
         "Note: please select your \"preferred device\" before playback or recording."},
        {"EAX Editor", "Environment Sizee", "Environment Size"},
        {"Env", "<Customized>", "<Customized>"},
    };
    // value_or turns a missing key into a readable mismatch instead of reading from an empty
    // optional.
    for (const auto& c : cases)
        EXPECT_EQ(english.Find(c.section, c.key).value_or("(missing)"), c.value)
            << c.section << "/" << c.key;
    // A menu caption longer than 22 characters is replaced; the English one must fit.
    EXPECT_LE(english.Find("SpkCfg", "Title").value_or("").size(), 22u);
    // A missing key reads as empty here and therefore passes both length limits.
    EXPECT_LE(english.Find("General", "AudioWizard").value_or("").size(), 20u);
}

} // namespace
