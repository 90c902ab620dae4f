#pragma once
// Numbers written as text in profiles and on the machine tool's command line: decimal, or
// hexadecimal after "0x", the whole text and nothing else.
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace vhw {

// False for empty text, a sign, other characters, or a value beyond 64 bits.
inline bool ParseUnsignedText(std::string_view s, std::uint64_t& out) {
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

} // namespace vhw
