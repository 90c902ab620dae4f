/*
 * Maps a jack position's function record to the caption the page shows for it, and packs a
 * position and function code into the byte the jack broadcast carries.
 */
#include "speakers/JackPositions.h"

namespace speakers {

std::optional<JackCaption> CaptionOfRecord(std::uint32_t position,
                                           const driver::PinFunctionRecord& record,
                                           std::optional<bool> outputSwitch) {
    // Existence is checked before the mark, so a missing record gives no caption even if it is
    // marked.
    if (record.exists == 0)
        return std::nullopt;
    if (record.marked == 1)
        return JackCaption::NotConnected;
    // An output switch that is on overrides the function code, but only at positions 6 and 4. A
    // switch that is off or unknown leaves the choice to the function code.
    if (outputSwitch && *outputSwitch) {
        if (position == 6)
            return JackCaption::RearOut;
        if (position == 4)
            return JackCaption::CenterLfeOut;
    }
    switch (record.function) {
    case kFunctionSpeaker:
        // The rear outputs say which speakers they carry.
        if (position == 1)
            return JackCaption::RearOut;
        if (position == 2)
            return JackCaption::CenterLfeOut;
        if (position == 3)
            return JackCaption::SideOut;
        return JackCaption::Speaker;
    case kFunctionHeadphone:
        return JackCaption::Headphone;
    case kFunctionLineIn:
        return JackCaption::LineIn;
    case kFunctionMicrophone:
        return JackCaption::MicIn;
    case kFunctionNotConnected:
        return JackCaption::NotConnected;
    default:
        return std::nullopt;
    }
}

std::uint8_t PackedJackByte(std::uint32_t position, std::uint32_t function) {
    // Codes not matched below keep 0xA, including kFunctionNotConnected.
    std::uint8_t kind = 0xA;
    switch (function) {
    case kFunctionHeadphone:
    case kFunctionSpeaker:
        kind = 2;
        break;
    case kFunctionLineIn:
        kind = 0;
        break;
    case kFunctionMicrophone:
        kind = 1;
        break;
    default:
        break;
    }
    // Only the low four bits of the position are kept. For example, position 3 with a microphone
    // function gives 0x13.
    return static_cast<std::uint8_t>((kind << 4) | (position & 0x0F));
}

} // namespace speakers
