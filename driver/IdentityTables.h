#pragma once
// Identity tables: the audio controllers the program looks for, and the codec models.
#include <cstdint>
#include <string_view>

namespace driver {

struct ControllerRow {
    std::string_view hardwareId; // substring of the device instance identifier
    std::uint16_t vendorId, deviceId;
    std::string_view displayName;
};

inline constexpr int kControllerRowCount = 34;
inline constexpr int kFirstHdAudioRow = 25;
const ControllerRow& ControllerTableRow(int row);

struct CodecModelResult {
    std::uint16_t model = 0; // 0 unknown, 1..14 AC'97, 15..24 HD audio
    std::string_view name;   // empty for model 0
};

inline constexpr std::uint16_t kAc97VendorWord = 0x4F53;
inline constexpr std::uint16_t kHdAudioVendorWord = 0x1F3A;

CodecModelResult CodecModelFor(std::uint16_t vendor, std::uint16_t device, std::uint16_t revision);

} // namespace driver
