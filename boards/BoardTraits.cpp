#include "boards/BoardTraits.h"

#include "boards/BoardVendors.h"

namespace boards {
namespace {

struct EditionRow {
    BoardMatch match;
    Edition edition;
};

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
constexpr BoardMatch kHdAudioTavimaxLogoBoards[] = {
    BoardExcept(kTavimaxVendor, kTavimaxOrdinaryLogo)};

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
constexpr BoardMatch kBlackOrangeSwappedBoards[] = {Board(0x1A3A, 0xE011)};
constexpr BoardMatch kOutputNamedDeviceBoards[] = {Board(0x1A3A, 0xE011)};
constexpr BoardMatch kNoSignalPictureBoards[] = {Vendor(kTavimaxVendor)};

constexpr BoardMatch kNoJackSensePageBoards[] = {Board(0x1A4A, 0x3142), Board(0x1A57, 0x0589)};
// Only with codec model 13.
constexpr BoardMatch kNoUajPageBoards[] = {Vendor(kTavimaxVendor)};

constexpr BoardMatch kThreeJackBackPanelBoards[] = {Board(0x1A55, 0x8202), Board(0x1A3A, 0x8202)};
constexpr BoardMatch kFrontPanelFittedBoards[] = {Board(0x1A4C, 0xC700), Board(0x1A55, 0x8202),
                                                  Board(0x1A3A, 0x8202)};
// Only with the universal-jack codec (model 14).
constexpr BoardMatch kTavimaxBracketBoards[] = {Vendor(kTavimaxVendor)};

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
constexpr BoardMatch kTamsoNotebooks[] = {Vendor(0x1A37), Board(0x1A39, 0x2017)};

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
    t.trayIconOffByDefault = model == 16 && AnyMatch(kLumoNotebooks, board);
    t.fixedSixChannel = model == 16 || AnyMatch(kFixedSixChannelBoards, board);
    t.blackOrangeJacksSwapped = AnyMatch(kBlackOrangeSwappedBoards, board);
    t.playbackDevicesNamedOutput = AnyMatch(kOutputNamedDeviceBoards, board);
    t.notConnectedShowsNoSignal = AnyMatch(kNoSignalPictureBoards, board);
    t.jackSensePageLeftOut = AnyMatch(kNoJackSensePageBoards, board);
    t.uajPageLeftOut = model == 13 && AnyMatch(kNoUajPageBoards, board);
    t.micEffectPageLeftOut = AnyMatch(kLumoWizardNotebooks, board);
    t.wizardOptionBoard = AnyMatch(kLumoWizardNotebooks, board);
    t.threeJackBackPanel = AnyMatch(kThreeJackBackPanelBoards, board);
    t.frontPanelFitted = AnyMatch(kFrontPanelFittedBoards, board);
    t.tavimaxBracketLayout = model == 14 && AnyMatch(kTavimaxBracketBoards, board);
    t.spdifLumoCaptions = AnyMatch(kSpdifLumoCaptionBoards, board);
    t.spdifRatesOnly = AnyMatch(kSpdifRatesOnlyBoards, board);
    t.spdif441Hidden = AnyMatch(kSpdif441HiddenBoards, board);
    t.spdifMuteAnalogSwitch = AnyMatch(kSpdifMuteAnalogBoards, board);
    t.tamsoNotebook = AnyMatch(kTamsoNotebooks, board);
    return t;
}

} // namespace boards
