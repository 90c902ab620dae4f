#pragma once
// The registry values of the language choice: the language the user stored and the first-run
// marker of the language files.
#include "platform/WinTypes.h"

#include <string_view>

namespace pagekit::text {

inline constexpr std::string_view kLanguageKey = "Software\\Ostrel\\AC97 Audio";
inline constexpr std::string_view kLanguageValue = "Language";
inline constexpr std::string_view kInitKey = "Software\\Corvane\\InitAP";
inline constexpr std::string_view kInitLangValue = "InitLang";

// Reads the 2-byte "Language" value over `id`. False when the key or the value is missing or the
// value is longer than 2 bytes; a shorter value replaces only its own bytes of `id`.
bool ReadStoredLanguage(platform::WORD& id);
// Stores the id as the 2-byte binary "Language" value, creating the key when missing.
void StoreLanguage(platform::WORD id);

} // namespace pagekit::text
