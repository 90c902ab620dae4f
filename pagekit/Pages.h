#pragma once
// The pages of the main window: their numbers and which of them exist.
#include <array>
#include <cstdint>

namespace pagekit {

enum class Page : int {
    SoundEffect = 1,
    SpeakerConfig = 2,
    Hrtf = 3,
    General = 4,
    Power = 5,
    Spdif = 6,
    Uaj = 7,
    JackSense = 8,
    MicEffect = 9,
    AudioWizard = 10,
    PcmVolume = 11,
    LightBand = 12,
    Advance = 13,
    FrontSpeaker = 14,
};
inline constexpr int kPageCount = 14;

// Which pages have a menu entry. Values are 32-bit: some are written by 16-bit driver reads.
struct PageFlags {
    std::array<std::uint32_t, kPageCount> shown{};

    // Every board starts with these three; construction decides the rest.
    PageFlags() {
        for (Page p : {Page::SoundEffect, Page::Hrtf, Page::General})
            (*this)[p] = 1;
    }
    std::uint32_t& operator[](Page p) { return shown[static_cast<std::size_t>(p) - 1]; }
    std::uint32_t operator[](Page p) const { return shown[static_cast<std::size_t>(p) - 1]; }
};

} // namespace pagekit
