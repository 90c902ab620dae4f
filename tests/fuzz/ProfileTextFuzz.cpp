// Any text as a private-profile file and as the current language file, looked up by names taken
// from the text itself and from the input's tail. Every way of reading it must agree: the text
// parsed in memory, the file of the machine read once, the free functions that read it on every
// lookup, and the language file reader; values keep to the caller's limits.
#include "pagekit/text/LanguageFileReader.h"
#include "pagekit/text/LanguageState.h"
#include "pagekit/text/TextLookup.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include "tests/fuzz/FuzzMachine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The names a lookup asks for: every section and key the text seems to name, and pairs from the
// input's tail (after the first NUL byte), one "section\tkey" pair per line.
std::vector<std::pair<std::string, std::string>> Lookups(std::string_view text,
                                                         std::string_view tail) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string section;
    std::size_t pos = 0;
    while (pos <= text.size() && out.size() < 64) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.front() == '[')
            section = std::string(line.substr(1, line.find(']') - 1));
        else if (const std::size_t eq = line.find('='); eq != std::string_view::npos)
            out.emplace_back(section, std::string(line.substr(0, eq)));
        pos = end + 1;
    }
    pos = 0;
    while (pos < tail.size() && out.size() < 96) {
        const std::size_t end = std::min(tail.find('\n', pos), tail.size());
        const std::string_view line = tail.substr(pos, end - pos);
        const std::size_t tab = std::min(line.find('\t'), line.size());
        out.emplace_back(std::string(line.substr(0, tab)),
                         std::string(line.substr(std::min(tab + 1, line.size()))));
        pos = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string settingsPath =
        (fuzzing::FuzzMachine("ac97-m12-ich5"), platform::GetWindowsDirectory() + "\\FUZZ.INI");
    static pagekit::text::LanguageState language = [] {
        pagekit::text::LanguageState state;
        state.SelectLanguage();
        return state;
    }();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view text = input.substr(0, nul);
    const std::string_view tail = nul == std::string_view::npos ? "" : input.substr(nul + 1);

    const auto bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    Check(platform::WriteWholeFile(settingsPath, bytes, text.size()));
    Check(platform::WriteWholeFile(language.CurrentLanguageFile(), bytes, text.size()));
    const auto host = platform::ResolvePath(settingsPath);
    Check(host.has_value());

    const auto parsed = platform::PrivateProfileFile::FromText(text);
    const auto loaded = platform::PrivateProfileFile::Load(settingsPath);
    const auto fromHost = platform::PrivateProfileFile::LoadFromHostPath(*host);
    Check(loaded.Exists() && fromHost.Exists());
    const pagekit::text::LanguageFileReader reader(language);

    std::size_t limit = 1 + size % 300;
    // The lookups that read the file again each time are the slow part: a few suffice.
    int rereads = 4;
    for (const auto& [section, key] : Lookups(text, tail)) {
        const auto value = parsed.Find(section, key);
        Check(loaded.Find(section, key) == value);
        Check(fromHost.Find(section, key) == value);

        const std::string got = parsed.GetString(section, key, "default", limit);
        Check(got.size() < limit);
        const QString caption = reader.LookupText(section, key, "default");
        Check(caption ==
              pagekit::text::LookupIn(parsed, section, key, std::string_view("default")));
        if (rereads-- > 0) {
            Check(got ==
                  platform::GetPrivateProfileString(section, key, "default", limit, settingsPath));
            Check(got == platform::GetPrivateProfileStringFromHostPath(section, key, "default",
                                                                       limit, *host));
            Check(parsed.GetInt(section, key, -7) ==
                  platform::GetPrivateProfileInt(section, key, -7, settingsPath));
            Check(caption == language.LookupText(section, key, "default"));
        }
        // A text is cut to the byte limit, never in the middle of a character.
        if (value && value->size() <= pagekit::text::kMaxTextBytes)
            Check(caption ==
                  QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())));
        limit = limit * 7 % 301 + 1;
    }
    return 0;
}
