#include "vhw/SpdifSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vhw {
namespace {

constexpr const char* kStateKey = "spdif.in";
constexpr std::uint32_t kStatusItem = 3;
// The status item is looked for in both general sets, and whichever sets already hold it get the
// word.
constexpr const char* kGeneralSets[] = {"I", "J"};
constexpr std::uint32_t kLongestWaveSeconds = 30;
// Six 32-bit words, of which only the first three are written and the rest stay zero; a record of
// any other length counts as absent.
constexpr std::size_t kRecordSize = 6 * 4;

struct RateCode {
    std::uint32_t rate, code;
};
constexpr RateCode kRateCodes[] = {
    {44100, 0}, {48000, 2}, {32000, 3}, {88200, 8}, {96000, 10}, {176400, 12}, {192000, 14},
};

// Little-endian read; the caller must have checked that two bytes exist at `at`.
std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

std::optional<std::uint32_t> SpdifRateCode(std::uint32_t rate) {
    for (const RateCode& r : kRateCodes)
        if (r.rate == rate)
            return r.code;
    return std::nullopt;
}

// Only codes in the table map back; SpdifSourceFromStatus turns any other 4-bit code into 48 kHz.
std::optional<std::uint32_t> SpdifRateOfCode(std::uint32_t code) {
    for (const RateCode& r : kRateCodes)
        if (r.code == code)
            return r.rate;
    return std::nullopt;
}

std::uint32_t SpdifStatusWord(const SpdifSource& source) {
    const auto code = SpdifRateCode(source.rate);
    // An unplugged source, or a rate with no code, reads as not locked, so its rate and flags are
    // not reported either.
    if (!source.plugged || !code)
        return 0;
    // For example, plugged valid PCM at 96 kHz has code 10 and gives 0x40000000 | 0x0A000000 =
    // 0x4A000000.
    return kSpdifLocked | *code << kSpdifRateShift | (source.invalid ? kSpdifInvalid : 0u) |
           (source.nonPcm ? kSpdifNonPcm : 0u);
}

SpdifSource SpdifSourceFromStatus(std::uint32_t word) {
    SpdifSource s;
    s.plugged = (word & kSpdifLocked) != 0;
    // Bits 24..27 hold the rate code.
    s.rate = SpdifRateOfCode(word >> kSpdifRateShift & 0xF).value_or(48000);
    s.invalid = (word & kSpdifInvalid) != 0;
    s.nonPcm = (word & kSpdifNonPcm) != 0;
    return s;
}

std::optional<SpdifSource> LoadSpdifSource(MachineDb& db) {
    const auto b = db.GetState(kStateKey);
    if (!b || b->size() != kRecordSize)
        return std::nullopt;
    SpdifSource s;
    const std::uint32_t flags = ReadU32(*b, 0);
    s.plugged = flags & 1;
    s.invalid = flags & 2;
    s.nonPcm = flags & 4;
    // The wave flag exists only in the record; the status word cannot carry it.
    s.wave = flags & 8;
    s.rate = ReadU32(*b, 4);
    // The tone is kept in thousandths of a hertz, so 1000 Hz is stored as 1000000.
    s.toneHz = ReadU32(*b, 8) / 1000.0;
    return s;
}

bool StoreSpdifSource(MachineDb& db, const SpdifSource& source) {
    Bytes b;
    WriteU32(b, 0,
             (source.plugged ? 1u : 0u) | (source.invalid ? 2u : 0u) | (source.nonPcm ? 4u : 0u) |
                 (source.wave ? 8u : 0u));
    WriteU32(b, 4, source.rate);
    // Rounded to the nearest thousandth: 440.0004 Hz gives 440000.4 + 0.5, truncated to 440000.
    WriteU32(b, 8, static_cast<std::uint32_t>(source.toneHz * 1000.0 + 0.5));
    b.resize(kRecordSize, 0);
    if (!db.PutState(kStateKey, b))
        return false;
    // Relocking reads the record back, so it has to come after the write.
    RelockSpdifInput(db);
    return true;
}

void RelockSpdifInput(MachineDb& db) {
    const auto source = LoadSpdifSource(db);
    if (!source)
        return; // the profile's word stands until a source is connected
    const Bytes word = LittleEndian(SpdifStatusWord(*source), 4);
    Bytes existing;
    // A set that lacks the item is never given one.
    for (const char* set : kGeneralSets)
        if (db.GetItem(set, kStatusItem, "", existing))
            db.PutItem(set, kStatusItem, "", word);
}

SpdifSource CurrentSpdifSource(MachineDb& db) {
    if (auto stored = LoadSpdifSource(db))
        return *stored;
    Bytes word;
    // The first general set whose item has at least four bytes decides; with neither a record nor
    // an item, the defaults stand (unplugged, 48 kHz, 1 kHz tone).
    for (const char* set : kGeneralSets)
        if (db.GetItem(set, kStatusItem, "", word) && word.size() >= 4)
            return SpdifSourceFromStatus(ReadU32(word, 0));
    return {};
}

bool ParseSpdifWave(const Bytes& file, SpdifWave& out, std::string& error) {
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 4) != "RIFF" ||
        std::string(file.begin() + 8, file.begin() + 12) != "WAVE") {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    // Chunks are walked from just after the 12-byte header, and any trailing fragment too short
    // for a chunk header ends the walk.
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id(file.begin() + static_cast<std::ptrdiff_t>(at),
                             file.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::uint32_t size = ReadU32(file, at + 4);
        const std::size_t body = at + 8;
        // Compared against the bytes that remain, so a huge size cannot overflow body + size.
        if (size > file.size() - body) {
            error = "the \"" + id + "\" chunk runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            // Only the format tag, channel count, rate and bits per sample are read; the frame
            // size is computed from them.
            tag = U16(file, body);
            channels = U16(file, body + 2);
            rate = ReadU32(file, body + 4);
            bits = U16(file, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            if (tag != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2) {
                error = "only 8- or 16-bit PCM in one or two channels can be played";
                return false;
            }
            if (!SpdifRateCode(rate)) {
                error = "S/PDIF does not carry " + std::to_string(rate) + " Hz";
                return false;
            }
            const std::size_t frameBytes = std::size_t{channels} * bits / 8;
            // Trailing bytes short of a whole frame are dropped: 16-bit stereo frames of 4 bytes
            // in a 10-byte chunk give 2 frames.
            const std::size_t frames = size / frameBytes;
            if (frames == 0) {
                error = "the file holds no samples";
                return false;
            }
            // At 192 kHz this allows at most 5,760,000 frames.
            if (frames > std::size_t{rate} * kLongestWaveSeconds) {
                error = "the file is longer than " + std::to_string(kLongestWaveSeconds) + " s";
                return false;
            }
            out.rate = rate;
            out.stereo.resize(frames * 2);
            for (std::size_t f = 0; f < frames; ++f)
                for (std::size_t c = 0; c < 2; ++c) {
                    // For mono, min(c, 0) points both output channels at the same sample, doubling
                    // it.
                    const std::size_t at2 =
                        body + f * frameBytes + std::min<std::size_t>(c, channels - 1u) * bits / 8;
                    // 8-bit samples are unsigned and centred on 128, while 16-bit ones are signed;
                    // both are scaled to about -1..1.
                    out.stereo[f * 2 + c] =
                        bits == 8 ? (file[at2] - 128) / 128.0f
                                  : static_cast<std::int16_t>(U16(file, at2)) / 32768.0f;
                }
            // The first valid data chunk ends the parse, so chunks after it are never examined.
            return true;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return false;
}

bool ReadSpdifWave(const std::filesystem::path& file, SpdifWave& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string();
        return false;
    }
    // Thirty seconds of 192 kHz stereo 16-bit and some chunks besides.
    if (size > 24u * 1024 * 1024) {
        error = "the file is too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open leaves the stream neither good nor at end of file, and is
    // reported as unreadable.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + file.string();
        return false;
    }
    return ParseSpdifWave(bytes, out, error);
}

} // namespace vhw
