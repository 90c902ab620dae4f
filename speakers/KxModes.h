#pragma once
// The KX AC'97 edition's four speaker modes: what each writes (the DirectSound code, general
// items 1 and 8) and how the page shows it (the line-out jack's picture and caption, which shared
// jacks become outputs, the cable notice), and the shared jacks' captions and pictures.
#include "speakers/SpeakerModes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace speakers {

struct KxMode {
    const char* key;     // the list's caption, section SpkCfg
    const char* caption; // its English text
    std::uint32_t tag;   // the list item's tag (as the other editions' lists)
    std::uint32_t code;  // the DirectSound speaker configuration
    std::int32_t channelMask, geometry;
    const char* lineOutPicture;
    const char* lineOutKey; // section SpkCfg
    const char* lineOutCaption;
    bool lineInOutput, micInOutput;
    bool cableNotice; // more than two speakers: unplug the cables first
};

inline constexpr std::array<KxMode, 4> kKxModes{{
    {"Headphone", "Headphone", kTagHeadphone, kModeHeadphone, 3, kHeadphoneGeometry,
     "KX_BLACK_JACK", "Headphone", "Headphone", false, false, false},
    {"2spk", "2 / 2.1 speaker mode", kTagTwo, kStereoWide, 3, kSpeakerGeometry, "KX_GREEN_JACK",
     "SpkOut", "Line Out", false, false, false},
    {"4spk", "4 / 4.1 speaker mode", kTagFour, kModeQuad, 51, kSpeakerGeometry, "KX_GREEN_JACK",
     "Front", "Front Speaker Out", true, false, true},
    {"6spk", "6 / 5.1 speaker mode", kTagSix, kModeFivePointOne, 63, kSpeakerGeometry,
     "KX_GREEN_JACK", "Front", "Front Speaker Out", true, true, true},
}};

// The mode a DirectSound answer stands for (by its low byte); nothing for another answer.
constexpr std::optional<std::size_t> KxModeOfCode(std::uint32_t code) {
    for (std::size_t i = 0; i < kKxModes.size(); ++i)
        if ((kKxModes[i].code & 0xFF) == (code & 0xFF))
            return i;
    return std::nullopt;
}

// Without a DirectSound answer the driver's channel mask and geometry tell the mode.
constexpr std::size_t KxModeOfChannels(std::int32_t mask, std::int32_t geometry) {
    if (mask == 63)
        return 3;
    if (mask == 51 || mask == 263)
        return 2;
    return geometry == kHeadphoneGeometry ? 0 : 1;
}

// The list item a four- or six-speaker choice falls back to when DirectSound read back another
// mode: stereo shows as two speakers, anything else as the other of the two.
constexpr std::size_t KxFallbackMode(std::size_t chosen, std::uint32_t readBack) {
    if ((readBack & 0xFF) == kModeStereo)
        return 1;
    return chosen == 2 ? 3 : 2;
}

// A shared jack: the line input (the mixer's "Rear" switch) or the microphone input ("Center").
struct KxJackLook {
    const char* outputKey;
    const char* outputCaption;
    const char* outputPicture;
    const char* inputKey;
    const char* inputCaption;
    const char* inputPicture;
};
inline constexpr KxJackLook kKxLineInJack{"Surround", "Rear Speaker Out", "KX_BLACK_JACK",
                                          "LineIn",   "Line In",          "KX_BLUE_JACK"};
inline constexpr KxJackLook kKxMicInJack{
    "CenLfe", "Center/Subwoofer Speaker Out", "KX_ORANGE_JACK", "MicIn", "Mic In", "KX_PINK_JACK"};

} // namespace speakers
