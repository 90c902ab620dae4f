/*
 * Maps a board key and codec model to BoardTraits by testing the board against private tables in
 * this file. Most traits are a plain membership test. A few also require a given codec model, and
 * two copy a value from the first matching row. The edition comes from a first-match table keyed
 * on whole vendors. Jack-sense differences are delegated to ComputeJackSenseTraits. Adding a board
 * usually means adding a row to one table.
 */
#include "boards/BoardTraits.h"

#include "boards/BoardVendors.h"

namespace boards {
namespace {

struct EditionRow {
    BoardMatch match;
    Edition edition;
};

// One whole vendor per row. A vendor with no row gets Corvane through EditionOf.
constexpr EditionRow kEditions[] = {
    {Vendor(kNeridVendor), Edition::Nerid},
    {Vendor(kPelorVendor), Edition::Pelor},
    {Vendor(kTavimaxVendor), Edition::Tavimax},
    {Vendor(kOrvoVendor), Edition::Orvo},
};

// The Tavimax boards that keep the ordinary logo on the HD-audio look.
constexpr IdRange kTavimaxOrdinaryLogo[] = {
    {0xA0F2, 0xA0F2}, {0xA0E2, 0xA0E2}, {0xFA00, 0xFA01}, {0xA910, 0xA910},
    {0xAF02, 0xAF02}, {0xAF12, 0xAF12}, {0xA682, 0xA682},
};
// Takes every Tavimax board except the listed ids. For example, Tavimax 0xFA01 is named, so `named
// != except` is false; Tavimax 0xA0F3 is not named, so it matches. Boards of other vendors never
// match.
constexpr BoardMatch kHdAudioTavimaxLogoBoards[] = {
    BoardExcept(kTavimaxVendor, kTavimaxOrdinaryLogo)};

// The wizard list below is this list without 0x81A9, which has its own S/PDIF caption and
// headphone rows instead.
constexpr BoardMatch kLumoNotebooks[] = {
    Board(kLumoVendor, 0x81A0),
    Board(kLumoVendor, 0x81A9),
    Board(kLumoVendor, 0x81CC),
    Board(kLumoVendor, 0x81DF),
};
// The Lumo notebooks that come with the audio wizard.
constexpr BoardMatch kLumoWizardNotebooks[] = {
    Board(kLumoVendor, 0x81A0),
    Board(kLumoVendor, 0x81CC),
    Board(kLumoVendor, 0x81DF),
};

constexpr BoardMatch kFixedSixChannelBoards[] = {Board(0x1A53, 0x0729)};
// The same single board also appears in kOutputNamedDeviceBoards; the two traits are kept as
// separate tables.
constexpr BoardMatch kBlackOrangeSwappedBoards[] = {Board(0x1A3A, 0xE011)};
constexpr BoardMatch kOutputNamedDeviceBoards[] = {Board(0x1A3A, 0xE011)};
constexpr BoardMatch kNoSignalPictureBoards[] = {Vendor(kTavimaxVendor)};

// Two separate boards under different vendors.
constexpr BoardMatch kNoJackSensePageBoards[] = {Board(0x1A4A, 0x3142), Board(0x1A57, 0x0589)};
// Only with codec model 13.
constexpr BoardMatch kNoUajPageBoards[] = {Vendor(kTavimaxVendor)};

constexpr BoardMatch kThreeJackBackPanelBoards[] = {Board(0x1A55, 0x8202), Board(0x1A3A, 0x8202)};
constexpr BoardMatch kFrontPanelFittedBoards[] = {Board(0x1A4C, 0xC700), Board(0x1A55, 0x8202),
                                                  Board(0x1A3A, 0x8202)};
// Only with the universal-jack codec (model 14).
constexpr BoardMatch kTavimaxBracketBoards[] = {Vendor(kTavimaxVendor)};
// The last range covers two ids, so these rows name five ids.
constexpr IdRange kNoUajAutoBoxIds[] = {
    {0x100A, 0x100A}, {0x2005, 0x2005}, {0x300D, 0x300D}, {0x4006, 0x4007}};
// With a non-empty list, the row's `ids` range is ignored.
constexpr BoardMatch kNoUajAutoBoxBoards[] = {Board(0x1A5A, kNoUajAutoBoxIds)};

// The S/PDIF page.
constexpr BoardMatch kSpdifLumoCaptionBoards[] = {Board(kLumoVendor, 0x81A9)};
constexpr BoardMatch kSpdifRatesOnlyBoards[] = {
    Board(kLumoVendor, 0x81A0),
    Board(kLumoVendor, 0x81CC),
    Board(kLumoVendor, 0x81DF),
};
constexpr BoardMatch kSpdif441HiddenBoards[] = {
    Board(kOrvoVendor, 0x814E),
    Board(kOrvoVendor, 0x8181),
    Board(kOrvoVendor, 0x818C),
    Board(kOrvoVendor, 0x8196),
};
constexpr BoardMatch kSpdifMuteAnalogBoards[] = {Board(0x1A3B, 0x0F59)};

// --- The speaker configuration page ----------------------------------------------------------

constexpr BoardMatch kNeridBackPanelBoards[] = {
    Board(kNeridVendor, 0x0080), Board(kNeridVendor, 0x4471), Board(kNeridVendor, 0x4472)};
// These two boards are a subset of the back-panel boards above.
constexpr BoardMatch kNeridEightChannelBoards[] = {Board(kNeridVendor, 0x4471),
                                                   Board(kNeridVendor, 0x4472)};
// Twelve ranges naming nineteen Pelor ids in all.
constexpr IdRange kPelorFiveJackIds[] = {
    {0x1026, 0x1026}, {0x1028, 0x102A}, {0x1032, 0x1032}, {0x1036, 0x1038},
    {0x1406, 0x1406}, {0x140E, 0x140E}, {0x1410, 0x1410}, {0x1413, 0x1416},
    {0x1C03, 0x1C03}, {0x1C06, 0x1C06}, {0x1C08, 0x1C08}, {0x1C0B, 0x1C0B},
};
constexpr BoardMatch kPelorFiveJackBoards[] = {Board(kPelorVendor, kPelorFiveJackIds)};
constexpr BoardMatch kForcedSixChannelModeBoards[] = {Board(0x1A38, 0x203D)};
constexpr BoardMatch kHeadphoneAsStereoBoards[] = {Board(kLumoVendor, 0x81A9)};
// The whole 0x1A37 vendor, plus one board of vendor 0x1A39.
constexpr BoardMatch kTamsoNotebooks[] = {Vendor(0x1A37), Board(0x1A39, 0x2017)};

// --- The HD connector groups: single boards of the OEM tables, our own rows ----------------

constexpr BoardMatch kFrontJackFunctionBoards[] = {Board(0x1A61, 0x0010)};
constexpr BoardMatch kFrontStereoMicBoards[] = {Board(0x1A61, 0x0020)};
// Both ids 0x0030 and 0x0031.
constexpr BoardMatch kRearMicNeverRetaskedBoards[] = {Board(0x1A61, 0x0030, 0x0031)};
constexpr BoardMatch kMicInputForSixChannelBoards[] = {Board(0x1A61, 0x0040, 0x0041)};
constexpr BoardMatch kRetaskWritesRecordBoards[] = {Board(kOrvoVendor, 0x8170)};
// These ids are also in kTavimaxOrdinaryLogo, but the two lists differ, so each is kept on its
// own.
constexpr IdRange kTavimaxCaptionsKept[] = {{0xA0E2, 0xA0E2}, {0xA0F2, 0xA0F2}, {0xFA00, 0xFA01}};
constexpr BoardMatch kCaptionsFollowModeBoards[] = {
    BoardExcept(kTavimaxVendor, kTavimaxCaptionsKept), Board(0x1A61, 0x0070)};
constexpr BoardMatch kRearSideSwappedBoards[] = {Vendor(0x1A62)};
constexpr BoardMatch kFrontLineInCaptionBoards[] = {Board(kTavimaxVendor, 0xA120)};

struct PinWordRow {
    BoardMatch match;
    std::uint32_t word;
};
// The pin complex behind item 39 answers nothing useful on this model.
constexpr PinWordRow kFixedFrontHeadphoneWords[] = {{Board(0x1A61, 0x0050), 0x02214150}};

// First match wins. With no match, fixedRearLayout stays None.
struct FixedRearLayoutRow {
    BoardMatch match;
    FixedRearLayout layout;
};
// This first board is also the one in kForcedSixChannelModeBoards.
constexpr FixedRearLayoutRow kFixedRearLayouts[] = {
    {Board(0x1A38, 0x203D), FixedRearLayout::ByRearJackCount},
    {Board(0x1A61, 0x0060), FixedRearLayout::ByRearJackCount},
    {Board(0x1A61, 0x0061, 0x0062), FixedRearLayout::AlwaysThreeJacks},
};

constexpr BoardMatch kKxFrontHeadphoneOnlyBoards[] = {Board(0x1A34, 0x2A2D)};

// The template argument is explicit because a span element type cannot be deduced from a plain
// array.
Edition EditionOf(const BoardKey& board) {
    const EditionRow* row = FirstMatch<EditionRow>(kEditions, board);
    return row ? row->edition : Edition::Corvane;
}

} // namespace

BoardTraits ComputeBoardTraits(const BoardIdentity& identity) {
    const BoardKey& board = identity.board;
    const std::uint16_t model = identity.codecModel;
    BoardTraits t;
    t.edition = EditionOf(board);
    t.hdAudioTavimaxLogo = AnyMatch(kHdAudioTavimaxLogoBoards, board);
    t.opensOnSpeakerPage = AnyMatch(kLumoNotebooks, board);
    // Needs both codec model 16 and a Lumo notebook.
    t.trayIconOffByDefault = model == 16 && AnyMatch(kLumoNotebooks, board);
    // Either condition is enough: model 16 on any board, or a listed board with any codec.
    t.fixedSixChannel = model == 16 || AnyMatch(kFixedSixChannelBoards, board);
    t.blackOrangeJacksSwapped = AnyMatch(kBlackOrangeSwappedBoards, board);
    t.playbackDevicesNamedOutput = AnyMatch(kOutputNamedDeviceBoards, board);
    t.notConnectedShowsNoSignal = AnyMatch(kNoSignalPictureBoards, board);
    t.jackSensePageLeftOut = AnyMatch(kNoJackSensePageBoards, board);
    // Tavimax boards lose the universal-jack page only with codec model 13.
    t.uajPageLeftOut = model == 13 && AnyMatch(kNoUajPageBoards, board);
    t.micEffectPageLeftOut = AnyMatch(kLumoWizardNotebooks, board);
    t.wizardOptionBoard = AnyMatch(kLumoWizardNotebooks, board);
    t.threeJackBackPanel = AnyMatch(kThreeJackBackPanelBoards, board);
    t.frontPanelFitted = AnyMatch(kFrontPanelFittedBoards, board);
    // These two traits hold only with the universal-jack codec, model 14.
    t.tavimaxBracketLayout = model == 14 && AnyMatch(kTavimaxBracketBoards, board);
    t.uajAutoBoxHidden = model == 14 && AnyMatch(kNoUajAutoBoxBoards, board);
    t.spdifLumoCaptions = AnyMatch(kSpdifLumoCaptionBoards, board);
    t.spdifRatesOnly = AnyMatch(kSpdifRatesOnlyBoards, board);
    t.spdif441Hidden = AnyMatch(kSpdif441HiddenBoards, board);
    t.spdifMuteAnalogSwitch = AnyMatch(kSpdifMuteAnalogBoards, board);

    t.neridBackPanel = AnyMatch(kNeridBackPanelBoards, board);
    t.neridEightChannel = AnyMatch(kNeridEightChannelBoards, board);
    t.pelorFiveJack = AnyMatch(kPelorFiveJackBoards, board);
    t.forcedSixChannelMode = AnyMatch(kForcedSixChannelModeBoards, board);
    t.headphoneShownAsStereo = AnyMatch(kHeadphoneAsStereoBoards, board);
    t.tamsoNotebook = AnyMatch(kTamsoNotebooks, board);
    // The front hole uses the three wizard notebooks, while the toggles below use all four
    // notebooks.
    t.lumoFrontHole = AnyMatch(kLumoWizardNotebooks, board);
    t.lumoFrontToggles = AnyMatch(kLumoNotebooks, board);

    t.frontJackFunctionFeature = AnyMatch(kFrontJackFunctionBoards, board);
    t.frontStereoMicJack = AnyMatch(kFrontStereoMicBoards, board);
    t.rearMicNeverRetasked = AnyMatch(kRearMicNeverRetaskedBoards, board);
    t.micStaysInputForSixChannels = AnyMatch(kMicInputForSixChannelBoards, board);
    t.retaskWritesFunctionRecord = AnyMatch(kRetaskWritesRecordBoards, board);
    t.captionsFollowMode = AnyMatch(kCaptionsFollowModeBoards, board);
    t.rearSideCaptionsSwapped = AnyMatch(kRearSideSwappedBoards, board);
    t.frontLineInCaption = AnyMatch(kFrontLineInCaptionBoards, board);
    // With no row, the word stays 0, which means the pin is read.
    if (const PinWordRow* row = FirstMatch<PinWordRow>(kFixedFrontHeadphoneWords, board))
        t.fixedFrontHeadphoneWord = row->word;
    if (const FixedRearLayoutRow* row = FirstMatch<FixedRearLayoutRow>(kFixedRearLayouts, board))
        t.fixedRearLayout = row->layout;
    t.kxFrontHeadphoneOnly = AnyMatch(kKxFrontHeadphoneOnlyBoards, board);
    // Jack-sense differences come from their own function, keyed on the same board and model.
    t.jackSense = ComputeJackSenseTraits(board, model);
    return t;
}

} // namespace boards
