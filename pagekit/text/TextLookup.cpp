/*
 * Turns a language-file value into a QString. A found text, or a string_view default, is cut to
 * 2047 bytes, and a UTF-8 character split by the cut is dropped before decoding. A QString default
 * is returned untouched.
 */
#include "pagekit/text/TextLookup.h"

namespace pagekit::text {
namespace {

// The byte limit can cut a character in two; drop its leading bytes rather than show a
// replacement mark.
std::string_view WithoutCutCharacter(std::string_view text) {
    std::size_t continuation = 0;
    // At most three continuation bytes (10xxxxxx) are counted back from the end, the most a UTF-8
    // character has after its lead.
    while (continuation < text.size() && continuation < 3 &&
           (static_cast<unsigned char>(text[text.size() - 1 - continuation]) & 0xC0) == 0x80)
        ++continuation;
    if (continuation == text.size())
        return text;
    const auto lead = static_cast<unsigned char>(text[text.size() - 1 - continuation]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Example: text ending in E3 82 has a lead that needs 3 bytes but only 2 are present, so both
    // go; a complete E3 82 A2 stays.
    if (length > continuation + 1)
        text.remove_suffix(continuation + 1);
    return text;
}

QString Decode(std::string_view text) {
    if (text.size() > kMaxTextBytes)
        text = WithoutCutCharacter(text.substr(0, kMaxTextBytes));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString LookupIn(const platform::PrivateProfileFile& file, std::string_view section,
                 std::string_view key, std::string_view defaultText) {
    return Decode(file.Find(section, key).value_or(defaultText));
}

QString LookupIn(const platform::PrivateProfileFile& file, std::string_view section,
                 std::string_view key, const QString& defaultText) {
    if (const auto value = file.Find(section, key))
        return Decode(*value);
    return defaultText;
}

} // namespace pagekit::text
