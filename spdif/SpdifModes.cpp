/*
 * Turns the driver's input status word into what the page shows, and builds the status notice's
 * lParam from a rate and a mode code. None of these functions keeps any state.
 */
#include "spdif/SpdifModes.h"

namespace spdif {
namespace {

struct RateText {
    std::uint32_t code;
    std::string_view pcm, ac3;
};
constexpr RateText kRateTexts[] = {
    {0, "44.1KHz - PCM", "44.1KHz - AC3"},
    {2, "48KHz - PCM", "48KHz - AC3"},
    {3, "32KHz - PCM", "32KHz - AC3"},
};

} // namespace

InputStatus DecodeInputStatus(std::optional<std::uint32_t> word) {
    InputStatus s;
    if (!word || !(*word & kInputLocked))
        return s;
    s.locked = true;
    // The rate code sits in bits 24 to 27. For example, the word 0x42000000 has bit 30 set
    // (locked) and code 2, which reads "48KHz - PCM"; with bit 1 set it reads "48KHz - AC3". Code
    // 1, or any other code not in the table, leaves rateText empty.
    const std::uint32_t code = *word >> 24 & 0xF;
    for (const RateText& r : kRateTexts)
        if (r.code == code)
            s.rateText = (*word & kInputNonPcm) ? r.ac3 : r.pcm;
    s.valid = !(*word & kInputInvalid);
    return s;
}

std::uint32_t RateNoticeCode(std::uint32_t hz) {
    switch (hz) {
    case 44100:
        return 0;
    case 48000:
        return 1;
    case 96000:
        return 2;
    default:
        return 255;
    }
}

std::int64_t StatusNoticeLParam(std::uint32_t hz, std::uint32_t modeCode) {
    const std::uint32_t mode = modeCode <= 3 ? modeCode : 255;
    // For 48000 Hz and mode 2: (1 * 256 + 2) * 65536 = 0x01020000. An unknown rate or a mode above
    // 3 puts 255 in its byte.
    return static_cast<std::int64_t>((std::uint64_t{RateNoticeCode(hz)} * 256 + mode) * 65536);
}

} // namespace spdif
