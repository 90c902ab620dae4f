/*
 * Packs unsigned integers into little-endian byte vectors and reads them back, and converts bytes
 * to and from hex text. Readers tolerate short input, and the writer grows the vector as needed.
 */
#pragma once
// Little-endian packing of driver values, as the codec's registers and records lay them out.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vhw {

using Bytes = std::vector<std::uint8_t>;

// Byte i holds bits 8i to 8i+7, so LittleEndian(0x1234, 3) gives 34 12 00; sizes past 8 leave the
// extra bytes zero.
inline Bytes LittleEndian(std::uint64_t value, std::size_t size) {
    Bytes out(size, 0);
    for (std::size_t i = 0; i < size && i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return out;
}

// Bytes past the end of the vector read as zero, so the two bytes 34 12 yield 0x1234 instead of
// failing.
inline std::uint32_t ReadU32(const Bytes& b, std::size_t offset) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && offset + i < b.size(); ++i)
        v |= static_cast<std::uint32_t>(b[offset + i]) << (8 * i);
    return v;
}

// A vector too short to hold four bytes at offset is first padded with zeros.
inline void WriteU32(Bytes& b, std::size_t offset, std::uint32_t v) {
    if (b.size() < offset + 4)
        b.resize(offset + 4, 0);
    for (std::size_t i = 0; i < 4; ++i)
        b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Gives lower-case pairs separated by single spaces, e.g. {0x0a, 0xff} becomes "0a ff"; no bytes
// give an empty string.
inline std::string ToHex(const std::uint8_t* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < size; ++i) {
        if (i)
            s += ' ';
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}
inline std::string ToHex(const Bytes& b) {
    return ToHex(b.data(), b.size());
}

// Hex pairs, optionally separated by spaces, colons or dashes. False on anything else.
inline bool ParseHex(std::string_view text, Bytes& out) {
    out.clear();
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == ' ' || c == ':' || c == '-') {
            // A separator between the two digits of one pair is rejected.
            if (high >= 0)
                return false;
            continue;
        } else
            return false;
        if (high < 0)
            high = v;
        else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    // An odd count of digits leaves half a byte pending and fails.
    return high < 0;
}

} // namespace vhw
