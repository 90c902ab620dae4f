/*
 * Builds the jack-sense traits of one board and codec model from small match tables. Every field
 * starts at the default written in JackSenseTraits and changes only when a table matches, so a
 * board in no table gets the defaults. The picture and name rows take the first matching row,
 * while the yes-or-no tables only ask whether any entry matches.
 */
#include "boards/JackSenseTraits.h"

#include "boards/BoardVendors.h"

namespace boards {
namespace {

struct BracketLookRow {
    BoardMatch match;
    std::string_view surround, cenLfe;
};

// Vendor-wide rows; a board with no row keeps the struct's CONNECTOR_BLACK and CONNECTOR_ORANGE
// pictures.
constexpr BracketLookRow kBracketLooks[] = {
    {Vendor(kTavimaxVendor), "CONNECTOR_BLUE", "CONNECTOR_ORANGE"},
    {Vendor(kNeridVendor), "CONNECTOR_GREEN", "CONNECTOR_GREEN"},
    {Vendor(kPelorVendor), "CONNECTOR_ORANGE", "CONNECTOR_ORANGE"},
    {Vendor(0x1A4A), "CONNECTOR_BLUE", "CONNECTOR_PINK"},
    {Vendor(0x1A4B), "CONNECTOR_GREEN", "CONNECTOR_PINK"},
};

struct BracketNameRow {
    BoardMatch match;
    std::string_view name;
    bool lookedUp;
};

constexpr BracketNameRow kBracketNames[] = {
    {Vendor(kTavimaxVendor), "SURROUND-KIT", true},
    {Vendor(kNeridVendor), "S-Bracket", false},
    {Vendor(0x1A4A), "K58 Bracket", false},
    {Vendor(0x1A4C), "ZR4 Panel", false},
};

// Boards of kTavimaxVendor sit in several tables, so they get manual selection, a picture row and
// a name row together.
constexpr BoardMatch kManualSelectionBoards[] = {Vendor(kTavimaxVendor)};
constexpr BoardMatch kAutoSenseOffBoards[] = {Vendor(0x1A5A)};
// Only with codec model 13.
constexpr BoardMatch kUajStatusBoards[] = {Vendor(kTavimaxVendor)};
// Only with the universal-jack codec (model 14).
constexpr BoardMatch kSideOnBracketBoards[] = {Board(kNeridVendor, 0x4471),
                                               Board(kNeridVendor, 0x4472), Vendor(kTavimaxVendor)};
constexpr BoardMatch kNvidiaSenseBoards[] = {Board(0x1A4D, 0x4473).On(0x10DE, 0x00EA)};
constexpr BoardMatch kUioResetBoards[] = {AnyVendor(0x045A).On(0x8086, 0x24D5),
                                          AnyVendor(0x048E).On(0x8086, 0x24D5)};

} // namespace

JackSenseTraits ComputeJackSenseTraits(const BoardKey& board, std::uint16_t codecModel) {
    JackSenseTraits t;
    if (const BracketLookRow* row = FirstMatch<BracketLookRow>(kBracketLooks, board)) {
        t.surroundPicture = row->surround;
        t.cenLfePicture = row->cenLfe;
    }
    if (const BracketNameRow* row = FirstMatch<BracketNameRow>(kBracketNames, board)) {
        t.bracketName = row->name;
        t.bracketNameLookedUp = row->lookedUp;
    }
    t.manualSelection = AnyMatch(kManualSelectionBoards, board);
    t.autoSenseOffByDefault = AnyMatch(kAutoSenseOffBoards, board);
    // Both tests must hold: a kTavimaxVendor board with codec model 14 gets sideJackOnBracket but
    // not readsUajState.
    t.readsUajState = codecModel == 13 && AnyMatch(kUajStatusBoards, board);
    t.sideJackOnBracket = codecModel == 14 && AnyMatch(kSideOnBracketBoards, board);
    // The wide guide goes only with the side jack on the bracket.
    t.wideGuide = t.sideJackOnBracket;
    t.nvidiaSenseCase = AnyMatch(kNvidiaSenseBoards, board);
    t.uioTypesReset = AnyMatch(kUioResetBoards, board);
    return t;
}

} // namespace boards
