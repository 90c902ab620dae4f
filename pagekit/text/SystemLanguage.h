#pragma once
// The Windows user-interface language, as the language selection finds it: from the
// ResourceLocale value on Windows 95 and 98, from kernel32 on every later Windows.
#include "platform/SystemInfo.h"

#include <string_view>

namespace pagekit::text {

// The ResourceLocale text read from its fifth character on as hexadecimal, where every letter
// counts as one digit (a or A = 10, b = 11, ... up the alphabet) and any other character is
// skipped; truncated to 16 bits.
platform::WORD ParseResourceLocale(std::string_view text);

// True on the versions that take the language from ResourceLocale.
bool UsesResourceLocale(const platform::OsVersionInfo& os);

// The automatic language id for this Windows, starting from `current` (kept when no source
// answers). Writes the "[CPL]From ..." debug lines.
platform::WORD FindAutoLanguageId(const platform::OsVersionInfo& os, platform::WORD current);

} // namespace pagekit::text
