/*
 * Parses dotted four-part version text into two packed 32-bit halves, and builds a version image
 * by appending a fixed-file-info block after padded filler bytes.
 */
#include "vhw/VersionImage.h"

#include <charconv>

namespace vhw {

bool ParseVersionQuad(std::string_view text, std::uint32_t& ms, std::uint32_t& ls) {
    std::uint32_t parts[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = text.find('.', pos);
        // The first three parts must end at a dot and the fourth must run to the end, so "1.2.3"
        // and "1.2.3.4.5" both fail at the fourth part.
        if ((i < 3) != (end != std::string_view::npos))
            return false;
        std::string_view part = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // Empty parts, trailing characters and values above 65535 are rejected.
        if (ec != std::errc() || p != part.data() + part.size() || part.empty() ||
            parts[i] > 0xFFFF)
            return false;
        pos = end + 1;
    }
    ms = parts[0] << 16 | parts[1];
    ls = parts[2] << 16 | parts[3];
    return true;
}

Bytes MakeVersionImage(std::uint32_t ms, std::uint32_t ls, std::string_view filler) {
    Bytes out(filler.begin(), filler.end());
    // Keep the block DWORD-aligned, as resource data is.
    while (out.size() % 4)
        out.push_back(0);
    // The same pair fills both the file and the product version, and the last two words are zero.
    const std::uint32_t block[13] = {kFixedFileInfoSignature,  0x00010000, ms, ls, ms, ls, 0x3F, 0,
                                     0x40004 /* NT, 32-bit */, 1,          0,  0,  0};
    for (std::uint32_t v : block)
        WriteU32(out, out.size(), v);
    return out;
}

} // namespace vhw
