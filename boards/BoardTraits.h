#pragma once
// What the program does differently on a board, named for what it means. Computed once, from the
// board's identity after the settings file's [ID] override, by ComputeBoardTraits; pages and
// engines read the traits and never compare board ids themselves.
#include "boards/BoardMatch.h"
#include "boards/JackSenseTraits.h"

#include <cstdint>

namespace boards {

struct BoardIdentity {
    BoardKey board;
    std::uint16_t codecModel = 0;
};

// Whose edition of the window the board's maker ships: its title, icon and logo.
enum class Edition { Corvane, Nerid, Pelor, Tavimax, Orvo };

// The board models whose HD connector groups are drawn from fixed layouts by rear jack count.
enum class FixedRearLayout { None, ByRearJackCount, AlwaysThreeJacks };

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
    bool uajAutoBoxHidden = false; // the universal-jack codec's "UAJ AUTO" box is not offered
    JackSenseTraits jackSense{};   // the jack-sense pages' board differences

    // The S/PDIF page.
    bool spdifLumoCaptions = false; // "kHz" rate captions, its own "digital only" caption, and
                                    // no rate choice while the output is off
    bool spdifRatesOnly = false;    // with the newer driver the page keeps only its rate buttons
    bool spdif441Hidden = false;    // the HD codec's 44.1 kHz is never offered
    bool spdifMuteAnalogSwitch = false; // the page offers "Mute Analog Output"
    // The speaker configuration page's board variants.
    bool neridBackPanel = false;         // a selectable back-panel type and its own mode setter
    bool neridEightChannel = false;      // of those, the boards built for eight channels
    bool pelorFiveJack = false;          // the five-jack group and its own mode setter
    bool forcedSixChannelMode = false;   // six channels is the only mode
    bool headphoneShownAsStereo = false; // no headphone mode; a headphone answer reads as stereo
    bool tamsoNotebook = false;          // the S/PDIF "no output" choice outlives eight channels
    bool lumoFrontHole = false;          // the front jack is headphone, speaker or line in
    bool lumoFrontToggles = false;       // buttons switch the front jacks between in and out

    // The HD connector groups: what single boards do differently.
    bool frontJackFunctionFeature = false; // the front combos write the jacks' function records
    bool frontStereoMicJack = false;       // a front stereo-microphone jack beside line in
    bool rearMicNeverRetasked = false;
    bool micStaysInputForSixChannels = false;
    bool retaskWritesFunctionRecord = false; // retasking writes the function record first
    bool captionsFollowMode = false;         // unused rear captions are disabled by the mode
    bool rearSideCaptionsSwapped = false;    // the rear and side captions sit in each other's place
    bool frontLineInCaption = false;         // the front jack of position 7 is labelled line in
    std::uint32_t fixedFrontHeadphoneWord = 0; // the pin word of item 39 when not read (0: read)
    FixedRearLayout fixedRearLayout = FixedRearLayout::None;
    // The KX HD edition on the board with the headphone jack alone in front, in the microphone's
    // place, and its own S/PDIF-out picture.
    bool kxFrontHeadphoneOnly = false;

    friend bool operator==(const BoardTraits&, const BoardTraits&) = default;
};

BoardTraits ComputeBoardTraits(const BoardIdentity& identity);

} // namespace boards
