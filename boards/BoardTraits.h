#pragma once
// What the program does differently on a board, named for what it means. Computed once, from the
// board's identity after the settings file's [ID] override, by ComputeBoardTraits; pages and
// engines read the traits and never compare board ids themselves.
#include "boards/BoardMatch.h"

#include <cstdint>

namespace boards {

struct BoardIdentity {
    BoardKey board;
    std::uint16_t codecModel = 0;
};

// Whose edition of the window the board's maker ships: its title, icon and logo.
enum class Edition { Corvane, Nerid, Pelor, Tavimax, Orvo };

struct BoardTraits {
    Edition edition = Edition::Corvane;
    bool hdAudioTavimaxLogo = false; // the HD-audio look carries the Tavimax logo

    bool opensOnSpeakerPage = false;   // without a start argument naming a page
    bool trayIconOffByDefault = false; // until the user turns it on
    // Six speaker channels whatever the driver reports (codec 16 and the boards named); the
    // speaker page is always in use.
    bool fixedSixChannel = false;
    bool blackOrangeJacksSwapped = false;    // the pins report black for orange and back
    bool playbackDevicesNamedOutput = false; // "output" where others say "front" and "rear"
    bool notConnectedShowsNoSignal = false;  // an empty jack shows the no-signal picture

    bool jackSensePageLeftOut = false;
    bool uajPageLeftOut = false;
    bool micEffectPageLeftOut = false;

    // Named by the later construction branches: the HD-audio jacks and the universal-jack layout.
    bool wizardOptionBoard = false;  // WizardOptionBoard: the speaker page offers the wizard
    bool threeJackBackPanel = false; // a three-jack back panel whatever the jack count
    bool frontPanelFitted = false;   // a front panel whatever the pins report
    bool tavimaxBracketLayout = false;

    // The S/PDIF page.
    bool spdifLumoCaptions = false; // "kHz" rate captions, its own "digital only" caption, and
                                    // no rate choice while the output is off
    bool spdifRatesOnly = false;    // with the newer driver the page keeps only its rate buttons
    bool spdif441Hidden = false;    // the HD codec's 44.1 kHz is never offered
    bool spdifMuteAnalogSwitch = false; // the page offers "Mute Analog Output"
    bool tamsoNotebook = false; // the S/PDIF "no output" choice is kept across the 8-channel mode

    friend bool operator==(const BoardTraits&, const BoardTraits&) = default;
};

BoardTraits ComputeBoardTraits(const BoardIdentity& identity);

} // namespace boards
