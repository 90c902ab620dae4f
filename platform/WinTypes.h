#pragma once
// The integer widths the program's Windows-shaped interfaces are written in.
#include <cstdint>

namespace platform {

using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;

} // namespace platform
