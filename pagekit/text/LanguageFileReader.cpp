/*
 * Wraps one parsed snapshot of the current language file, and every lookup overload reads that
 * snapshot. Changes to the file or to the state's choice after construction are not seen.
 */
#include "pagekit/text/LanguageFileReader.h"

#include "pagekit/text/TextLookup.h"

namespace pagekit::text {

LanguageFileReader::LanguageFileReader(const LanguageState& state)
    : file_(state.CurrentFileContents()) {}

QString LanguageFileReader::LookupText(std::string_view section, std::string_view key,
                                       const char* defaultText) const {
    // A null default counts as empty text.
    return LookupIn(*file_, section, key, std::string_view(defaultText ? defaultText : ""));
}

QString LanguageFileReader::LookupText(std::string_view section, std::string_view key,
                                       std::string_view defaultText) const {
    return LookupIn(*file_, section, key, defaultText);
}

QString LanguageFileReader::LookupText(std::string_view section, std::string_view key,
                                       const QString& defaultText) const {
    return LookupIn(*file_, section, key, defaultText);
}

} // namespace pagekit::text
