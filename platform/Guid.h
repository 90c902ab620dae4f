#pragma once
// A 16-byte interface or property-set identifier, laid out as in memory on the wire.
#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::array<std::uint8_t, 8> data4;
    bool operator==(const GUID&) const = default;
};
static_assert(sizeof(GUID) == 16);

// The class of audio device interfaces.
inline constexpr GUID KSCATEGORY_AUDIO{
    0x6994AD04, 0x93EF, 0x11D0, {0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};

} // namespace platform
