#pragma once
// The board makers the tables name by vendor. Their ids, like every other board id, appear only
// in this folder.
#include <cstdint>

namespace boards {

inline constexpr std::uint16_t kNeridVendor = 0x1A31;
inline constexpr std::uint16_t kPelorVendor = 0x1A32;
inline constexpr std::uint16_t kLumoVendor = 0x1A33;
inline constexpr std::uint16_t kKxVendor = 0x1A34;
inline constexpr std::uint16_t kTavimaxVendor = 0x1A35;
inline constexpr std::uint16_t kOrvoVendor = 0x1A36;

} // namespace boards
