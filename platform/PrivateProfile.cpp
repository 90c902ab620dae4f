/*
 * Parses INI text into sections of key/value maps and answers lookups with Windows-style defaults
 * and truncation. FromText splits the text into lines and feeds each trimmed line to ParseLine.
 * ParseLine tracks the current section through an optional index, so that each key line knows
 * where it belongs. Section names map through sectionIndex_ to positions in sections_. Section and
 * key names are stored folded to lower case, and Find folds its arguments the same way. The free
 * functions load the file afresh on every call, then use GetString or GetInt.
 */
#include "platform/PrivateProfile.h"

#include "platform/Paths.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// Newline is not a blank here because lines are already split at it. '\r' is a blank, so CRLF
// lines lose their carriage return.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names compare without regard to case in the ASCII range only, which is all the files use.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only one matching pair is removed: "x" in quotes gives x, while a lone quote, or a quote at one
// end only, stays as it is.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

std::string Truncated(std::string_view s, std::size_t maxChars) {
    // Matches a buffer of maxChars bytes that also holds a terminator: maxChars 5 with "abcdefg"
    // gives "abcd". Zero leaves no room at all.
    if (maxChars == 0)
        return {};
    return std::string(s.substr(0, maxChars - 1));
}

// Like atoi, but wrapping instead of undefined on overflow.
int ParseDecimal(std::string_view text) {
    // Unsigned arithmetic wraps modulo 2^32 and the cast back gives the two's-complement value.
    // "-12" builds 12 and returns 0u - 12, which is -12. "4294967297" wraps to 1, "12ab" gives 12,
    // and "x" gives 0.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<int>(negative ? 0u - value : value);
}

} // namespace

std::optional<std::string> ReadProfileText(const std::filesystem::path& hostPath) {
    std::error_code ec;
    // Directories and other non-plain files count as missing, and the error code keeps the check
    // from throwing.
    if (!std::filesystem::is_regular_file(hostPath, ec))
        return std::nullopt;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    // In blocks: a character at a time through the stream iterators was a large part of a lookup.
    std::string text;
    char block[16 * 1024];
    // The comma expression reads first, then the loop goes on while that read delivered anything.
    // The final partial block is kept even though it sets the stream's fail state.
    while (in.read(block, sizeof block), in.gcount() > 0)
        text.append(block, static_cast<std::size_t>(in.gcount()));
    return text;
}

PrivateProfileFile PrivateProfileFile::FromText(std::string_view text) {
    PrivateProfileFile file;
    // Set even for empty text, so Exists tells a file that was read apart from one that loaded as
    // empty.
    file.exists_ = true;
    // Editors may leave a UTF-8 mark before the first section, which would hide it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    // Keys before any section, and keys of a repeated section, belong to nothing we can find.
    std::optional<std::size_t> current;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(pos, end - pos);
        // A NUL ends the content of its line; the rest of that line is ignored, but the next line
        // is still parsed.
        if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos)
            line = line.substr(0, nul);
        file.ParseLine(Trim(line), current);

        // Text without a final newline still has its last line parsed before the loop stops.
        if (newline == std::string_view::npos)
            break;
        pos = newline + 1;
    }
    return file;
}

void PrivateProfileFile::ParseLine(std::string_view line, std::optional<std::size_t>& current) {
    if (line.empty() || line.front() == ';')
        return;
    if (line.front() == '[') {
        const std::size_t close = line.find(']');
        // Without ']' the rest of the line is the name, so "[abc" names section abc; text after
        // ']' is ignored.
        const std::string_view name =
            Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
        // try_emplace keeps the first index of a repeated name. Resetting current drops the keys
        // under the repeat instead of merging them into the first section.
        const auto [it, added] = sectionIndex_.try_emplace(Fold(name), sections_.size());
        if (added) {
            sections_.emplace_back();
            current = it->second;
        } else {
            current.reset();
        }
        return;
    }
    const std::size_t eq = line.find('=');
    // Lines without '=', and key lines before any usable section, are dropped.
    if (eq == std::string_view::npos || !current)
        return;
    // try_emplace keeps the first value of a repeated key. The value is trimmed before unquoting,
    // so blanks inside the quotes survive.
    sections_[*current].values.try_emplace(Fold(Trim(line.substr(0, eq))),
                                           Unquote(Trim(line.substr(eq + 1))));
}

PrivateProfileFile PrivateProfileFile::LoadFromHostPath(const std::filesystem::path& hostPath) {
    if (auto text = ReadProfileText(hostPath))
        return FromText(*text);
    return {};
}

PrivateProfileFile PrivateProfileFile::Load(std::string_view windowsPath) {
    if (auto hostPath = ResolvePath(windowsPath))
        return LoadFromHostPath(*hostPath);
    return {};
}

std::optional<std::string_view> PrivateProfileFile::Find(std::string_view section,
                                                         std::string_view key) const {
    // Lookup arguments are trimmed and folded like the stored names, so " Sound " finds [sound].
    const auto s = sectionIndex_.find(Fold(Trim(section)));
    if (s == sectionIndex_.end())
        return std::nullopt;
    const auto& values = sections_[s->second].values;
    const auto k = values.find(Fold(Trim(key)));
    if (k == values.end())
        return std::nullopt;
    return std::string_view(k->second);
}

std::string PrivateProfileFile::GetString(std::string_view section, std::string_view key,
                                          std::string_view def, std::size_t maxChars) const {
    // A missing key falls back to def, which is cut by the same rule as a found value.
    return Truncated(Find(section, key).value_or(def), maxChars);
}

int PrivateProfileFile::GetInt(std::string_view section, std::string_view key, int def) const {
    const auto value = Find(section, key);
    // A key that is present but empty parses to 0 rather than giving def.
    return value ? ParseDecimal(*value) : def;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t maxChars,
                                    std::string_view windowsPath) {
    return PrivateProfileFile::Load(windowsPath).GetString(section, key, def, maxChars);
}

std::string GetPrivateProfileStringFromHostPath(std::string_view section, std::string_view key,
                                                std::string_view def, std::size_t maxChars,
                                                const std::filesystem::path& hostPath) {
    return PrivateProfileFile::LoadFromHostPath(hostPath).GetString(section, key, def, maxChars);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         std::string_view windowsPath) {
    return PrivateProfileFile::Load(windowsPath).GetInt(section, key, def);
}

int GetPrivateProfileIntFromHostPath(std::string_view section, std::string_view key, int def,
                                     const std::filesystem::path& hostPath) {
    return PrivateProfileFile::LoadFromHostPath(hostPath).GetInt(section, key, def);
}

} // namespace platform
