// The input status word as the page reads it, and the status notice other programs receive.
#include "spdif/SpdifModes.h"

#include <gtest/gtest.h>

namespace {

using spdif::DecodeInputStatus;

TEST(SpdifInputStatus, WordsShowWhatTheirBitsSay) {
    const struct {
        std::optional<std::uint32_t> word;
        bool locked;
        const char* rate; // null: "-----"
        bool valid;
    } cases[] = {
        {0x42000000, true, "48KHz - PCM", true},
        {0x40000002, true, "44.1KHz - AC3", true},
        {0x40000000, true, "44.1KHz - PCM", true},
        {0x43000000, true, "32KHz - PCM", true},
        {0x43000002, true, "32KHz - AC3", true},
        {0xC2000000, true, "48KHz - PCM", false},
        {0x4A000000, true, nullptr, true}, // 96 kHz: the page names no such rate
        {0x41000000, true, nullptr, true}, // code 1 is no rate
        {0x4F000000, true, nullptr, true},
        {0x00000000, false, nullptr, false},
        {0x02000002, false, nullptr, false}, // rate bits without the lock bit
        {0x82000000, false, nullptr, false},
        {std::nullopt, false, nullptr, false},
        // Bits the word gives no meaning are ignored.
        {0x72FFFFFD, true, "48KHz - PCM", true},
        {0x7EFFFFFF, true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word ? std::to_string(*c.word) : "unreadable");
        const spdif::InputStatus s = DecodeInputStatus(c.word);
        EXPECT_EQ(s.locked, c.locked);
        EXPECT_EQ(s.rateText.has_value(), c.rate != nullptr);
        if (c.rate && s.rateText) {
            EXPECT_EQ(*s.rateText, c.rate);
        }
        EXPECT_EQ(s.valid, c.valid);
    }
}

TEST(SpdifStatusNotice, RateAndModeCodes) {
    const struct {
        std::uint32_t hz, mode;
        std::int64_t lParam;
    } cases[] = {
        {44100, 0, 0x00000000}, {44100, 3, 0x00030000}, {48000, 1, 0x01010000},
        {48000, 2, 0x01020000}, {96000, 3, 0x02030000}, {32000, 1, 0xFF010000},
        {0, 0, 0xFF000000},     {48000, 4, 0x01FF0000}, {12345, 99, 0xFFFF0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spdif::StatusNoticeLParam(c.hz, c.mode), c.lParam) << c.hz << " " << c.mode;
}

} // namespace
