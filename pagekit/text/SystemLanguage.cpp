/*
 * Works out the automatic language id. On versions UsesResourceLocale accepts it reads the
 * ResourceLocale registry text and parses its tail as hex. Otherwise, or when that key cannot be
 * opened, it takes the user's default UI language. Each path writes debug lines.
 */
#include "pagekit/text/SystemLanguage.h"

#include "pagekit/text/DebugLine.h"

#include "platform/Registry.h"

#include <cstring>

namespace pagekit::text {

using platform::DWORD;
using platform::WORD;

WORD ParseResourceLocale(std::string_view text) {
    // "00000411": the first four characters hold the sort order, the last four the language.
    if (text.size() <= 4)
        return 0;
    std::uint32_t value = 0;
    for (const char c : text.substr(4)) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            continue;
        // Example: "00000411" leaves the tail "0411", read digit by digit as 0, 4, 1, 1 to give
        // 0x411.
        value = value * 16 + digit;
    }
    return static_cast<WORD>(value);
}

bool UsesResourceLocale(const platform::OsVersionInfo& os) {
    // Example: version 4.10 passes; 4.90, and any major version of 5 or more, do not.
    return os.majorVersion <= 4 && os.minorVersion < 90;
}

WORD FindAutoLanguageId(const platform::OsVersionInfo& os, WORD current) {
    if (UsesResourceLocale(os)) {
        platform::RegistryKey key;
        if (platform::RegistryKey::Open(platform::RootKey::CurrentUser,
                                        "Control Panel\\Desktop\\ResourceLocale",
                                        key) == platform::ERROR_SUCCESS) {
            char text[32] = {};
            DWORD size = sizeof text;
            const platform::LONG result = key.QueryValue("", nullptr, text, &size);
            // The text itself is reported as the number below; this line carries the read's result.
            DebugLine("[CPL]From Control Panel\\Desktop\\ResourceLocale (szLangID)=%x\n",
                      static_cast<std::uint32_t>(result));
            // Once the key opens, this branch returns even when the read fails, keeping `current`
            // and never asking kernel32.
            if (result == platform::ERROR_SUCCESS)
                current = ParseResourceLocale(std::string_view(text, strnlen(text, size)));
            DebugLine("[CPL]From Control Panel\\Desktop\\ResourceLocale (_wAutoLangID)=%x\n",
                      current);
            return current;
        }
    }
    if (const auto ui = platform::GetUserDefaultUILanguage())
        current = *ui;
    DebugLine("[CPL]From kernel32 (_wInitLang)=%x\n", current);
    return current;
}

} // namespace pagekit::text
