#pragma once
// Where the language files live and which one serves a language, and their first-run extraction
// from the program's resources.
#include "pagekit/text/LanguageTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace pagekit::text {

// "\English.bin" and so on: the file of a language id, by its primary language (id & 0x3FF) and,
// for Chinese, its sublanguage (id >> 10).
std::string_view LanguageFileName(WORD id);
// True for the ids whose file is the Japanese one; their captions need the default character set.
bool IsJapaneseLanguage(WORD id);

// The machine's temporary folder without its trailing backslash, created when missing.
std::string LanguageFolder();
// Full path of the language file of an id.
std::string LanguageFileFor(WORD id);

// Row of the language table with that id, or whose name equals `name` without regard to case.
std::optional<int> LanguageRowForId(WORD id);
std::optional<int> LanguageRowForName(std::string_view name);

// The id a [General] "DefaultLang" value names; 0 (Auto) for an empty or unknown value.
WORD DefaultLanguageFromName(std::string_view value);

// First run for this user (no "InitLang" marker yet): sets the marker and writes every language
// resource the program carries into the language folder, overwriting older files. Returns the
// number of files written; 0 when the marker was already there.
int InstallLanguageFiles();

} // namespace pagekit::text
