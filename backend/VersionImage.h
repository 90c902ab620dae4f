#pragma once
// Files of the machine that carry a version resource (system DLLs, driver files, the monitor
// program): a few filler bytes, then the fixed-file-info block that readers find by its
// signature. The machine writes them; the platform reads them.
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace backend {

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// "a.b.c.d" → the two 32-bit halves; false on anything that is not four 16-bit numbers.
inline bool ParseVersionQuad(std::string_view text, std::uint32_t& ms, std::uint32_t& ls) {
    std::uint32_t parts[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = text.find('.', pos);
        if ((i < 3) != (end != std::string_view::npos))
            return false;
        std::string_view part = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (ec != std::errc() || p != part.data() + part.size() || part.empty() ||
            parts[i] > 0xFFFF)
            return false;
        pos = end + 1;
    }
    ms = parts[0] << 16 | parts[1];
    ls = parts[2] << 16 | parts[3];
    return true;
}

inline std::vector<std::uint8_t> MakeVersionImage(std::uint32_t ms, std::uint32_t ls,
                                                  std::string_view filler) {
    std::vector<std::uint8_t> out(filler.begin(), filler.end());
    // Keep the block DWORD-aligned, as resource data is.
    while (out.size() % 4)
        out.push_back(0);
    const std::uint32_t block[13] = {kFixedFileInfoSignature,  0x00010000, ms, ls, ms, ls, 0x3F, 0,
                                     0x40004 /* NT, 32-bit */, 1,          0,  0,  0};
    for (std::uint32_t v : block)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

} // namespace backend
