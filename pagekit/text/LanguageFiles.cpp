/*
 * Maps language ids to file names by primary language and Chinese sublanguage, and builds their
 * paths in the temporary folder. It also finds table rows by id or case-insensitive name and
 * writes the carried language resources out once per user.
 */
#include "pagekit/text/LanguageFiles.h"

#include "pagekit/text/StoredLanguage.h"

#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Resources.h"

#include <algorithm>

namespace pagekit::text {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII-only case folding; all other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

WORD PrimaryLanguage(WORD id) {
    // The low ten bits: 0x0804 gives 4 (Chinese), and 0xFFFF (English) gives 0x3FF, which no row
    // lists, so it falls through to the English file.
    return static_cast<WORD>(id & 0x3FF);
}

} // namespace

std::string_view LanguageFileName(WORD id) {
    const WORD primary = PrimaryLanguage(id);
    // 0x0804 >> 10 is 2, so it reads the simplified file; 0x0404 >> 10 is 1, so it reads the
    // traditional file from the table.
    if (primary == kChinesePrimary && (id >> 10) == kSimplifiedChineseSub)
        return kSimplifiedChineseFile;
    for (const auto& row : kPrimaryLanguageFiles)
        if (row.primary == primary)
            return row.fileName;
    return kEnglishFile;
}

bool IsJapaneseLanguage(WORD id) {
    return PrimaryLanguage(id) == kJapanesePrimary;
}

std::string LanguageFolder() {
    std::string folder = platform::GetTempPath();
    // File names begin with a backslash, so one trailing backslash is stripped to avoid doubling
    // it.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string LanguageFileFor(WORD id) {
    return LanguageFolder() + std::string(LanguageFileName(id));
}

std::optional<int> LanguageRowForId(WORD id) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].id == id)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> LanguageRowForName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (EqualsIgnoringCase(kLanguages[i].name, name))
            return static_cast<int>(i);
    return std::nullopt;
}

WORD DefaultLanguageFromName(std::string_view value) {
    for (const auto& row : kDefaultLanguageNames)
        if (EqualsIgnoringCase(row.name, value))
            return row.id;
    return kAutoLanguageId;
}

int InstallLanguageFiles() {
    // A key that cannot be opened reads as "no marker", so the files are still written.
    platform::RegistryKey key;
    platform::RegistryKey::Create(platform::RootKey::CurrentUser, kInitKey, key);
    // The marker is set before writing, so a resource that failed to load or write is not tried
    // again on later runs.
    if (key.ValueExists(kInitLangValue))
        return 0;
    key.SetDword(kInitLangValue, 1);

    const std::string folder = LanguageFolder();
    int written = 0;
    for (const auto& resource : kLanguageResources) {
        const auto bytes = platform::LoadResource("RCDATA", resource.resourceId);
        if (!bytes)
            continue;
        if (platform::WriteWholeFile(folder + std::string(resource.fileName), bytes->data(),
                                     bytes->size()))
            ++written;
    }
    return written;
}

} // namespace pagekit::text
