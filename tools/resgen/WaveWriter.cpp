/*
 * A complete RIFF/WAVE file is built in memory from little-endian writers. The fmt chunk is
 * assembled first so its size is known before the RIFF header is written.
 */
#include "tools/resgen/WaveWriter.h"

#include <fstream>

namespace resgen {
namespace {

// The low byte comes first (little-endian), and only the low 16 bits of v are kept.
void U16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void U32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
void Tag(std::vector<std::uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The PCM sub-format identifier, as stored in a file.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

} // namespace

std::vector<std::uint8_t> EncodeWave(const WaveLayout& layout,
                                     const std::vector<std::int16_t>& samples) {
    // Block align is 2 bytes per sample times channels; for 6 channels at 48000 Hz that is 12
    // bytes and 576000 bytes a second.
    const std::uint32_t align = 2u * layout.channels;
    std::vector<std::uint8_t> fmt;
    U16(fmt, layout.extensible ? 0xFFFE : 1);
    U16(fmt, layout.channels);
    U32(fmt, layout.rate);
    U32(fmt, layout.rate * align);
    U16(fmt, align);
    U16(fmt, 16);
    if (layout.extensible) {
        // The extension adds 22 bytes (valid bits, channel mask, sub-format), giving a 40-byte fmt
        // instead of 16.
        U16(fmt, 22);
        U16(fmt, 16);
        U32(fmt, layout.channelMask);
        for (std::uint8_t b : kPcmSubFormat)
            fmt.push_back(b);
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);

    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    // The RIFF size counts from the WAVE tag onward; mono with 88200 data bytes gives
    // 4+8+16+8+88200 = 88236.
    U32(out, 4 + 8 + static_cast<std::uint32_t>(fmt.size()) + 8 + dataBytes);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    U32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    Tag(out, "data");
    U32(out, dataBytes);
    for (std::int16_t s : samples)
        U16(out, static_cast<std::uint16_t>(s));
    return out;
}

// Returns the stream state after writing, so a failed open or a short write yields false.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace resgen
