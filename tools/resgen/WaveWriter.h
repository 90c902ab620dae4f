#pragma once
// Writes RIFF/WAVE files: plain 16-bit PCM, or the 40-byte extensible format.
#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct WaveLayout {
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    bool extensible = false;
    std::uint32_t channelMask = 0; // extensible only
};

// Interleaved 16-bit samples into the bytes of a complete wave file.
std::vector<std::uint8_t> EncodeWave(const WaveLayout& layout,
                                     const std::vector<std::int16_t>& samples);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace resgen
