// The board traits and the excluded boards: every row through the one matcher, at the ids on
// either side of it.
#include "boards/BoardTraits.h"
#include "boards/BoardVendors.h"
#include "boards/ExcludedBoards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using boards::BoardIdentity;
using boards::BoardTraits;
using boards::Edition;

constexpr std::uint16_t kLumo = boards::kLumoVendor;
constexpr std::uint16_t kTavimax = boards::kTavimaxVendor;

// Builds the text that failure messages print for a board: vendor and id as four upper-case hex
// digits, then the codec model in decimal. For example, vendor 0x1A3A, id 0xE011 and model 16 give
// "1A3A:E011 model 16". snprintf cuts anything longer than 31 characters instead of writing past
// the buffer.
std::string At(const BoardIdentity& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%04X model %u", b.board.subsystemVendor,
                  b.board.subsystemId, unsigned{b.codecModel});
    return text;
}

// Wraps one vendor:id pair into a BoardIdentity and runs it through the matcher. The board's third
// member is left value-initialized. The codec model defaults to 12, so EditionByMaker and
// AnUnknownBoardHasNone test every board at model 12 unless they pass a model.
BoardTraits Traits(std::uint16_t vendor, std::uint16_t id, std::uint16_t model = 12) {
    return boards::ComputeBoardTraits({{vendor, id, {}}, model});
}

// One boolean trait per table: where it holds, and the neighbours where it does not.
struct BoolCase {
    BoardIdentity board;
    // The value the checked trait must have for that board.
    bool expected;
};

// Takes the trait as a pointer to a bool member, so one helper can serve every boolean field of
// BoardTraits. Each case gets its own ComputeBoardTraits call. EXPECT_EQ does not stop the test,
// so every failing board is reported, tagged with the trait's name and At's text.
void CheckTrait(bool BoardTraits::*trait, const char* name, std::initializer_list<BoolCase> cases) {
    for (const BoolCase& c : cases)
        EXPECT_EQ(boards::ComputeBoardTraits(c.board).*trait, c.expected)
            << name << " " << At(c.board);
}

// The true rows sit at models 12 and 16, and every id's neighbours one below and one above come
// out false. The same id under the vendors on either side of kLumo also comes out false, so the
// match needs both halves of the pair.
TEST(BoardTraits, LumoNotebooksOpenOnTheSpeakerPage) {
    CheckTrait(&BoardTraits::opensOnSpeakerPage, "opensOnSpeakerPage",
               {{{{kLumo, 0x81A0, {}}, 12}, true},
                {{{kLumo, 0x81A9, {}}, 12}, true},
                {{{kLumo, 0x81CC, {}}, 12}, true},
                {{{kLumo, 0x81DF, {}}, 16}, true},
                {{{kLumo, 0x819F, {}}, 12}, false},
                {{{kLumo, 0x81A1, {}}, 12}, false},
                {{{kLumo, 0x81A8, {}}, 12}, false},
                {{{kLumo, 0x81AA, {}}, 12}, false},
                {{{kLumo, 0x81CB, {}}, 12}, false},
                {{{kLumo, 0x81CD, {}}, 12}, false},
                {{{kLumo, 0x81DE, {}}, 12}, false},
                {{{kLumo, 0x81E0, {}}, 12}, false},
                {{{0x1A32, 0x81A0, {}}, 12}, false},
                {{{0x1A34, 0x81A0, {}}, 12}, false}});
}

// Depends on the codec model as well as the board: 0x81A0 holds at 16 but not at 15 or 17, and
// 0x81A1 fails even at 16.
TEST(BoardTraits, LumoNotebooksHideTheTrayIconOnlyWithTheHdCodec) {
    CheckTrait(&BoardTraits::trayIconOffByDefault, "trayIconOffByDefault",
               {{{{kLumo, 0x81A0, {}}, 16}, true},
                {{{kLumo, 0x81A9, {}}, 16}, true},
                {{{kLumo, 0x81CC, {}}, 16}, true},
                {{{kLumo, 0x81DF, {}}, 16}, true},
                {{{kLumo, 0x81A0, {}}, 15}, false},
                {{{kLumo, 0x81A0, {}}, 17}, false},
                {{{kLumo, 0x81A1, {}}, 16}, false},
                {{{0x1A34, 0x81A9, {}}, 16}, false}});
}

TEST(BoardTraits, LumoWizardNotebooks) {
    // One list of boards serves both traits below, so wizardOptionBoard and micEffectPageLeftOut
    // must agree on every row. 0x81A9 is a kLumo board that has neither.
    const std::initializer_list<BoolCase> cases = {
        {{{kLumo, 0x81A0, {}}, 16}, true},  {{{kLumo, 0x81CC, {}}, 16}, true},
        {{{kLumo, 0x81DF, {}}, 12}, true},  {{{kLumo, 0x81A9, {}}, 16}, false},
        {{{kLumo, 0x819F, {}}, 16}, false}, {{{kLumo, 0x81E0, {}}, 16}, false},
        {{{0x1A32, 0x81A0, {}}, 16}, false}};
    CheckTrait(&BoardTraits::wizardOptionBoard, "wizardOptionBoard", cases);
    CheckTrait(&BoardTraits::micEffectPageLeftOut, "micEffectPageLeftOut", cases);
}

TEST(BoardTraits, TheE011BoardSwapsBlackAndOrangeAndNamesItsDevicesOutput) {
    // The second row fills the board's third member with a non-empty pair, and the traits still
    // hold. Matching therefore ignores that member here and looks only at vendor, id and model.
    const std::initializer_list<BoolCase> cases = {
        {{{0x1A3A, 0xE011, {}}, 16}, true},  {{{0x1A3A, 0xE011, {0x8086, 0x2668}}, 16}, true},
        {{{0x1A3A, 0xE010, {}}, 16}, false}, {{{0x1A3A, 0xE012, {}}, 16}, false},
        {{{0x1A39, 0xE011, {}}, 16}, false}, {{{0x1A3B, 0xE011, {}}, 16}, false}};
    CheckTrait(&BoardTraits::blackOrangeJacksSwapped, "blackOrangeJacksSwapped", cases);
    CheckTrait(&BoardTraits::playbackDevicesNamedOutput, "playbackDevicesNamedOutput", cases);
}

TEST(BoardTraits, FixedSixChannelOnThe0729BoardAndTheHdCodec) {
    // Holds on 0x1A53:0x0729 at models 12 and 18. It also holds at model 16 for boards that match
    // no row, such as 0x1A53:0x0728 and 0x0000:0x0000. Models 15 and 17 on those boards give
    // false, so this route depends only on the model being exactly 16.
    CheckTrait(&BoardTraits::fixedSixChannel, "fixedSixChannel",
               {{{{0x1A53, 0x0729, {}}, 12}, true},
                {{{0x1A53, 0x0729, {}}, 18}, true},
                {{{0x1A53, 0x0728, {}}, 12}, false},
                {{{0x1A53, 0x072A, {}}, 12}, false},
                {{{0x1A52, 0x0729, {}}, 12}, false},
                {{{0x1A54, 0x0729, {}}, 12}, false},
                {{{0x1A53, 0x0728, {}}, 16}, true},
                {{{0x0000, 0x0000, {}}, 16}, true},
                {{{0x0000, 0x0000, {}}, 15}, false},
                {{{0x0000, 0x0000, {}}, 17}, false}});
}

// The edition depends on the vendor alone. Each vendor is tried with four ids, including 0x0000
// and 0xFFFF, and must give the same edition every time. Vendor 0x0000, which is not listed, falls
// back to Corvane. Once set, std::hex also applies to the id in the message.
TEST(BoardTraits, EditionByMaker) {
    const struct {
        std::uint16_t vendor;
        Edition edition;
    } cases[] = {
        {0x1A30, Edition::Corvane}, {0x1A31, Edition::Nerid},   {0x1A32, Edition::Pelor},
        {0x1A33, Edition::Corvane}, {0x1A34, Edition::Corvane}, {0x1A35, Edition::Tavimax},
        {0x1A36, Edition::Orvo},    {0x1A37, Edition::Corvane}, {0x0000, Edition::Corvane},
    };
    for (const auto& c : cases)
        for (const std::uint16_t id : {std::uint16_t{0x0000}, std::uint16_t{0x0080},
                                       std::uint16_t{0xA0F2}, std::uint16_t{0xFFFF}})
            EXPECT_EQ(Traits(c.vendor, id).edition, c.edition) << std::hex << c.vendor << ":" << id;
}

// At model 16 every kTavimax id holds except the listed exceptions. They are single ids, not
// ranges: 0xFA00 and 0xFA01 are false while 0xFA02 is true, and 0xA0F2 is false between true
// 0xA0F1 and 0xA0F3. Other vendors never hold, even with an id that holds under kTavimax.
TEST(BoardTraits, TavimaxLogoOnTheHdLookSaveForTheOrdinaryLogoBoards) {
    CheckTrait(&BoardTraits::hdAudioTavimaxLogo, "hdAudioTavimaxLogo",
               {{{{kTavimax, 0x0000, {}}, 16}, true},
                {{{kTavimax, 0xA0F1, {}}, 16}, true},
                {{{kTavimax, 0xA0F2, {}}, 16}, false},
                {{{kTavimax, 0xA0F3, {}}, 16}, true},
                {{{kTavimax, 0xA0E2, {}}, 16}, false},
                {{{kTavimax, 0xA0E3, {}}, 16}, true},
                {{{kTavimax, 0xF9FF, {}}, 16}, true},
                {{{kTavimax, 0xFA00, {}}, 16}, false},
                {{{kTavimax, 0xFA01, {}}, 16}, false},
                {{{kTavimax, 0xFA02, {}}, 16}, true},
                {{{kTavimax, 0xA910, {}}, 16}, false},
                {{{kTavimax, 0xAF02, {}}, 16}, false},
                {{{kTavimax, 0xAF12, {}}, 16}, false},
                {{{kTavimax, 0xAF11, {}}, 16}, true},
                {{{kTavimax, 0xA682, {}}, 16}, false},
                {{{kTavimax, 0xA683, {}}, 16}, true},
                {{{0x1A36, 0x1234, {}}, 16}, false},
                {{{0x1A34, 0xA0F1, {}}, 16}, false}});
}

// Tied to the vendor alone: ids 0x0000 and 0xFFFF at models 13 and 9 all hold, and the same ids
// under other vendors do not.
TEST(BoardTraits, TavimaxBoardsShowNoSignalForAnEmptyJack) {
    CheckTrait(&BoardTraits::notConnectedShowsNoSignal, "notConnectedShowsNoSignal",
               {{{{kTavimax, 0x0000, {}}, 13}, true},
                {{{kTavimax, 0xFFFF, {}}, 9}, true},
                {{{0x1A34, 0x0000, {}}, 13}, false},
                {{{0x1A36, 0xFFFF, {}}, 13}, false}});
}

TEST(BoardTraits, PagesLeftOut) {
    // Two exact vendor:id pairs. Crossing one pair's id with the other pair's vendor gives false,
    // just as the neighbouring ids do.
    CheckTrait(&BoardTraits::jackSensePageLeftOut, "jackSensePageLeftOut",
               {{{{0x1A4A, 0x3142, {}}, 12}, true},
                {{{0x1A4A, 0x3141, {}}, 12}, false},
                {{{0x1A4A, 0x3143, {}}, 12}, false},
                {{{0x1A57, 0x0589, {}}, 12}, true},
                {{{0x1A57, 0x0588, {}}, 12}, false},
                {{{0x1A57, 0x058A, {}}, 12}, false},
                {{{0x1A4B, 0x3142, {}}, 12}, false},
                {{{0x1A57, 0x3142, {}}, 12}, false}});
    // kTavimax 0x2001 holds only at model 13; models 12 and 14 on the same board give false.
    CheckTrait(&BoardTraits::uajPageLeftOut, "uajPageLeftOut",
               {{{{kTavimax, 0x2001, {}}, 13}, true},
                {{{kTavimax, 0x2001, {}}, 12}, false},
                {{{kTavimax, 0x2001, {}}, 14}, false},
                {{{0x1A34, 0x2001, {}}, 13}, false},
                {{{0x1A36, 0x2001, {}}, 13}, false}});
}

TEST(BoardTraits, LayoutBoards) {
    // Checks four traits per board in one loop, so each row fixes the full combination rather than
    // one trait. For kTavimax 0x2001 the bracket layout holds at model 14 and not at 13. That is
    // the reverse of uajPageLeftOut in PagesLeftOut, where only model 13 holds.
    struct Case {
        BoardIdentity board;
        bool wizard, threeJack, front, tavimaxBracket;
    } cases[] = {
        {{{0x1A33, 0x81A0, {}}, 16}, true, false, false, false},
        {{{0x1A33, 0x81DF, {}}, 16}, true, false, false, false},
        {{{0x1A33, 0x81A9, {}}, 16}, false, false, false, false},
        {{{0x1A55, 0x8202, {}}, 16}, false, true, true, false},
        {{{0x1A3A, 0x8202, {}}, 16}, false, true, true, false},
        {{{0x1A4C, 0xC700, {}}, 16}, false, false, true, false},
        {{{kTavimax, 0x2001, {}}, 14}, false, false, false, true},
        {{{kTavimax, 0x2001, {}}, 13}, false, false, false, false},
    };
    // Each field gets its own EXPECT, so a wrong row reports every mismatched trait, not only the
    // first.
    for (const auto& c : cases) {
        const BoardTraits t = boards::ComputeBoardTraits(c.board);
        EXPECT_EQ(t.wizardOptionBoard, c.wizard) << At(c.board);
        EXPECT_EQ(t.threeJackBackPanel, c.threeJack) << At(c.board);
        EXPECT_EQ(t.frontPanelFitted, c.front) << At(c.board);
        EXPECT_EQ(t.tavimaxBracketLayout, c.tavimaxBracket) << At(c.board);
    }
}

TEST(BoardTraits, TheUniversalJackAutomaticBoxIsLeftOffOnItsBoards) {
    // The five ids hold only at model 14; 0x4007 at model 13 is false. Each id's neighbours on
    // both sides are false, and so is the same id under the previous vendor.
    CheckTrait(&BoardTraits::uajAutoBoxHidden, "uajAutoBoxHidden",
               {{{{0x1A5A, 0x100A, {}}, 14}, true},
                {{{0x1A5A, 0x2005, {}}, 14}, true},
                {{{0x1A5A, 0x300D, {}}, 14}, true},
                {{{0x1A5A, 0x4006, {}}, 14}, true},
                {{{0x1A5A, 0x4007, {}}, 14}, true},
                {{{0x1A5A, 0x4007, {}}, 13}, false},
                {{{0x1A5A, 0x1009, {}}, 14}, false},
                {{{0x1A5A, 0x100B, {}}, 14}, false},
                {{{0x1A5A, 0x2004, {}}, 14}, false},
                {{{0x1A5A, 0x2006, {}}, 14}, false},
                {{{0x1A5A, 0x300C, {}}, 14}, false},
                {{{0x1A5A, 0x4005, {}}, 14}, false},
                {{{0x1A5A, 0x4008, {}}, 14}, false},
                {{{0x1A59, 0x2005, {}}, 14}, false}});
}

TEST(BoardTraits, SpdifPageBoards) {
    // Among the kLumo ids listed, 0x81A9 has captions but not rates-only, while 0x81A0, 0x81CC and
    // 0x81DF have rates-only but not captions.
    CheckTrait(&BoardTraits::spdifLumoCaptions, "spdifLumoCaptions",
               {{{{kLumo, 0x81A9, {}}, 16}, true},
                {{{kLumo, 0x81A8, {}}, 16}, false},
                {{{kLumo, 0x81AA, {}}, 16}, false},
                {{{kLumo, 0x81A0, {}}, 16}, false},
                {{{0x1A34, 0x81A9, {}}, 16}, false}});
    CheckTrait(&BoardTraits::spdifRatesOnly, "spdifRatesOnly",
               {{{{kLumo, 0x81A0, {}}, 16}, true},
                {{{kLumo, 0x81CC, {}}, 16}, true},
                {{{kLumo, 0x81DF, {}}, 16}, true},
                {{{kLumo, 0x81A9, {}}, 16}, false},
                {{{kLumo, 0x81E0, {}}, 16}, false},
                {{{0x1A34, 0x81A0, {}}, 16}, false}});
    // Four separate ids, not one span: 0x8182 and 0x8195 fall between true ids and are false.
    CheckTrait(&BoardTraits::spdif441Hidden, "spdif441Hidden",
               {{{{0x1A36, 0x814E, {}}, 16}, true},
                {{{0x1A36, 0x8181, {}}, 16}, true},
                {{{0x1A36, 0x818C, {}}, 16}, true},
                {{{0x1A36, 0x8196, {}}, 16}, true},
                {{{0x1A36, 0x814F, {}}, 16}, false},
                {{{0x1A36, 0x8182, {}}, 16}, false},
                {{{0x1A36, 0x8195, {}}, 16}, false},
                {{{0x1A35, 0x814E, {}}, 16}, false}});
    CheckTrait(&BoardTraits::spdifMuteAnalogSwitch, "spdifMuteAnalogSwitch",
               {{{{0x1A3B, 0x0F59, {}}, 16}, true},
                {{{0x1A3B, 0x0F58, {}}, 16}, false},
                {{{0x1A3B, 0x0F5A, {}}, 16}, false},
                {{{0x1A3A, 0x0F59, {}}, 16}, false}});
    // Every listed 0x1A37 id holds, including 0x0001 and 0xFFFF at models 16 and 12. Under 0x1A39
    // only 0x2017 holds.
    CheckTrait(&BoardTraits::tamsoNotebook, "tamsoNotebook",
               {{{{0x1A37, 0x0001, {}}, 16}, true},
                {{{0x1A37, 0xFFFF, {}}, 12}, true},
                {{{0x1A39, 0x2017, {}}, 16}, true},
                {{{0x1A39, 0x2016, {}}, 16}, false},
                {{{0x1A39, 0x2018, {}}, 16}, false},
                {{{0x1A38, 0x2017, {}}, 16}, false}});
}

// Boards that match no row must equal a default-constructed BoardTraits field for field, through
// BoardTraits' operator==. For 0x0000:0x0000 this depends on Traits' default model 12, since
// fixedSixChannel holds for that board at model 16.
TEST(BoardTraits, AnUnknownBoardHasNone) {
    EXPECT_EQ(Traits(0x1A30, 0x1234), BoardTraits{});
    EXPECT_EQ(Traits(0x0000, 0x0000), BoardTraits{});
}

// The exclusion check takes only the board triple, with no codec model. Swapping vendor and id
// (0xA100:0x8086) is not excluded, and neither are the ids one either side of each excluded id,
// nor an excluded id under the neighbouring vendor.
TEST(ExcludedBoards, Table) {
    struct Case {
        std::uint16_t vendor, id;
        bool excluded;
    } cases[] = {{0x8086, 0xA100, true},  {0x1A33, 0x81BB, true},  {0x1A33, 0x81CC, true},
                 {0x1A33, 0x81CD, true},  {0x1A36, 0x1995, true},  {0x1A33, 0x81A0, false},
                 {0x8086, 0xE204, false}, {0xA100, 0x8086, false}, {0x8086, 0xA0FF, false},
                 {0x8086, 0xA101, false}, {0x1A33, 0x81BA, false}, {0x1A33, 0x81BC, false},
                 {0x1A33, 0x81CB, false}, {0x1A33, 0x81CE, false}, {0x1A36, 0x1994, false},
                 {0x1A36, 0x1996, false}, {0x1A35, 0x1995, false}, {0x1A34, 0x81BB, false}};
    for (const auto& c : cases)
        EXPECT_EQ(boards::IsExcludedBoard({c.vendor, c.id, {}}), c.excluded)
            << std::hex << c.vendor << ":" << c.id;
}

} // namespace

namespace {

// Both unnamed namespaces in a translation unit are one namespace, so kLumo, Traits and CheckTrait
// from above are visible here. 0x0080 has the back panel but not eight channels, and 0x4470 and
// 0x4473 fall outside the two eight-channel ids.
TEST(BoardTraits, SpeakerPageVariants) {
    CheckTrait(&BoardTraits::neridBackPanel, "neridBackPanel",
               {{{{0x1A31, 0x0080, {}}, 12}, true},
                {{{0x1A31, 0x4471, {}}, 14}, true},
                {{{0x1A31, 0x4472, {}}, 14}, true},
                {{{0x1A31, 0x0081, {}}, 12}, false},
                {{{0x1A31, 0x4473, {}}, 14}, false},
                {{{0x1A32, 0x4471, {}}, 14}, false}});
    CheckTrait(&BoardTraits::neridEightChannel, "neridEightChannel",
               {{{{0x1A31, 0x0080, {}}, 12}, false},
                {{{0x1A31, 0x4471, {}}, 14}, true},
                {{{0x1A31, 0x4472, {}}, 14}, true},
                {{{0x1A31, 0x4470, {}}, 14}, false}});
    // Not a range: 0x1026, 0x1028 and 0x102A hold while 0x1027 and 0x102B do not. 0x1030 at model
    // 10 is false, and 0x1028 under 0x1A31 is false.
    CheckTrait(&BoardTraits::pelorFiveJack, "pelorFiveJack",
               {{{{0x1A32, 0x1026, {}}, 13}, true},
                {{{0x1A32, 0x1027, {}}, 13}, false},
                {{{0x1A32, 0x1028, {}}, 13}, true},
                {{{0x1A32, 0x102A, {}}, 13}, true},
                {{{0x1A32, 0x102B, {}}, 13}, false},
                {{{0x1A32, 0x1030, {}}, 10}, false},
                {{{0x1A32, 0x1416, {}}, 13}, true},
                {{{0x1A32, 0x1417, {}}, 13}, false},
                {{{0x1A32, 0x1C0B, {}}, 13}, true},
                {{{0x1A31, 0x1028, {}}, 13}, false}});
    CheckTrait(&BoardTraits::forcedSixChannelMode, "forcedSixChannelMode",
               {{{{0x1A38, 0x203D, {}}, 16}, true},
                {{{0x1A38, 0x203C, {}}, 16}, false},
                {{{0x1A39, 0x203D, {}}, 16}, false}});
    CheckTrait(&BoardTraits::headphoneShownAsStereo, "headphoneShownAsStereo",
               {{{{kLumo, 0x81A9, {}}, 16}, true},
                {{{kLumo, 0x81A0, {}}, 16}, false},
                {{{kLumo, 0x81AA, {}}, 16}, false}});
    // Repeats the SpdifPageBoards check with 0xFFFF at model 16 instead of 12. This is consistent
    // with 0x1A37 holding for any model.
    CheckTrait(&BoardTraits::tamsoNotebook, "tamsoNotebook",
               {{{{0x1A37, 0x0001, {}}, 16}, true},
                {{{0x1A37, 0xFFFF, {}}, 16}, true},
                {{{0x1A39, 0x2017, {}}, 16}, true},
                {{{0x1A39, 0x2016, {}}, 16}, false},
                {{{0x1A38, 0x2017, {}}, 16}, false}});
    CheckTrait(&BoardTraits::lumoFrontHole, "lumoFrontHole",
               {{{{kLumo, 0x81A0, {}}, 16}, true},
                {{{kLumo, 0x81CC, {}}, 16}, true},
                {{{kLumo, 0x81DF, {}}, 16}, true},
                {{{kLumo, 0x81A9, {}}, 16}, false}});
    CheckTrait(&BoardTraits::lumoFrontToggles, "lumoFrontToggles",
               {{{{kLumo, 0x81A0, {}}, 16}, true},
                {{{kLumo, 0x81A9, {}}, 16}, true},
                {{{kLumo, 0x81CC, {}}, 16}, true},
                {{{kLumo, 0x81DF, {}}, 16}, true},
                {{{kLumo, 0x81A8, {}}, 16}, false},
                {{{0x1A34, 0x81A0, {}}, 16}, false}});
    // Only 0x2A2D under 0x1A34. 0x2A0F is a nearby id on the same vendor and is false.
    CheckTrait(&BoardTraits::kxFrontHeadphoneOnly, "kxFrontHeadphoneOnly",
               {{{{0x1A34, 0x2A2D, {}}, 16}, true},
                {{{0x1A34, 0x2A0F, {}}, 16}, false},
                {{{0x1A34, 0x2A2C, {}}, 16}, false},
                {{{0x1A33, 0x2A2D, {}}, 16}, false}});
}

TEST(BoardTraits, ConnectorGroupBoards) {
    // The kTavimax exceptions at model 16 repeat those of hdAudioTavimaxLogo: 0xA0E2, 0xA0F2,
    // 0xFA00 and 0xFA01 are false and 0xFA02 is true. 0x1A61:0x0070 adds a second, separate way
    // for this trait to hold.
    CheckTrait(&BoardTraits::captionsFollowMode, "captionsFollowMode",
               {{{{kTavimax, 0xA500, {}}, 16}, true},
                {{{kTavimax, 0xA0E2, {}}, 16}, false},
                {{{kTavimax, 0xA0F2, {}}, 16}, false},
                {{{kTavimax, 0xFA00, {}}, 16}, false},
                {{{kTavimax, 0xFA01, {}}, 16}, false},
                {{{kTavimax, 0xFA02, {}}, 16}, true},
                {{{0x1A61, 0x0070, {}}, 16}, true},
                {{{0x1A61, 0x0071, {}}, 16}, false}});
    CheckTrait(&BoardTraits::rearMicNeverRetasked, "rearMicNeverRetasked",
               {{{{0x1A61, 0x0030, {}}, 16}, true},
                {{{0x1A61, 0x0031, {}}, 16}, true},
                {{{0x1A61, 0x0032, {}}, 16}, false}});
    CheckTrait(&BoardTraits::micStaysInputForSixChannels, "micStaysInputForSixChannels",
               {{{{0x1A61, 0x0040, {}}, 16}, true},
                {{{0x1A61, 0x0041, {}}, 16}, true},
                {{{0x1A61, 0x0042, {}}, 16}, false}});
    CheckTrait(&BoardTraits::rearSideCaptionsSwapped, "rearSideCaptionsSwapped",
               {{{{0x1A62, 0x0000, {}}, 16}, true}, {{{0x1A63, 0x0000, {}}, 16}, false}});
    // A non-boolean trait: the matching board gets this exact 32-bit word, and its neighbour gets
    // 0, the value when no row matches.
    EXPECT_EQ(Traits(0x1A61, 0x0050, 16).fixedFrontHeadphoneWord, 0x02214150u);
    EXPECT_EQ(Traits(0x1A61, 0x0051, 16).fixedFrontHeadphoneWord, 0u);
    // fixedRearLayout is an enum. 0x1A61:0x0062 and 0x0063 show a matched board against its
    // unmatched neighbour, which stays at FixedRearLayout::None.
    EXPECT_EQ(Traits(0x1A38, 0x203D, 16).fixedRearLayout, boards::FixedRearLayout::ByRearJackCount);
    EXPECT_EQ(Traits(0x1A61, 0x0062, 16).fixedRearLayout,
              boards::FixedRearLayout::AlwaysThreeJacks);
    EXPECT_EQ(Traits(0x1A61, 0x0063, 16).fixedRearLayout, boards::FixedRearLayout::None);
}

} // namespace
