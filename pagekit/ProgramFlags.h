#pragma once
// What construction decides about the board and the window, kept for the life of the program:
// pages read these, nothing writes them after construction except the current-page flags.
#include "boards/BoardFlags.h"
#include "pagekit/Pages.h"

#include <array>
#include <cstdint>
#include <string>

namespace pagekit {

struct ProgramFlags {
    PageFlags pages;
    boards::BoardFeatureFlags board;
    // One flag per page: the page the user is on (cleared and set by the menu).
    std::array<std::uint32_t, kPageCount> currentPage{};

    bool kxLayout = false;
    bool spdifOutRequest = false, powerPageRequest = false;
    bool eaxSupported = false, reverbSupported = false;
    std::int32_t maxChannelsReported = 6;
    std::string settingsIniPath;
    bool model18Variant = false;
    bool fixedSixChannel = false;
    bool speakerConfigInUse = false; // the speaker configuration page rather than playback buttons
    bool sixChannelNotWritten = false;
    bool playbackButtonsShown = false;
    bool wizardOptionBoard = false;
    bool tavimaxBracketLayout = false;
    bool languageComboOnSoundEffectPage = false;
    std::uint32_t spdifRatesOffered = 0, spdifRate = 0;
    bool constructionComplete = false;
    std::string windowTitle; // the edition's title, also the caption of message boxes

    bool IsCurrent(Page p) const { return currentPage[static_cast<std::size_t>(p) - 1] != 0; }
    void SetCurrent(Page p) {
        currentPage.fill(0);
        currentPage[static_cast<std::size_t>(p) - 1] = 1;
    }
};

} // namespace pagekit
