#pragma once
// Files of the simulated PC that carry a version resource (system DLLs, driver files, the
// monitor program): a few filler bytes, then the fixed-file-info block that readers find by
// its signature.
#include "vhw/Bytes.h"

#include <string_view>

namespace vhw {

constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// "a.b.c.d" → the two 32-bit halves; false on anything that is not four 16-bit numbers.
bool ParseVersionQuad(std::string_view text, std::uint32_t& ms, std::uint32_t& ls);

Bytes MakeVersionImage(std::uint32_t ms, std::uint32_t ls, std::string_view filler);

} // namespace vhw
