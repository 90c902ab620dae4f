#pragma once
// The driver's 26 listener environments, as 56-byte all-parameters blocks.
#include "vhw/Bytes.h"

namespace vhw {

constexpr std::uint32_t kEaxEnvironmentCount = 26;
constexpr std::size_t kEaxBlockSize = 56;
constexpr std::size_t kEaxEnvironmentOffset = 36;
constexpr std::size_t kEaxFlagsOffset = 52;

// Block of environment `n` (< kEaxEnvironmentCount) with the given flags word.
Bytes EaxEnvironmentBlock(std::uint32_t n, std::uint32_t flags);

} // namespace vhw
