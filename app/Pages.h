#pragma once
// The pages of the main window: their numbers, menu names, panels and flags.
#include <array>
#include <cstdint>
#include <string_view>

namespace app {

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

struct PageRow {
    Page page;
    std::string_view menuName; // MenuPanel_<menuName>_epLabel / _epBMPRadioButton
    std::string_view panel;    // content panel object name; empty for the wizard
    bool initiallyShown;
};

inline constexpr std::array<PageRow, kPageCount> kPages{{
    {Page::SoundEffect, "SoundEffect", "SoundEffectPanel", true},
    {Page::SpeakerConfig, "SpeakConfig", "SpeakerConfigPanel", false},
    {Page::Hrtf, "HRTF", "HRTFPanel", true},
    {Page::General, "General", "GeneralPanel", true},
    {Page::Power, "PowerMngt", "PwrMngtPanel", false},
    {Page::Spdif, "SPDIF", "SPDIFPanel", false},
    {Page::Uaj, "UAJ", "UAJPanel", false},
    {Page::JackSense, "JackSense", "JackSensePanel", false},
    {Page::MicEffect, "MicEffect", "MicEffectPanel", false},
    {Page::AudioWizard, "AudioWizard", "", false},
    {Page::PcmVolume, "PCMVolume", "PCMVolumePanel", false},
    {Page::LightBand, "LightBand", "TAVILightBandPanel", false},
    {Page::Advance, "AzAdvance", "AzAdvancePanel", false},
    {Page::FrontSpeaker, "AzFrontSpk", "AzFrontSpkPanel", false},
}};

inline constexpr const PageRow& RowOf(Page p) { return kPages[static_cast<std::size_t>(p) - 1]; }

// Which pages have a menu entry. Values are 32-bit: some are written by 16-bit driver reads.
struct PageFlags {
    std::array<std::uint32_t, kPageCount> shown{};

    PageFlags() {
        for (const auto& row : kPages)
            shown[static_cast<std::size_t>(row.page) - 1] = row.initiallyShown ? 1 : 0;
    }
    std::uint32_t& operator[](Page p) { return shown[static_cast<std::size_t>(p) - 1]; }
    std::uint32_t operator[](Page p) const { return shown[static_cast<std::size_t>(p) - 1]; }
};

} // namespace app
