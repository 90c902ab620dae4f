#pragma once
// One text of a language file: the value of a key in a section, or the caller's default when the
// file, the section or the key is missing. Values are UTF-8 text of at most 2047 bytes.
#include "platform/PrivateProfile.h"

#include <QString>

#include <cstddef>
#include <string_view>

namespace pagekit::text {

inline constexpr std::size_t kMaxTextBytes = 2047;

QString LookupIn(const platform::PrivateProfileFile& file, std::string_view section,
                 std::string_view key, std::string_view defaultText);
// The default-from-control form: a control's current caption stays when the file has no entry.
QString LookupIn(const platform::PrivateProfileFile& file, std::string_view section,
                 std::string_view key, const QString& defaultText);

} // namespace pagekit::text
