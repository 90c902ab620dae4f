// The machine's S/PDIF input: the receiver's status word, the stored source, and the WAVE files
// it accepts (and the ones it refuses, by reason).
#include "vhw/SpdifSource.h"
#include "platform/MachineContext.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/RiffBytes.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// Each case sets the four source fields and expects an exact status word. An unplugged source
// gives 0 even with both flags set, and 22050 Hz also gives 0.
TEST(SpdifSource, StatusWordsOfTheReceiver) {
    const struct {
        bool plugged;
        std::uint32_t rate;
        bool invalid, nonPcm;
        std::uint32_t word;
    } cases[] = {
        {true, 44100, false, false, 0x40000000},
        {true, 48000, false, false, 0x42000000},
        {true, 32000, false, false, 0x43000000},
        {true, 88200, false, false, 0x48000000},
        {true, 96000, false, false, 0x4A000000},
        {true, 176400, false, false, 0x4C000000},
        {true, 192000, false, false, 0x4E000000},
        {true, 48000, true, false, 0xC2000000},
        {true, 44100, false, true, 0x40000002},
        {true, 22050, false, false, 0},
        {false, 48000, true, true, 0},
    };
    for (const auto& c : cases) {
        vhw::SpdifSource s;
        s.plugged = c.plugged;
        s.rate = c.rate;
        s.invalid = c.invalid;
        s.nonPcm = c.nonPcm;
        EXPECT_EQ(vhw::SpdifStatusWord(s), c.word) << c.rate;
        // Zero is skipped because an unplugged source and an unsupported rate both give 0, so it
        // cannot be read back as one source. Every nonzero word must survive decoding and
        // re-encoding unchanged.
        if (c.word) {
            EXPECT_EQ(vhw::SpdifStatusWord(vhw::SpdifSourceFromStatus(c.word)), c.word);
        }
    }
}

TEST(SpdifSource, AStoredSourceIsWhatTheDriverReportsAndARelockRestoresIt) {
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    // m is the machine made current by TempMachine, so its store and driver are the ones under
    // test.
    vhw::Machine& m = *testing_support::CurrentMachine();
    // Never given a source: the profile's word says what plays.
    EXPECT_EQ(vhw::CurrentSpdifSource(m.db()).rate, 48000u);
    EXPECT_TRUE(vhw::CurrentSpdifSource(m.db()).plugged);
    vhw::SpdifSource s;
    s.plugged = true;
    s.rate = 96000;
    s.toneHz = 440;
    // Storing a 96000 Hz source also writes driver item I.3 with the same word the status table
    // gives for 96000, 0x4A000000.
    ASSERT_TRUE(vhw::StoreSpdifSource(m.db(), s));
    EXPECT_EQ(vhw::LoadSpdifSource(m.db()), s);
    vhw::Bytes word;
    std::string error;
    ASSERT_TRUE(m.driver().ReadItem("I", 3, word, error)) << error;
    EXPECT_EQ(vhw::ReadU32(word, 0), 0x4A000000u);
    // Something else overwrote the word; a relock (general item 2) reads the source again.
    ASSERT_TRUE(m.driver().WriteItem("I", 3, vhw::Bytes(4, 0), error));
    // Relock takes only the store, so the restored word must come from the stored source rather
    // than from the zeroed item.
    vhw::RelockSpdifInput(m.db());
    ASSERT_TRUE(m.driver().ReadItem("I", 3, word, error));
    EXPECT_EQ(vhw::ReadU32(word, 0), 0x4A000000u);
}

TEST(SpdifSource, WaveFilesItPlaysAndRefuses) {
    // Eight 16-bit samples make four stereo frames. longData is 48000 frames × 4 bytes × 31, that
    // is 31 s at 48 kHz stereo, one second past the 30 s limit.
    const ByteVector fourFrames = Samples16({1000, -1000, 2000, -2000, 3000, -3000, 0, 0});
    ByteVector longData(48000 * 4 * 31, 0);
    const struct {
        const char* what;
        ByteVector file;
        const char* error; // null: accepted
    } cases[] = {
        {"stereo 16-bit", PcmWave(2, 48000, 16, fourFrames), nullptr},
        {"mono 8-bit", PcmWave(1, 44100, 8, {128, 255, 0, 128}), nullptr},
        {"empty", {}, "not a RIFF WAVE file"},
        {"not a wave", Riff("AVI ", {}), "not a RIFF WAVE file"},
        {"no format", Riff("WAVE", {Chunk("data", fourFrames)}),
         "the data chunk comes before the format chunk"},
        {"no data", Riff("WAVE", {Chunk("fmt ", PcmFormat(2, 48000, 16))}),
         "the file has no data chunk"},
        {"short format", Riff("WAVE", {Chunk("fmt ", {1, 0, 2, 0}), Chunk("data", fourFrames)}),
         "the format chunk is too short"},
        {"chunk past the end",
         Riff("WAVE", {Chunk("fmt ", PcmFormat(2, 48000, 16)), Chunk("data", fourFrames, 4000)}),
         "the \"data\" chunk runs past the end of the file"},
        {"float samples",
         Riff("WAVE", {Chunk("fmt ", PcmFormat(2, 48000, 32, 3)), Chunk("data", fourFrames)}),
         "only 8- or 16-bit PCM in one or two channels can be played"},
        {"six channels", PcmWave(6, 48000, 16, fourFrames),
         "only 8- or 16-bit PCM in one or two channels can be played"},
        {"22 kHz", PcmWave(2, 22050, 16, fourFrames), "S/PDIF does not carry 22050 Hz"},
        {"no samples", PcmWave(2, 48000, 16, {1, 2}), "the file holds no samples"},
        {"too long", PcmWave(2, 48000, 16, longData), "the file is longer than 30 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vhw::SpdifWave wave;
        std::string error;
        // A case is accepted exactly when it lists no error, and a refusal's message must match
        // the listed text in full. In "no samples", two data bytes fall short of one 4-byte stereo
        // frame.
        EXPECT_EQ(vhw::ParseSpdifWave(c.file, wave, error), c.error == nullptr) << error;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    vhw::SpdifWave mono;
    std::string error;
    // Four 8-bit mono samples become eight stereo floats, each sample on both sides. Sample 1 is
    // 255, the top of unsigned 8-bit, so stereo[2] must exceed 0.95.
    ASSERT_TRUE(vhw::ParseSpdifWave(PcmWave(1, 44100, 8, {128, 255, 0, 128}), mono, error));
    EXPECT_EQ(mono.rate, 44100u);
    ASSERT_EQ(mono.stereo.size(), 8u);
    EXPECT_EQ(mono.stereo[2], mono.stereo[3]) << "mono plays on both sides";
    EXPECT_GT(mono.stereo[2], 0.95f);
}

} // namespace
