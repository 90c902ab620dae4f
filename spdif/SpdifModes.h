#pragma once
// The S/PDIF page's output modes and rates, the input status word the driver reports, and the
// status notice other programs receive: plain data and pure functions.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace spdif {

// The process-wide output mode codes.
enum class OutputMode : std::uint32_t {
    NoOutput = 0,
    DigitalOnly = 1,
    DigitalAndAnalog = 2,
    PassThrough = 3
};
inline constexpr std::size_t kModeCount = 4;

struct ModeRow {
    OutputMode mode;
    std::string_view stem; // SPDIFPanel_[SPDIFOUT_]<stem>_epBMPRadioButton and _epLabel
    const char* key;       // section SPDIF-Out
    const char* caption;   // the English caption (the designer's)
    const char* kxHdKey;   // the KX HD-audio edition's key, or null
    const char* kxHdCaption;
};

// In the order the page shows them; the HD-audio page swaps the middle two.
inline constexpr std::array<ModeRow, kModeCount> kModes{{
    {OutputMode::NoOutput, "NoOutput", "NOOUTPUT", "No output", "DigitalOff", "Digital Ouput Off"},
    {OutputMode::DigitalAndAnalog, "OutputDigitalAndAnalog", "ANALOG", "Output digital and analog",
     nullptr, nullptr},
    {OutputMode::DigitalOnly, "OutputepDigitalOnly", "DIGITAL", "Output digital only", nullptr,
     nullptr},
    {OutputMode::PassThrough, "PassThrough", "PASSTHROUGH",
     "S/PDIF-In to S/PDIF-Out pass through mode", "KxPASSTHROUGH",
     "Digital-in to Digital-out pass through mode"},
}};

struct RateRow {
    std::uint32_t hz;
    std::string_view stem;  // SPDIFPanel_[SPDIFOUT_]<stem>_epBMPRadioButton and _epLabel
    const char* caption;    // "KHZ" becomes "kHz" on the boards that say so
    std::uint32_t offerBit; // bit of the HD driver's offered-rates item
    bool inBothGroups;      // 96 kHz exists only in the output group
};
inline constexpr std::array<RateRow, 3> kRates{{
    {44100, "44_1KHZ", "44.1KHZ", 1u << 0, true},
    {48000, "48KHZ", "48KHZ", 1u << 1, true},
    {96000, "96KHZ", "96KHZ", 1u << 2, false},
}};

// The input's status word (general item 3).
inline constexpr std::uint32_t kInputLocked = 1u << 30;
inline constexpr std::uint32_t kInputInvalid = 1u << 31;
inline constexpr std::uint32_t kInputNonPcm = 1u << 1;

struct InputStatus {
    bool locked = false;
    // "48KHz - PCM" and the like; nothing for a rate the page does not name.
    std::optional<std::string_view> rateText;
    bool valid = false;
};
// Nothing: the item could not be read. Bits the word defines no meaning for are ignored.
InputStatus DecodeInputStatus(std::optional<std::uint32_t> word);

// The status notice (WM_USER+201): wParam and lParam for the rate in Hz and the mode code.
inline constexpr std::uint64_t kStatusNoticeWParam = 0x10000;
inline constexpr std::uint64_t kClosingNoticeWParam = 0xF0000000;
std::uint32_t RateNoticeCode(std::uint32_t hz);
std::int64_t StatusNoticeLParam(std::uint32_t hz, std::uint32_t modeCode);

} // namespace spdif
