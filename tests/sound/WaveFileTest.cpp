// Wave files as CWaveFile reads them: formats, data, and malformed files that must be refused
// or clamped without reading outside the file.
#include "sound/WaveFile.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "tests/support/RiffBytes.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace testing_support;
using platform::DWORD;
using sound::CWaveFile;
using sound::kCallFailed;

// Each test gets its own temporary machine, and test.wav is rewritten in its system folder for
// every case.
class WaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    // Written to the system folder, opened by its bare name.
    void Write(const ByteVector& bytes) {
        ASSERT_TRUE(platform::WriteWholeFile(platform::GetSystemDirectory() + "\\test.wav",
                                             bytes.data(), bytes.size()));
    }
    TempMachine machine_{MinimalAc97Profile()};
};

// The bytes run i*13+1 modulo 256, so the first byte is 1 rather than 0 and the pattern only
// repeats every 256 bytes; a read that returns zeros or shifted data does not match.
ByteVector Tone(std::size_t bytes) {
    ByteVector b(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        b[i] = static_cast<std::uint8_t>(i * 13 + 1);
    return b;
}

ByteVector Concat(ByteVector a, const ByteVector& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(WaveFileTest, MalformedFilesAreRefusedOrClamped) {
    const ByteVector fmt = Chunk("fmt ", PcmFormat(1, 22050, 16));
    const ByteVector data = Chunk("data", Tone(100));
    // The extensible header declares 22 extra bytes; in this test none of them follow in the fmt
    // chunk, so a reader that trusts cbSize would run past the chunk.
    ByteVector extensible = PcmFormat(2, 48000, 16, 0xFFFE);
    PutU16(extensible, 22);
    // Most cases are built from these pieces, so the only difference from the valid file is the
    // one fault each case names.
    const ByteVector valid = Riff("WAVE", {fmt, data});

    const struct {
        const char* what;
        ByteVector file;
        bool opens;
        DWORD size;
    } cases[] = {
        {"plain PCM", valid, true, 100},
        {"first chunk not RIFF", Chunk("RIFX", Concat({'W', 'A', 'V', 'E'}, Concat(fmt, data))),
         false, 0},
        {"form not WAVE", Riff("AVI ", {fmt, data}), false, 0},
        {"fmt shorter than 16 bytes", Riff("WAVE", {Chunk("fmt ", Tone(14)), data}), false, 0},
        {"file ends inside fmt", ByteVector(valid.begin(), valid.begin() + 28), false, 0},
        {"extra bytes beyond the fmt chunk", Riff("WAVE", {Chunk("fmt ", extensible), data}), false,
         0},
        {"no data chunk", Riff("WAVE", {fmt}), false, 0},
        {"data larger than the file", Riff("WAVE", {fmt, Chunk("data", Tone(100), 5000)}), true,
         100},
        {"data size near 4 GB", Riff("WAVE", {fmt, Chunk("data", Tone(10), 0xFFFFFFFELL)}), true,
         10},
        {"RIFF larger than the file", Riff("WAVE", {fmt, data}, 0x7FFFFFF0LL), true, 100},
        {"chunk before fmt claims 4 GB",
         Riff("WAVE", {Chunk("LIST", Tone(4), 0xFFFFFFF8LL), fmt, data}), false, 0},
        {"odd chunk before fmt", Riff("WAVE", {Chunk("junk", Tone(3)), fmt, data}), true, 100},
        {"empty file", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.file);
        CWaveFile wave;
        EXPECT_EQ(wave.OpenForRead("test.wav"), c.opens ? 0 : kCallFailed);
        EXPECT_EQ(wave.DataSize(), c.size);
        if (!c.opens)
            continue;
        // The buffer is 50 bytes larger than the data and filled with 0xEE, so any write past the
        // data changes out[c.size].
        ByteVector out(c.size + 50, 0xEE);
        DWORD read = 0;
        ASSERT_EQ(wave.ReadData(out.data(), static_cast<DWORD>(out.size()), &read), 0);
        EXPECT_EQ(read, c.size);
        EXPECT_EQ(out[c.size], 0xEE) << "nothing written past the data";
    }
}

// For tag 1 the extra-size field is ignored and reported as 0; other tags keep cbSize and their
// extra bytes, and a 16-byte non-PCM chunk gets cbSize 0.
TEST_F(WaveFileTest, FormatsKeepTheirExtraBytesExceptPcm) {
    ByteVector extensible = PcmFormat(2, 48000, 16, 0xFFFE);
    PutU16(extensible, 22);
    const ByteVector tail = Tone(22);
    extensible.insert(extensible.end(), tail.begin(), tail.end());
    const struct {
        const char* what;
        ByteVector fmt;
        std::uint16_t tag, extra;
    } cases[] = {
        {"PCM with a stray extra-size field", Concat(PcmFormat(1, 8000, 8), {5, 0}), 1, 0},
        {"extensible", extensible, 0xFFFE, 22},
        {"non-PCM 16-byte chunk", PcmFormat(1, 8000, 32, 3), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Riff("WAVE", {Chunk("fmt ", c.fmt), Chunk("data", Tone(8))}));
        CWaveFile wave;
        ASSERT_EQ(wave.OpenForRead("test.wav"), 0);
        ASSERT_NE(wave.Format(), nullptr);
        EXPECT_EQ(wave.Format()->wFormatTag, c.tag);
        EXPECT_EQ(wave.Format()->cbSize, c.extra);
        if (c.extra) {
            // Offset 18 is where the extra bytes start, after the standard header.
            EXPECT_EQ(0, std::memcmp(reinterpret_cast<const std::uint8_t*>(wave.Format()) + 18,
                                     tail.data(), c.extra));
        }
    }
}

TEST_F(WaveFileTest, ReadsAcrossBufferRefillsAndRewinds) {
    // 30001 bytes need several buffer refills, and the odd length leaves a final partial read.
    const ByteVector data = Tone(30001); // several I/O buffers, odd length
    Write(PcmWave(1, 8000, 8, data));
    CWaveFile wave;
    // The file is written as test.wav and opened as TEST.WAV, so this also relies on the name
    // being looked up without regard to case.
    ASSERT_EQ(wave.OpenForRead("TEST.WAV"), 0);
    ByteVector got;
    // The steps add up to 1 + 8191 + 9000 = 17192 bytes; the last request for 30000 returns only
    // the remaining 12809.
    for (DWORD step : {1u, 8191u, 9000u, 30000u}) {
        ByteVector part(step);
        DWORD read = 0;
        ASSERT_EQ(wave.ReadData(part.data(), step, &read), 0);
        got.insert(got.end(), part.begin(), part.begin() + read);
    }
    EXPECT_EQ(got, data);
    // SeekToData rewinds to the start of the data chunk, so the next read returns the first bytes
    // again.
    ASSERT_EQ(wave.SeekToData(), 0);
    ByteVector first(4);
    DWORD read = 0;
    ASSERT_EQ(wave.ReadData(first.data(), 4, &read), 0);
    EXPECT_EQ(first, ByteVector(data.begin(), data.begin() + 4));
}

TEST_F(WaveFileTest, MissingNamesAndClosedFilesFail) {
    CWaveFile wave;
    EXPECT_EQ(wave.OpenForRead(nullptr), platform::E_INVALIDARG);
    EXPECT_EQ(wave.OpenForRead("no-such-sound"), kCallFailed);
    // Both opens failed, so the object is still unopened and seeking or reading reports that it is
    // not initialised.
    EXPECT_EQ(wave.SeekToData(), platform::CO_E_NOTINITIALIZED);
    std::uint8_t b[4];
    DWORD read = 0;
    EXPECT_EQ(wave.ReadData(b, 4, &read), platform::CO_E_NOTINITIALIZED);
}

} // namespace
