/*
 * Holds the constant board tables that the board-flag rules consult and hands each one out as a
 * span. Each row matches a vendor and one subsystem id range, or a list of ranges; some are
 * narrowed to one controller with On, and some match everything outside a list (BoardExcept) or a
 * whole vendor. The static_asserts check each list's id count, its range order and the Nerid
 * subset at compile time, so an edit that breaks them stops the build. The two S/PDIF disable
 * lists are joined at compile time from a shared list of boards without connectors.
 */
#include "boards/BoardFlagRules.h"

#include <array>
#include <cstddef>

namespace boards::rules {
namespace {

// Copies a and then b into one array of length A + B. Because it is constexpr, the joined S/PDIF
// lists are built at compile time, and the shared rows always come first.
template <std::size_t A, std::size_t B>
constexpr std::array<BoardMatch, A + B> Concat(const std::array<BoardMatch, A>& a,
                                               const std::array<BoardMatch, B>& b) {
    std::array<BoardMatch, A + B> out{};
    for (std::size_t i = 0; i < A; ++i)
        out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        out[A + i] = b[i];
    return out;
}

// A row with an empty list counts its single ids range, otherwise it counts its list; vendors are
// ignored. For example, Board(0x8086, 0xE200, 0xE209) adds 10, and the VKM35 rows add up to
// 1+1+10+5+6+1+7+1+1+1+3+4+2+1 = 44.
constexpr std::size_t CountBoards(std::span<const BoardMatch> rows) {
    std::size_t n = 0;
    for (const BoardMatch& m : rows)
        n += m.list.empty() ? CountIds(std::span(&m.ids, 1)) : CountIds(m.list);
    return n;
}

// Checks each row's own range and its list separately; nothing here compares one row with another.
constexpr bool Ordered(std::span<const BoardMatch> rows) {
    for (const BoardMatch& m : rows)
        if (!RangesAreOrdered(std::span(&m.ids, 1)) || !RangesAreOrdered(m.list))
            return false;
    return true;
}

// A bracket row passes when its match passes; the outcome is not looked at.
constexpr bool Ordered(std::span<const BracketRow> rows) {
    for (const BracketRow& r : rows)
        if (!Ordered(std::span(&r.match, 1)))
            return false;
    return true;
}

// Tests ids one at a time against every outer range. The counter is 32-bit so that a range ending
// at 0xFFFF still ends the loop instead of wrapping.
constexpr bool IsSubset(std::span<const IdRange> inner, std::span<const IdRange> outer) {
    for (const IdRange& r : inner)
        for (std::uint32_t id = r.first; id <= r.last; ++id) {
            bool found = false;
            for (const IdRange& o : outer)
                found = found || o.Contains(static_cast<std::uint16_t>(id));
            if (!found)
                return false;
        }
    return true;
}

// --- The Nerid board lists -----------------------------------------------------------

constexpr IdRange kNeridN1[] = {{0x0041, 0x0044}};
constexpr IdRange kNeridN2[] = {{0x0051, 0x0052}, {0x0061, 0x0062}};
constexpr IdRange kNeridN3[] = {{0x0070, 0x0072}};
// Every Nerid board this program knows; the others get the full bracket.
constexpr IdRange kNeridN4[] = {{0x0010, 0x0017}, {0x0020, 0x0027}, {0x0030, 0x0036},
                                {0x0041, 0x0044}, {0x0050, 0x0052}, {0x0060, 0x0062},
                                {0x0070, 0x0072}, {0x0080, 0x0080}, {0x2831, 0x2833}};
// The known boards that keep their S/PDIF connectors.
constexpr IdRange kNeridN5[] = {{0x0020, 0x0022}, {0x0030, 0x0031}, {0x2831, 0x2832}};

// These counts follow from the ranges: N2 is 2 + 2 and N3 is 0x70 through 0x72.
static_assert(CountIds(kNeridN1) == 4 && CountIds(kNeridN2) == 4 && CountIds(kNeridN3) == 3);
// N4 is 8+8+7+4+3+3+3+1+3 = 40 and N5 is 3+2+2 = 7.
static_assert(CountIds(kNeridN4) == 40 && CountIds(kNeridN5) == 7);
// Every board that keeps its S/PDIF connectors must also be a known Nerid board; the last bracket
// row relies on N5 lying inside N4.
static_assert(IsSubset(kNeridN5, kNeridN4));

// --- First stage -------------------------------------------------------------------------

// The codec is shown as "VKM35" on these. The count is the table's own: the runs skip the ids
// with a hex letter in their last digit (0xE234..0xE240 is E234-E239 and E240).
constexpr BoardMatch kVkm35NameBoards[] = {
    Board(0x8086, 0xA100),         Board(0x8086, 0xA101),         Board(0x8086, 0xE200, 0xE209),
    Board(0x8086, 0xE210, 0xE214), Board(0x8086, 0xE234, 0xE239), Board(0x8086, 0xE240),
    Board(0x8086, 0xE302, 0xE308), Board(0x8086, 0xE404),         Board(0x8086, 0xD404),
    Board(0x8086, 0xD402),         Board(0x1A50, 0x3031, 0x3033), Board(0x1A50, 0x4036, 0x4039),
    Board(0x1A50, 0x4040, 0x4041), Board(0x1A50, 0x5052),
};
static_assert(CountBoards(kVkm35NameBoards) == 44);

// Matched by exact subsystem id under the Orvo vendor.
constexpr BoardMatch kVkm36NameBoards[] = {Board(kOrvoVendor, 0x814E), Board(kOrvoVendor, 0x816C)};

constexpr IdRange kOrvoVkm36Vs[] = {
    {0x10C2, 0x10C3}, {0x1991, 0x1991}, {0x1993, 0x1994}, {0x8176, 0x8176}};
constexpr IdRange kOrvoVkm41Ve[] = {{0x8186, 0x8186}, {0x81AF, 0x81AF}};
// Each row pairs a match with the name it gives. Two different vendors lead to Vkm36Vs.
constexpr CodecNameRow kGeneralPageCodecNames[] = {
    {Board(kOrvoVendor, kOrvoVkm36Vs), BoardCodecName::Vkm36Vs},
    {Board(0x1A60, 0x13BD), BoardCodecName::Vkm36Vs},
    {Board(kOrvoVendor, kOrvoVkm41Ve), BoardCodecName::Vkm41Ve},
};

// Lists are independent. Kx 0x2A0F is also in the Dolby picture and RCA colour lists, so one board
// can set several flags.
constexpr BoardMatch kKxBoards[] = {
    Board(0x1A51, 0x0C28),      Board(0x1A51, 0x0C29),      Board(kOrvoVendor, 0x812F),
    Board(kOrvoVendor, 0x8133), Board(kOrvoVendor, 0x8161), Board(kKxVendor, 0x2A09),
    Board(kKxVendor, 0x2A2D),   Board(kKxVendor, 0x2A28),   Board(0x1A3B, 0x3598),
    Board(kKxVendor, 0x2A38),   Board(kKxVendor, 0x2A0F),   Board(kKxVendor, 0x2A29),
    Board(kKxVendor, 0x2A2A),
};

constexpr BoardMatch kDolbyPictureBoards[] = {Board(kKxVendor, 0x2A0F), Board(0x8086, 0xA100)};

constexpr IdRange kIntelRearShutOff[] = {
    {0xE200, 0xE214}, {0xE302, 0xE308}, {0xE400, 0xE402}, {0xE404, 0xE404},
    {0xE224, 0xE224}, {0xA101, 0xA101}, {0xD400, 0xD402}, {0xE234, 0xE234},
};
constexpr IdRange kSeriesRearShutOff[] = {{0x3031, 0x3033}, {0x4036, 0x4041}};
constexpr BoardMatch kRearShutOffBoards[] = {Board(0x8086, kIntelRearShutOff),
                                             Board(0x1A50, kSeriesRearShutOff)};

constexpr BoardMatch kExtraFrontPanelOptionBoards[] = {Board(0x1A52, 0xE309),
                                                       Board(0x1A52, 0xE310)};

// Vendor-only matches: every subsystem id of 0x1A50 and of 0x8086 has fixed front jacks.
constexpr BoardMatch kFixedFrontJackVendors[] = {Vendor(0x1A50), Vendor(0x8086)};

constexpr BoardMatch kLumoRcaBoards[] = {Board(kLumoVendor, 0x81A9)};

constexpr BoardMatch kRcaColourBoards[] = {Board(kKxVendor, 0x2A0F), Board(kOrvoVendor, 0x815E)};

constexpr IdRange kTavimaxFixedConnector[] = {
    {0xA0F2, 0xA0F2}, {0xA0E2, 0xA0E2}, {0xFA00, 0xFA01}, {0xA002, 0xA002}, {0xA012, 0xA012},
    {0xA102, 0xA102}, {0xA112, 0xA112}, {0xAF02, 0xAF02}, {0xAF12, 0xAF12},
};
constexpr IdRange kSeries56FixedConnector[] = {{0x8006, 0x8008}, {0x800A, 0x800C}};
// Tavimax ids are single values given as one-id ranges; the 0x1A56 boards are two runs of three.
constexpr BoardMatch kFixedConnectorBoards[] = {Board(kTavimaxVendor, kTavimaxFixedConnector),
                                                Board(0x1A56, kSeries56FixedConnector)};

// --- Bracket -----------------------------------------------------------------------------

constexpr IdRange kSeries4aSideOnly[] = {{0x3140, 0x3142}, {0x3342, 0x3343}, {0x3542, 0x3543}};
constexpr IdRange kPelorFixedBracket[] = {
    {0x1004, 0x1004}, {0x1006, 0x1006}, {0x1009, 0x100B}, {0x1011, 0x1018}, {0x101A, 0x101C},
    {0x101E, 0x1024}, {0x1027, 0x1029}, {0x1400, 0x140C}, {0x140E, 0x140E}, {0x1410, 0x1410},
    {0x1C00, 0x1C06}, {0x1802, 0x1802}, {0x1804, 0x1804}, {0x7406, 0x7406},
};
constexpr IdRange kSeries58OnIch5[] = {{0x4721, 0x4721}, {0x4727, 0x4727}, {0x4729, 0x4729}};
constexpr IdRange kSeries58OnVia[] = {{0x4767, 0x4767}, {0x4769, 0x4769}};
constexpr IdRange kSeries58OnNvidia[] = {{0x01E2, 0x01E2}, {0x01E4, 0x01E4}, {0x01E6, 0x01E6}};
constexpr IdRange kSeries5eFull[] = {{0x4001, 0x4002}, {0x2002, 0x2002}, {0x1005, 0x1005}};
constexpr IdRange kNoBracket82xx[] = {{0x8211, 0x8212}, {0x8215, 0x8216}};

using enum BracketOutcome;
// The rows overlap, so their order is part of the table. The Nerid rows for N1, N2, N3 and 0x0080
// all lie inside N4, which the Full row excludes. The closing NoneWithoutSpdif row still covers
// every Nerid board outside N5, including those earlier ones. Likewise 0xC09D..0xC0B4 sits inside
// the 0xC000..0xC0FF None row.
constexpr BracketRow kBracketRules[] = {
    {Board(kNeridVendor, kNeridN1), Fixed},
    {Board(kNeridVendor, kNeridN2), Fixed},
    {Board(kNeridVendor, kNeridN3), None},
    {Board(kNeridVendor, 0x0080), Fixed},
    {BoardExcept(kNeridVendor, kNeridN4), Full},
    {Vendor(kTavimaxVendor), Full},
    {BoardExcept(0x1A4A, kSeries4aSideOnly), Full},
    {Board(0x1A3A, 0xE00B).On(0x8086, 0x24D5), Fixed},
    {Board(0x1A4C, 0xC580, 0xC5B4), Fixed},
    // The 0xC0xx boards go by their low byte; the remaining ones have no bracket.
    {Board(0x1A4C, 0xC09D, 0xC0B4), Fixed},
    {Board(0x1A4C, 0xC0BA, 0xC0FF), Fixed},
    {Board(0x1A4C, 0xC000, 0xC0FF), None},
    {Board(0x1A4C, 0xC100, 0xC1FF), CenterOnly},
    {Board(0x1028, 0x011D), None},
    {Board(0x1A4B, 0x5626), Full},
    {Board(0x1A4B, 0x5628), Full},
    {Board(kPelorVendor, kPelorFixedBracket), Fixed},
    {Board(0x1A5D, 0x1610), Fixed},
    {AnyVendor(0x1032), Fixed},
    {Board(0x1A58, kSeries58OnIch5).On(0x8086, 0x24D5), Full},
    {Board(0x1A58, 0x473D).On(0x1039, 0x7012), Full},
    {Board(0x1A58, 0x4765).On(0x8086, 0x24C5), Full},
    {Board(0x1A58, kSeries58OnVia).On(0x1106, 0x3059), Full},
    {Board(0x1A58, kSeries58OnNvidia).On(0x10DE, 0x006A), Full},
    {Board(0x1A5E, kSeries5eFull), Full},
    {Board(0x1A5F, 0x5106), Full},
    {Board(0x1A55, kNoBracket82xx), None},
    {Board(0x1A3A, kNoBracket82xx), None},
    {BoardExcept(kNeridVendor, kNeridN5), NoneWithoutSpdif},
};
// Only the range order within each row is checked here; overlaps between rows are allowed.
static_assert(Ordered(kBracketRules));

// --- S/PDIF ------------------------------------------------------------------------------

constexpr IdRange kNeridSpdifless[] = {
    {0x0050, 0x0050}, {0x0060, 0x0060}, {0x0080, 0x0080}, {0x2833, 0x2833}};
// Series 58 boards without S/PDIF are listed per controller, each later tied to it with On, so the
// same subsystem id on another controller does not match.
constexpr IdRange kSeries58SpdiflessOnNvidia[] = {
    {0x01E1, 0x01E1}, {0x01E3, 0x01E3}, {0x01E5, 0x01E5}};
constexpr IdRange kSeries58SpdiflessOnIch4[] = {
    {0x4724, 0x4724}, {0x4764, 0x4764}, {0x4766, 0x4766}};
constexpr IdRange kSeries58SpdiflessOnVia[] = {{0x4725, 0x4725}, {0x4765, 0x4765}};
constexpr IdRange kSeries58SpdiflessOnSis[] = {{0x473C, 0x473C}, {0x473E, 0x473E}};

// Boards with neither S/PDIF connector fitted.
constexpr std::array kNoSpdifConnector = {
    Board(kNeridVendor, kNeridSpdifless),
    Board(kNeridVendor, kNeridN3),
    Board(0x1A52, 0x004A),
    Board(0x1A58, kSeries58SpdiflessOnNvidia).On(0x10DE, 0x006A),
    Board(0x1A58, kSeries58SpdiflessOnIch4).On(0x8086, 0x24C5),
    Board(0x1A58, kSeries58SpdiflessOnVia).On(0x1106, 0x3059),
    Board(0x1A58, kSeries58SpdiflessOnSis).On(0x1039, 0x7012),
    Board(0x1A39, 0x200F).On(0x8086, 0x24C5),
};

// The boards without connectors, then four boards that lose only the S/PDIF input.
constexpr auto kSpdifInDisabledBoards = Concat(
    kNoSpdifConnector, std::array{Board(0x1A3A, 0xD001, 0xD003), Board(0x1A4A, 0x3141, 0x3142),
                                  Board(0x1A57, 0x0589), Board(0x1A50, 0x0405)});

// The boards without connectors, then two that lose only the output. 0x1A3A 0xD001 is in both
// extra lists, so both of its directions are off.
constexpr auto kSpdifOutDisabledBoards =
    Concat(kNoSpdifConnector, std::array{Board(0x1A5B, 0x318B), Board(0x1A3A, 0xD001)});

// Applies only when the controller is 0x8086 0x24C5.
constexpr BoardMatch kSpdifOutRequestBoards[] = {Board(0x1A59, 0x1200).On(0x8086, 0x24C5)};

// Codec model numbers, not board ids: 6 through 14, 16 and 18, which is 11 models. Models 15 and
// 17 are left out.
constexpr IdRange kSpdifOutModels[] = {{6, 14}, {16, 16}, {18, 18}};

// Vendor-wide: every 0x1A58 board, whatever its subsystem id.
constexpr BoardMatch kSpdifOutWithoutF1Boards[] = {Vendor(0x1A58)};
constexpr BoardMatch kSpdifOutWithoutRequestBoards[] = {Vendor(0x1A4C)};
// The same Nerid N1 and N2 lists that give a fixed bracket above.
constexpr BoardMatch kNoSpdifOutGroupBoards[] = {Board(kNeridVendor, kNeridN1),
                                                 Board(kNeridVendor, kNeridN2)};

// Only the two joined lists are checked here; the other first-stage and S/PDIF lists carry no
// order assert.
static_assert(Ordered(kSpdifInDisabledBoards) && Ordered(kSpdifOutDisabledBoards));

} // namespace

// Each accessor views static storage, so the span stays valid for the whole run and needs no copy.
std::span<const BoardMatch> Vkm35NameBoards() {
    return kVkm35NameBoards;
}
std::span<const BoardMatch> Vkm36NameBoards() {
    return kVkm36NameBoards;
}
std::span<const CodecNameRow> GeneralPageCodecNames() {
    return kGeneralPageCodecNames;
}
std::span<const BoardMatch> KxBoards() {
    return kKxBoards;
}
std::span<const BoardMatch> DolbyPictureBoards() {
    return kDolbyPictureBoards;
}
std::span<const BoardMatch> RearShutOffBoards() {
    return kRearShutOffBoards;
}
std::span<const BoardMatch> ExtraFrontPanelOptionBoards() {
    return kExtraFrontPanelOptionBoards;
}
std::span<const BoardMatch> FixedFrontJackVendors() {
    return kFixedFrontJackVendors;
}
std::span<const BoardMatch> LumoRcaBoards() {
    return kLumoRcaBoards;
}
std::span<const BoardMatch> RcaColourBoards() {
    return kRcaColourBoards;
}
std::span<const BoardMatch> FixedConnectorBoards() {
    return kFixedConnectorBoards;
}
std::span<const BracketRow> BracketRules() {
    return kBracketRules;
}
std::span<const BoardMatch> SpdifInDisabledBoards() {
    return kSpdifInDisabledBoards;
}
std::span<const BoardMatch> SpdifOutDisabledBoards() {
    return kSpdifOutDisabledBoards;
}
std::span<const BoardMatch> SpdifOutRequestBoards() {
    return kSpdifOutRequestBoards;
}
std::span<const IdRange> SpdifOutModels() {
    return kSpdifOutModels;
}
std::span<const BoardMatch> SpdifOutWithoutF1Boards() {
    return kSpdifOutWithoutF1Boards;
}
std::span<const BoardMatch> SpdifOutWithoutRequestBoards() {
    return kSpdifOutWithoutRequestBoards;
}
std::span<const BoardMatch> NoSpdifOutGroupBoards() {
    return kNoSpdifOutGroupBoards;
}

// Maps 1 to 5 onto the Nerid lists. Any other n gives an empty span, which matches no id.
std::span<const IdRange> NeridList(int n) {
    switch (n) {
    case 1:
        return kNeridN1;
    case 2:
        return kNeridN2;
    case 3:
        return kNeridN3;
    case 4:
        return kNeridN4;
    case 5:
        return kNeridN5;
    default:
        return {};
    }
}

} // namespace boards::rules
