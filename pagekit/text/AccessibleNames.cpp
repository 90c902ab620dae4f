/*
 * Finds a control's screen-reader description in the [Accessible] section and follows one
 * "@Section/Key" redirection. Each lookup tries the chosen language file first, then an English
 * file parsed from a program resource.
 */
#include "pagekit/text/AccessibleNames.h"

#include "pagekit/text/LanguageState.h"
#include "pagekit/text/TextLookup.h"
#include "platform/PrivateProfile.h"
#include "platform/Resources.h"

#include <string>
#include <string_view>

namespace pagekit::text {
namespace {

constexpr std::string_view kSection = "Accessible";
constexpr unsigned kEnglishResource = 184;

const platform::PrivateProfileFile& CarriedEnglish() {
    // Built on first use and kept for the program's life; a missing resource gives an empty file,
    // so fallbacks then come back empty.
    static const platform::PrivateProfileFile file = [] {
        const auto bytes = platform::LoadResource("RCDATA", kEnglishResource);
        const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        return platform::PrivateProfileFile::FromText(text);
    }();
    return file;
}

// The chosen file's text, else the carried English one; empty when neither has it.
QString Text(const LanguageState& language, std::string_view section, std::string_view key) {
    if (QString text = language.LookupText(section, key, ""); !text.isEmpty())
        return text;
    return LookupIn(CarriedEnglish(), section, key, std::string_view());
}

} // namespace

QString AccessibleDescription(const LanguageState& language, const QString& objectName) {
    if (objectName.isEmpty())
        return {};
    const QString entry = Text(language, kSection, objectName.toStdString());
    if (!entry.startsWith(QLatin1Char('@')))
        return entry;
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    // The section needs at least one character and the key must be non-empty: "@UAJ/NoConnect" has
    // its slash at 4, giving section "UAJ" and key "NoConnect", while "@/X" or "@UAJ/" give
    // nothing.
    if (slash < 2 || slash + 1 >= entry.size())
        return {};
    // Only one redirection is followed: the target's text is returned as it stands, even if it
    // starts with '@'.
    return Text(language, entry.mid(1, slash - 1).toStdString(),
                entry.mid(slash + 1).toStdString());
}

} // namespace pagekit::text
