#pragma once
// The rows of the jack sense page: one per jack, with its controls' names, its caption, the
// thresholds that classify it and where its result is kept.
#include "jacksense/JackThresholds.h"
#include "pagekit/JackSenseResults.h"

#include <array>
#include <cstdint>
#include <span>

namespace jacksense {

enum class SenseRow : std::uint8_t {
    LineOut,
    LineIn,
    MicIn,
    Rear,
    CenLfe,
    Side,
    FrontHeadphone,
    FrontLineIn,
    FrontMicIn,
};
inline constexpr std::size_t kSenseRows = 9;

// Where a row sits: the back panel, the bracket, or the KX front panel (in the bracket's place).
enum class RowGroup : std::uint8_t { BackPanel, Bracket, Front };

struct SenseRowLayout {
    SenseRow row;
    RowGroup group;
    // Control names, without the page's "JackSensePanel_" prefix.
    const char* connectorImage; // the device found
    const char* caption;
    const char* connectDevice; // "Connected Device :"
    const char* device;        // the device's text
    const char* correction;    // the correction box
    const char* wrong;         // the wrong picture
    const char* picture;       // the jack's own picture
    const char* pictureBitmap; // its default bitmap
    // Caption, section JackSense.
    const char* captionDefault;
    const char* captionKey;
    ThresholdRow thresholds;
    pagekit::SensedJack sensed;
    pagekit::CodeField code;
    int presenceJack; // of driver::Operations::GetJackPresence; -1: none
};

std::span<const SenseRowLayout, kSenseRows> SenseRows();
const SenseRowLayout& RowLayout(SenseRow row);

} // namespace jacksense
