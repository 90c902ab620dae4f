#pragma once
// Private-profile (INI) files read the way the program expects from Windows: section and key names
// match without regard to case, blanks around names and values are dropped, one pair of double
// quotes around a value is removed, ';' starts a comment only at the start of a line (never inside
// a value), the first section of a name and the first key of a name win, and lines may be of any
// length. Nothing is cached between calls of the free functions: each one reads the file again.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// One reading of a profile file, for callers that look up many keys at once (a caption refresh).
class PrivateProfileFile {
  public:
    // A file that is missing or cannot be read loads as empty: every lookup gives its default.
    static PrivateProfileFile Load(std::string_view windowsPath);
    static PrivateProfileFile LoadFromHostPath(const std::filesystem::path& hostPath);
    // Parses text already in memory.
    static PrivateProfileFile FromText(std::string_view text);

    bool Exists() const { return exists_; }

    // The value of the key, or nothing when the section or the key is absent.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // As GetPrivateProfileString: at most maxChars - 1 characters of the value or of def.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t maxChars) const;
    // As GetPrivateProfileInt.
    int GetInt(std::string_view section, std::string_view key, int def) const;

  private:
    struct Section {
        std::unordered_map<std::string, std::string> values; // keyed by the folded key name
    };
    void ParseLine(std::string_view line, std::optional<std::size_t>& current);

    bool exists_ = false;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first section
};

// The whole text of a profile file, or nothing when it is missing or not a plain file.
std::optional<std::string> ReadProfileText(const std::filesystem::path& hostPath);

// The value of key in section, or def when the file, the section or the key is missing. The result
// holds at most maxChars - 1 characters, as a caller's buffer of maxChars bytes would.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t maxChars,
                                    std::string_view windowsPath);
std::string GetPrivateProfileStringFromHostPath(std::string_view section, std::string_view key,
                                                std::string_view def, std::size_t maxChars,
                                                const std::filesystem::path& hostPath);

// The value read as a decimal integer with an optional sign (digits up to the first other
// character; none gives 0), or def when the file, the section or the key is missing.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         std::string_view windowsPath);
int GetPrivateProfileIntFromHostPath(std::string_view section, std::string_view key, int def,
                                     const std::filesystem::path& hostPath);

} // namespace platform
