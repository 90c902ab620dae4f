#pragma once
// Builds RIFF files byte by byte for tests, including malformed ones.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace testing_support {

using ByteVector = std::vector<std::uint8_t>;

inline void PutU16(ByteVector& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(ByteVector& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutTag(ByteVector& b, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A chunk: tag, size (the body's unless given) and body, with a pad byte after an odd body.
inline ByteVector Chunk(std::string_view tag, const ByteVector& body, long long size = -1) {
    ByteVector b;
    PutTag(b, tag);
    PutU32(b,
           size < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(size));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2)
        b.push_back(0);
    return b;
}

// "RIFF" <size> <form> followed by the chunks.
inline ByteVector Riff(std::string_view form, const std::vector<ByteVector>& chunks,
                       long long size = -1) {
    ByteVector body;
    PutTag(body, form);
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body, size);
}

// The 16 bytes of a PCM "fmt " body.
inline ByteVector PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                            std::uint16_t tag = 1) {
    ByteVector b;
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    PutU16(b, tag);
    PutU16(b, channels);
    PutU32(b, rate);
    PutU32(b, rate * align);
    PutU16(b, align);
    PutU16(b, bits);
    return b;
}

inline ByteVector Samples16(const std::vector<std::int16_t>& samples) {
    ByteVector b;
    for (auto s : samples)
        PutU16(b, static_cast<std::uint16_t>(s));
    return b;
}

// A plain PCM wave file.
inline ByteVector PcmWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                          const ByteVector& data) {
    return Riff("WAVE", {Chunk("fmt ", PcmFormat(channels, rate, bits)), Chunk("data", data)});
}

} // namespace testing_support
