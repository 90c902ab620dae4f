#pragma once
// The fixed tables of the language files: the languages the combo boxes offer, the language
// resources and the files written from them, the names the settings file may give as default
// language, and the file that serves each primary language.
#include "platform/WinTypes.h"

#include <array>
#include <string_view>

namespace pagekit::text {

using platform::WORD;

inline constexpr WORD kAutoLanguageId = 0x0000;
inline constexpr WORD kEnglishLanguageId = 0xFFFF;

struct LanguageRow {
    std::string_view name;
    WORD id;
};

// In combo-box item order.
inline constexpr std::array<LanguageRow, 17> kLanguages{{
    {"Arabic", 0x0401},
    {"Chinese (Simplified)", 0x0804},
    {"Chinese (Traditional)", 0x0404},
    {"Danish", 0x0406},
    {"Dutch", 0x0413},
    {"English", kEnglishLanguageId},
    {"French", 0x040C},
    {"German", 0x0407},
    {"Italian", 0x0410},
    {"Japanese", 0x0411},
    {"Korean", 0x0412},
    {"Portuguese", 0x0416},
    {"Russian", 0x0419},
    {"Spanish", 0x040A},
    {"Swedish", 0x041D},
    {"Thai", 0x041E},
    {"Auto", kAutoLanguageId},
}};
inline constexpr int kAutoRow = 16;

struct LanguageResource {
    unsigned resourceId; // RCDATA
    std::string_view fileName;
};

// In extraction order.
inline constexpr std::array<LanguageResource, 16> kLanguageResources{{
    {173, "\\Japanese.bin"},
    {174, "\\Korean.bin"},
    {175, "\\Danish.bin"},
    {176, "\\Dutch.bin"},
    {162, "\\TradChin.bin"},
    {177, "\\French.bin"},
    {178, "\\German.bin"},
    {179, "\\Italian.bin"},
    {180, "\\Russian.bin"},
    {181, "\\Spanish.bin"},
    {183, "\\SWEDISH.bin"},
    {227, "\\Portuguese.bin"},
    {184, "\\English.bin"},
    {182, "\\SimChin.bin"},
    {401, "\\Arabic.bin"},
    {402, "\\Thai.bin"},
}};

// [General] "DefaultLang" of the settings file, compared without regard to case.
inline constexpr std::array<LanguageRow, 17> kDefaultLanguageNames{{
    {"AUTO", kAutoLanguageId},
    {"ENGLISH", kEnglishLanguageId},
    {"TRADCHIN", 0x0404},
    {"SIMPCHIN", 0x0804},
    {"DANISH", 0x0406},
    {"DUTCH", 0x0413},
    {"FRENCH", 0x040C},
    {"GERMAN", 0x0407},
    {"ITALIAN", 0x0410},
    {"JAPANESE", 0x0411},
    {"KOREAN", 0x0412},
    {"PORTUGUESE", 0x0416},
    {"RUSSIAN", 0x0419},
    {"SPANISH", 0x040A},
    {"SWEDISH", 0x041D},
    {"ARABIC", 0x0401},
    {"THAI", 0x041E},
}};

// File of a primary language (id & 0x3FF). Chinese is split by sublanguage, and any primary
// language not listed reads the English file.
struct PrimaryLanguageFile {
    WORD primary;
    std::string_view fileName;
};
inline constexpr WORD kChinesePrimary = 4;
inline constexpr WORD kSimplifiedChineseSub = 2;
inline constexpr std::string_view kSimplifiedChineseFile = "\\SimChin.bin";
inline constexpr WORD kJapanesePrimary = 17;
inline constexpr std::string_view kEnglishFile = "\\English.bin";

inline constexpr std::array<PrimaryLanguageFile, 14> kPrimaryLanguageFiles{{
    {1, "\\ARABIC.bin"},
    {kChinesePrimary, "\\TradChin.bin"},
    {6, "\\Danish.bin"},
    {7, "\\German.bin"},
    {10, "\\Spanish.bin"},
    {12, "\\French.bin"},
    {16, "\\Italian.bin"},
    {kJapanesePrimary, "\\Japanese.bin"},
    {18, "\\Korean.bin"},
    {19, "\\Dutch.bin"},
    {22, "\\Portuguese.bin"},
    {25, "\\Russian.bin"},
    {29, "\\SWEDISH.bin"},
    {30, "\\THAI.bin"},
}};

} // namespace pagekit::text
