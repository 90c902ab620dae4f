#pragma once
// The speaker modes and the values each one writes to the hardware: the DirectSound speaker
// configuration, the driver's general channel mask and geometry, the speaker-node items and the
// channel count.
#include <cstdint>
#include <optional>

namespace speakers {

inline constexpr std::uint32_t kStereoWide = 0x00140004; // stereo speakers, wide geometry
inline constexpr std::int32_t kHeadphoneGeometry = -1, kSpeakerGeometry = 20;

// DirectSound speaker configurations the page uses (the low byte names the layout).
inline constexpr std::uint32_t kModeHeadphone = 1, kModeQuad = 3, kModeStereo = 4,
                               kModeFivePointOne = 6, kModeSevenPointOne = 7;

// The HD mode list's item tags.
inline constexpr std::uint32_t kTagHeadphone = 3000, kTagTwo = 3001, kTagFour = 3002,
                               kTagSix = 3003, kTagEight = 3004, kTagDolbyDigital51 = 3005,
                               kTagDigitalPcm = 3006;

struct SpeakerMode {
    std::optional<int> ac97Index;             // position in the AC'97 mode list
    std::uint32_t hdTag;                      // item object of the HD-audio mode list
    std::uint32_t directSound;                // speaker configuration
    std::uint32_t channelMask;                // general item 1
    std::int32_t geometry;                    // general item 8
    std::uint32_t nodeMask;                   // speaker-node item 0
    std::optional<std::int32_t> nodeGeometry; // speaker-node item 1, when written
    std::uint32_t channels;
};

inline constexpr SpeakerMode kSpeakerModes[] = {
    {0, kTagHeadphone, 1, 3, kHeadphoneGeometry, 3, kHeadphoneGeometry, 2},
    {1, kTagTwo, kStereoWide, 3, kSpeakerGeometry, 3, kSpeakerGeometry, 2},
    {2, kTagFour, 3, 51, kSpeakerGeometry, 51, std::nullopt, 4},
    {3, kTagSix, 6, 63, kSpeakerGeometry, 63, std::nullopt, 6},
    {4, kTagEight, 7, 1599, kSpeakerGeometry, 1599, std::nullopt, 8},
    {std::nullopt, kTagDolbyDigital51, 6, 63, kSpeakerGeometry, 63, std::nullopt, 6},
    {std::nullopt, kTagDigitalPcm, kStereoWide, 3, kSpeakerGeometry, 3, kSpeakerGeometry, 2},
};

// The channel mask the closing step writes for eight channels; read back it means 8 channels.
inline constexpr std::int32_t kEightChannelClosingMask = 255;

constexpr const SpeakerMode* ModeOfTag(std::uint32_t tag) {
    for (const SpeakerMode& m : kSpeakerModes)
        if (m.hdTag == tag)
            return &m;
    return nullptr;
}

constexpr const SpeakerMode* ModeOfAc97Index(int index) {
    for (const SpeakerMode& m : kSpeakerModes)
        if (m.ac97Index == index)
            return &m;
    return nullptr;
}

// The plain mode (not a Dolby one) of a DirectSound configuration, by its low byte.
constexpr const SpeakerMode* ModeOfDirectSound(std::uint32_t config) {
    for (const SpeakerMode& m : kSpeakerModes)
        if (m.ac97Index && (m.directSound & 0xFF) == (config & 0xFF))
            return &m;
    return nullptr;
}

// The position a mode takes in the AC'97 list (headphone 0 .. 8 channels 4); -1 for none.
constexpr int Ac97IndexOfMode(std::uint32_t config) {
    const SpeakerMode* m = ModeOfDirectSound(config);
    return m ? *m->ac97Index : -1;
}

// What a channel mask read from general item 1 (with the geometry of item 8) stands for.
constexpr std::uint32_t ModeFromChannelMask(std::int32_t mask, std::int32_t geometry) {
    if (mask == kEightChannelClosingMask)
        return kModeSevenPointOne;
    if (mask == 63)
        return kModeFivePointOne;
    if (mask == 51 || mask == 263)
        return kModeQuad;
    return geometry == kHeadphoneGeometry ? kModeHeadphone : kStereoWide;
}

// The channel mask a mode's closing step writes: eight channels close with 255.
constexpr std::int32_t ClosingChannelMask(const SpeakerMode& m) {
    return m.channels == 8 ? kEightChannelClosingMask : static_cast<std::int32_t>(m.channelMask);
}

} // namespace speakers
