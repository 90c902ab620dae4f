// Board feature flags: each rule family through the stage functions, then shipped machines
// through the input gathering.
#include "boards/BoardFlags.h"
#include "boards/BoardFlagInputs.h"
#include "boards/BoardFlagRules.h"

#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using boards::BoardKey;
using testing_support::TempMachine;

// Short names for the three vendor constants the case tables use.
constexpr std::uint16_t kNerid = boards::kNeridVendor;
constexpr std::uint16_t kPelor = boards::kPelorVendor;
constexpr std::uint16_t kTavimax = boards::kTavimaxVendor;
// Vendor and device pairs for the controller a board sits on; several rules below give a different
// result for the same board pair on another controller.
constexpr boards::ControllerId kIch4{0x8086, 0x24C5}, kIch5{0x8086, 0x24D5}, kVia{0x1106, 0x3059},
    kSis{0x1039, 0x7012}, kNvidia{0x10DE, 0x006A};

// Formats a pair as four upper-case hex digits on each side of a colon, as in "1A4C:C0A0", for
// failure messages; 16 bytes hold the nine characters and the terminator.
std::string Hex(std::uint16_t v, std::uint16_t s) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", v, s);
    return text;
}

// Nerid ids by list membership, so the cases hold whatever ids the lists carry.
bool InList(int n, std::uint16_t id) {
    // True when any range of list n contains id, so cases rest on membership rather than on
    // particular ids.
    for (const boards::IdRange& r : boards::rules::NeridList(n))
        if (r.Contains(id))
            return true;
    return false;
}
// The first id of list n's first range; list n must hold at least one range.
std::uint16_t NeridIn(int n) {
    return boards::rules::NeridList(n).front().first;
}
// Known to the program (N4) but in none of the lists with rules of their own.
std::uint16_t NeridKnownPlain(bool keepsSpdif) {
    // Walks the ids of list 4 in order and returns the first that meets three tests: it is in none
    // of lists 1 to 3, it is not one of the four ids with rules of their own, and it is in list 5
    // exactly when keepsSpdif is true. The counter is 32 bits wide, so a range ending at 0xFFFF
    // still ends the loop.
    for (const boards::IdRange& r : boards::rules::NeridList(4))
        for (std::uint32_t id = r.first; id <= r.last; ++id) {
            const auto s = static_cast<std::uint16_t>(id);
            if (!InList(1, s) && !InList(2, s) && !InList(3, s) && s != 0x0080 && s != 0x0050 &&
                s != 0x0060 && s != 0x2833 && InList(5, s) == keepsSpdif)
                return s;
        }
    // When no id qualifies, the test is marked failed and 0 is returned, so the cases that use it
    // still run.
    ADD_FAILURE() << "no such Nerid id";
    return 0;
}

// Names the set flags, space-separated and in a fixed order, so each case compares one string.
// frontRearArrangement appears as "arrangement=N" only when it is not 1, so no flags with
// arrangement 1 give "".
std::string Describe(const boards::FirstStageFlags& f) {
    std::string d;
    // add puts a space before every name but the first, as in "vkm35 rearShutOff".
    auto add = [&d](bool on, const char* name) {
        if (on)
            d += d.empty() ? name : std::string(" ") + name;
    };
    add(f.vkm35NameOverride, "vkm35");
    add(f.vkm36NameOverride, "vkm36");
    add(f.generalPageCodecName == boards::BoardCodecName::Vkm36Vs, "vkm36vs");
    add(f.generalPageCodecName == boards::BoardCodecName::Vkm41Ve, "vkm41ve");
    add(f.kxBoard, "kx");
    add(f.dolbyPictureBoard, "dolby");
    add(f.rearShutOffFeature, "rearShutOff");
    add(f.intelFrontPanelOptions, "frontOptions");
    add(f.fixedFrontJacks, "fixedFront");
    add(f.lumoRcaBoard, "lumoRca");
    add(f.rcaColourBoard, "rcaColour");
    add(f.fixedConnectorLayout, "fixedConnector");
    if (f.frontRearArrangement != 1)
        add(true, ("arrangement=" + std::to_string(f.frontRearArrangement)).c_str());
    return d;
}

// Names the five bracket combinations the tables use, with an all-false BracketFlags as "none".
// Any other combination reads "other", so an unexpected result still fails with a readable value.
std::string Describe(const boards::BracketFlags& b) {
    if (b == boards::BracketFlags{true, true, true, true})
        return "full";
    if (b == boards::BracketFlags{true, false, true, true})
        return "fixed";
    if (b == boards::BracketFlags{})
        return "none";
    if (b == boards::BracketFlags{true, false, false, true})
        return "center";
    if (b == boards::BracketFlags{true, false, false, false})
        return "option";
    return "other";
}

// Writes each shown group as name(left,top) in the order in, out, inout, then "kxout" when kxOut
// is set. Only the output group at 76,72 reads "out(76,72)", and nothing shown reads "".
std::string Describe(const boards::SpdifGroups& g) {
    std::string d;
    auto add = [&d](const char* name, const boards::GroupPlacement& p) {
        if (!p.shown)
            return;
        if (!d.empty())
            d += ' ';
        d += std::string(name) + "(" + std::to_string(p.left) + "," + std::to_string(p.top) + ")";
    };
    add("in", g.in);
    add("out", g.out);
    add("inout", g.inOut);
    if (g.kxOut)
        d += d.empty() ? "kxout" : " kxout";
    return d;
}

// --- First stage ---------------------------------------------------------------------

TEST(BoardFlagsFirstStage, Rules) {
    // j23 is optional so a case can leave J23 unanswered; on E204, unanswered reads like 1. Here
    // the arrangement follows the low word: 0x00050003 gives 3 and 0x00010000 gives 0. fixedFront
    // shows for 1, 3 and 0x00050003 but not for 2 or 0x00010000.
    struct Case {
        std::uint16_t v, s;
        std::optional<std::uint32_t> j23;
        const char* flags;
    } cases[] = {
        {0x8086, 0xE204, 1, "vkm35 rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE204, std::nullopt, "vkm35 rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE204, 2, "vkm35 rearShutOff frontOptions arrangement=2"},
        {0x8086, 0xE204, 0x00050003, "vkm35 rearShutOff frontOptions fixedFront arrangement=3"},
        {0x8086, 0xE204, 0x00010000, "vkm35 rearShutOff frontOptions arrangement=0"},
        // The name table skips ids with a letter in the last digit; the rear shut-off ranges don't.
        {0x8086, 0xE20A, 1, "rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE23A, 1, ""},
        {0x8086, 0xE239, 1, "vkm35"},
        {0x8086, 0xE240, 1, "vkm35"},
        {0x8086, 0xE234, 1, "vkm35 rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE215, 1, ""},
        {0x8086, 0xE401, 1, "rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE404, 1, "vkm35 rearShutOff frontOptions fixedFront"},
        {0x8086, 0xE224, 1, "rearShutOff frontOptions fixedFront"},
        {0x8086, 0xA100, 1, "vkm35 dolby"},
        {0x8086, 0xA101, 1, "vkm35 rearShutOff frontOptions fixedFront"},
        {0x8086, 0xD400, 1, "rearShutOff frontOptions fixedFront"},
        {0x8086, 0xD404, 1, "vkm35"},
        {0x1A50, 0x4041, 3, "vkm35 rearShutOff frontOptions fixedFront arrangement=3"},
        {0x1A50, 0x403A, 1, "rearShutOff frontOptions fixedFront"},
        {0x1A50, 0x5052, 1, "vkm35"},
        {0x8087, 0xE204, 1, ""},
        {0x1A52, 0xE309, 1, "frontOptions"},
        {0x1A52, 0xE310, std::nullopt, "frontOptions"},
        {0x1A36, 0x814E, 1, "vkm36"},
        {0x1A36, 0x816C, 1, "vkm36"},
        {0x1A36, 0x8161, 1, "kx"},
        {0x1A36, 0x815E, 1, "rcaColour"},
        {0x1A34, 0x2A0F, 2, "kx dolby rcaColour arrangement=2"},
        {0x1A34, 0x2A00, 1, ""},
        {0x1A51, 0x0C29, 1, "kx"},
        {0x1A3B, 0x3598, 1, "kx"},
        {0x1A33, 0x81A9, 1, "lumoRca"},
        {0x1A35, 0xA0F2, 1, "fixedConnector"},
        {0x1A35, 0xFA01, 1, "fixedConnector"},
        {0x1A35, 0xA500, 1, ""},
        {0x1A56, 0x8007, 1, "fixedConnector"},
        {0x1A56, 0x8009, 1, ""},
        {0x1A56, 0x800C, 1, "fixedConnector"},
        {0x0000, 0x0000, std::nullopt, ""},
        // The names the General page shows for some boards, at the edges of their rows.
        {0x1A36, 0x10C1, 1, ""},
        {0x1A36, 0x10C2, 1, "vkm36vs"},
        {0x1A36, 0x10C3, 1, "vkm36vs"},
        {0x1A36, 0x10C4, 1, ""},
        {0x1A36, 0x1990, 1, ""},
        {0x1A36, 0x1991, 1, "vkm36vs"},
        {0x1A36, 0x1992, 1, ""},
        {0x1A36, 0x1993, 1, "vkm36vs"},
        {0x1A36, 0x1994, 1, "vkm36vs"},
        {0x1A36, 0x1995, 1, ""},
        {0x1A36, 0x8175, 1, ""},
        {0x1A36, 0x8176, 1, "vkm36vs"},
        {0x1A36, 0x8177, 1, ""},
        {0x1A35, 0x10C2, 1, ""},
        {0x1A60, 0x13BC, 1, ""},
        {0x1A60, 0x13BD, 1, "vkm36vs"},
        {0x1A60, 0x13BE, 1, ""},
        {0x1A61, 0x13BD, 1, ""},
        {0x1A36, 0x8185, 1, ""},
        {0x1A36, 0x8186, 1, "vkm41ve"},
        {0x1A36, 0x8187, 1, ""},
        {0x1A36, 0x81AE, 1, ""},
        {0x1A36, 0x81AF, 1, "vkm41ve"},
        {0x1A36, 0x81B0, 1, ""},
        {0x1A35, 0x8186, 1, ""},
    };
    // The pair and j23 go in directly as the first-stage inputs, and the message shows the pair
    // with the J23 value or "unanswered".
    for (const auto& c : cases)
        EXPECT_EQ(Describe(boards::ComputeFirstStageFlags({c.v, c.s, c.j23})), c.flags)
            << Hex(c.v, c.s) << " J23 " << (c.j23 ? std::to_string(*c.j23) : "unanswered");
}

// --- Bracket -------------------------------------------------------------------------

TEST(BoardFlagsBracket, RulesInOrder) {
    // kxLayout, model and revision default to false, 12 and 2, and only the first three cases
    // change them. There 1A4C:C0A0 reads "option" only with model 13 and revision 0x13 together,
    // and "none" when either differs. Without the KX layout the same pair reads "fixed", so the KX
    // rule comes before the pair's own.
    struct Case {
        std::uint16_t v, s;
        boards::ControllerId controller;
        const char* outcome;
        bool kxLayout = false;
        std::uint16_t model = 12, revision = 2;
    } cases[] = {
        {0x1A4C, 0xC0A0, kIch5, "option", true, 13, 0x13},
        {0x1A4C, 0xC0A0, kIch5, "none", true, 13, 0x12},
        {0x1A4C, 0xC0A0, kIch5, "none", true, 12, 0x13},
        {kNerid, NeridIn(1), kIch5, "fixed"},
        {kNerid, NeridIn(2), kIch5, "fixed"},
        {kNerid, NeridIn(3), kIch5, "none"},
        {kNerid, 0x0080, kIch5, "fixed"},
        {kNerid, 0x4471, kIch5, "full"},
        {kNerid, NeridKnownPlain(false), kIch5, "none"},
        {kNerid, NeridKnownPlain(true), kIch5, "none"},
        {kTavimax, 0x2001, kIch4, "full"},
        {0x1A4A, 0x1234, kIch5, "full"},
        {0x1A4A, 0x3142, kIch5, "none"},
        {0x1A4A, 0x3543, kIch5, "none"},
        {0x1A3A, 0xE00B, kIch5, "fixed"},
        {0x1A3A, 0xE00B, kIch4, "none"},
        {0x1A4C, 0xC580, kIch5, "fixed"},
        {0x1A4C, 0xC5B4, kIch5, "fixed"},
        {0x1A4C, 0xC5B5, kIch5, "none"},
        {0x1A4C, 0xC0A0, kIch5, "fixed"},
        {0x1A4C, 0xC0B6, kIch5, "none"},
        {0x1A4C, 0xC010, kIch5, "none"},
        {0x1A4C, 0xC09C, kIch5, "none"},
        {0x1A4C, 0xC09D, kIch5, "fixed"},
        {0x1A4C, 0xC0B4, kIch5, "fixed"},
        {0x1A4C, 0xC0B9, kIch5, "none"},
        {0x1A4C, 0xC0BA, kIch5, "fixed"},
        {0x1A4C, 0xC0FF, kIch5, "fixed"},
        {0x1A4C, 0xC100, kIch5, "center"},
        {0x1A4C, 0xC1FF, kIch5, "center"},
        {0x1A4C, 0xC200, kIch5, "none"},
        {0x1028, 0x011D, kIch5, "none"},
        {0x1A4B, 0x5626, kIch5, "full"},
        {0x1A4B, 0x5627, kIch5, "none"},
        {kPelor, 0x1013, kIch5, "fixed"},
        {kPelor, 0x1028, kIch5, "fixed"},
        {kPelor, 0x140D, kIch5, "none"},
        {kPelor, 0x1030, kIch5, "none"},
        {0x1A5D, 0x1610, kIch5, "fixed"},
        {0x1234, 0x1032, kIch5, "fixed"},
        {kPelor, 0x1032, kIch5, "fixed"},
        {0x1A58, 0x4727, kIch5, "full"},
        {0x1A58, 0x4727, kIch4, "none"},
        {0x1A58, 0x473D, kSis, "full"},
        {0x1A58, 0x4765, kIch4, "full"},
        {0x1A58, 0x4769, kVia, "full"},
        {0x1A58, 0x4767, kIch5, "none"},
        {0x1A58, 0x01E6, kNvidia, "full"},
        {0x1A5E, 0x1005, kIch5, "full"},
        {0x1A5F, 0x5106, kIch5, "full"},
        {0x1A55, 0x8216, kIch5, "none"},
        {0x1A5C, 0x0010, kIch5, "none"},
    };
    // Each case starts from default second-stage inputs. The cases walk range edges on 1A4C: C010
    // and C09C give none; C09D, C0B4, C0BA and C0FF give fixed; C0B6 and C0B9 give none; C100 and
    // C1FF give center; C200 gives none.
    for (const auto& c : cases) {
        boards::SecondStageInputs in;
        in.board = {c.v, c.s, c.controller};
        in.kxLayout = c.kxLayout;
        in.codecModel = c.model;
        in.revision = c.revision;
        EXPECT_EQ(Describe(boards::ComputeSecondStageFlags(in).bracket), c.outcome)
            << Hex(c.v, c.s) << " on " << Hex(c.controller.vendor, c.controller.device)
            << (c.kxLayout ? " KX layout" : "");
    }
}

// --- S/PDIF disabled groups --------------------------------------------------------------

TEST(BoardFlagsSpdifDisabled, BoardsSettingsAndBracket) {
    // spi and spo go to disableSpiPage and disableSpoPage. Only 1 disables a group; 2 and -1 leave
    // both shown. Some boards disable groups by themselves: 1A58:01E3 only on kNvidia and
    // 1A39:200F only on kIch4. A kNerid id in list 5 keeps both groups.
    struct Case {
        std::uint16_t v, s;
        boards::ControllerId controller;
        int spi, spo;
        bool inDisabled, outDisabled;
    } cases[] = {
        {kNerid, 0x0080, kIch5, 0, 0, true, true},
        {kNerid, NeridIn(3), kIch5, 0, 0, true, true},
        {kNerid, NeridKnownPlain(false), kIch5, 0, 0, true, true},
        {kNerid, NeridKnownPlain(true), kIch5, 0, 0, false, false},
        {kNerid, 0x4471, kIch5, 0, 0, false, false},
        {0x1A3A, 0xD001, kIch5, 0, 0, true, true},
        {0x1A3A, 0xD003, kIch5, 0, 0, true, false},
        {0x1A5B, 0x318B, kIch5, 0, 0, false, true},
        {0x1A52, 0x004A, kIch5, 0, 0, true, true},
        {0x1A4A, 0x3141, kIch5, 0, 0, true, false},
        {0x1A57, 0x0589, kIch5, 0, 0, true, false},
        {0x1A50, 0x0405, kIch5, 0, 0, true, false},
        {0x1A58, 0x01E3, kNvidia, 0, 0, true, true},
        {0x1A58, 0x01E3, kIch5, 0, 0, false, false},
        {0x1A58, 0x4766, kIch4, 0, 0, true, true},
        {0x1A58, 0x4725, kVia, 0, 0, true, true},
        {0x1A58, 0x473E, kSis, 0, 0, true, true},
        {0x1A39, 0x200F, kIch4, 0, 0, true, true},
        {0x1A39, 0x200F, kIch5, 0, 0, false, false},
        {0x1A4C, 0xC0A0, kIch5, 1, 0, true, false},
        {0x1A4C, 0xC0A0, kIch5, 0, 1, false, true},
        {0x1A4C, 0xC0A0, kIch5, 2, -1, false, false},
    };
    for (const auto& c : cases) {
        boards::SecondStageInputs in;
        in.board = {c.v, c.s, c.controller};
        in.disableSpiPage = c.spi;
        in.disableSpoPage = c.spo;
        const auto f = boards::ComputeSecondStageFlags(in);
        EXPECT_EQ(f.spdifInDisabled, c.inDisabled) << Hex(c.v, c.s) << " [PAGES] " << c.spi;
        EXPECT_EQ(f.spdifOutDisabled, c.outDisabled) << Hex(c.v, c.s) << " [PAGES] " << c.spo;
    }
}

// --- S/PDIF groups ---------------------------------------------------------------------

TEST(BoardFlagsSpdifGroups, Choice) {
    // line, mute, f1 and request go to spdifInLinePresent, spdifSwitchPresent, propF1Answers and
    // spdifOutRequest. altSet, kxLayout, revision and spo default to false, false, 2 and 0.
    struct Case {
        const char* what;
        BoardKey board;
        std::uint16_t model;
        bool line, mute, f1, request;
        const char* groups;
        bool altSet = false, kxLayout = false;
        std::uint16_t revision = 2;
        int spo = 0;
    } cases[] = {
        {"0x1A4C needs no request",
         {0x1A4C, 0xC0A0, kIch5},
         12,
         true,
         true,
         true,
         false,
         "inout(70,24)"},
        {"output only", {0x1A4C, 0xC0A0, kIch5}, 12, false, true, true, false, "out(76,72)"},
        {"input only", {0x1A4C, 0xC0A0, kIch5}, 12, true, false, true, false, "in(72,56)"},
        {"model without output", {0x1A4C, 0xC0A0, kIch5}, 15, true, true, true, false, "in(72,56)"},
        {"other board without request", {0x1A5C, 0x0010, kIch5}, 12, false, true, true, false, ""},
        {"other board with request",
         {0x1A5C, 0x0010, kIch5},
         12,
         false,
         true,
         true,
         true,
         "out(76,72)"},
        {"disabled output beats the request",
         {0x1A5C, 0x0010, kIch5},
         12,
         true,
         true,
         true,
         true,
         "in(72,56)",
         false,
         false,
         2,
         1},
        {"F1 silent", {0x1A5C, 0x0010, kIch5}, 12, false, true, false, true, ""},
        {"0x1A58 needs no F1", {0x1A58, 0x473D, kSis}, 9, false, true, false, true, "out(76,72)"},
        {"KX front-panel edition",
         {0x1A34, 0x2A00, kIch4},
         13,
         false,
         true,
         true,
         false,
         "kxout",
         false,
         true,
         0x13},
        {"KX layout, older codec",
         {0x1A34, 0x2A00, kIch4},
         13,
         false,
         true,
         true,
         true,
         "out(76,72)",
         false,
         true,
         0x12},
        {"Nerid N1 has no output group",
         {kNerid, NeridIn(1), kIch5},
         12,
         false,
         true,
         true,
         true,
         ""},
        {"Nerid N2 has no output group",
         {kNerid, NeridIn(2), kIch5},
         12,
         false,
         true,
         true,
         true,
         ""},
        {"HD driver",
         {0x1A5C, 0x0010, {0x1F3A, 0x0A17}},
         18,
         false,
         true,
         false,
         false,
         "out(76,52)",
         true},
        {"HD driver with input",
         {0x8086, 0xE204, {0x1F3A, 0x0C41}},
         16,
         true,
         true,
         true,
         false,
         "inout(70,24)",
         true},
        {"HD model without output",
         {0x1A56, 0x8007, {0x1F3A, 0x0A2B}},
         17,
         false,
         true,
         true,
         true,
         "",
         true},
        {"board asking for output",
         {0x1A59, 0x1200, kIch4},
         12,
         false,
         false,
         false,
         false,
         "out(76,72)"},
        {"board asking for output, with input",
         {0x1A59, 0x1200, kIch4},
         12,
         true,
         false,
         false,
         false,
         "inout(70,24)"},
        {"board asking for output, disabled",
         {0x1A59, 0x1200, kIch4},
         12,
         false,
         false,
         false,
         false,
         "",
         false,
         false,
         2,
         1},
        {"same board, other controller", {0x1A59, 0x1200, kIch5}, 12, false, true, true, false, ""},
        {"Nerid 0x0080 loses its input", {kNerid, 0x0080, kIch5}, 14, true, true, true, true, ""},
    };
    // On 1A4C:C0A0 with model 12, line plus switch gives inout(70,24), no line gives out(76,72)
    // and no switch gives in(72,56); model 15 drops the output. Other boards show the output only
    // on request, and not when F1 is silent (1A58 excepted) or DisableSpoPage is 1. With the
    // alternate general set, the output sits at (76,52).
    for (const auto& c : cases) {
        boards::SecondStageInputs in;
        in.board = c.board;
        in.codecModel = c.model;
        in.revision = c.revision;
        in.spdifInLinePresent = c.line;
        in.spdifSwitchPresent = c.mute;
        in.propF1Answers = c.f1;
        in.spdifOutRequest = c.request;
        in.alternateGeneralSet = c.altSet;
        in.kxLayout = c.kxLayout;
        in.disableSpoPage = c.spo;
        const auto f = boards::ComputeSecondStageFlags(in);
        EXPECT_EQ(Describe(f.spdifGroups), c.groups) << c.what;
        // The S/PDIF page is expected exactly when some group is described, kxout alone included.
        EXPECT_EQ(f.showSpdifPage, *c.groups != '\0') << c.what;
    }
}

// On kIch4, 1A59:1200 sets spdifOutRequest itself, but not on kIch5. This matches the Choice cases
// where that board shows the output with no request given.
TEST(BoardFlagsSpdifGroups, BoardSetsTheOutputRequest) {
    boards::SecondStageInputs in;
    in.board = {0x1A59, 0x1200, kIch4};
    EXPECT_TRUE(boards::ComputeSecondStageFlags(in).spdifOutRequest);
    in.board.controller = kIch5;
    EXPECT_FALSE(boards::ComputeSecondStageFlags(in).spdifOutRequest);
}

// --- Gathering the inputs on a machine ---------------------------------------------------

std::string SettingsIni() {
    // ossndmgr.ini in the platform's Windows folder, joined with a backslash.
    return platform::GetWindowsDirectory() + "\\ossndmgr.ini";
}

// Replaces the file's whole content. A failed ASSERT here returns only from this helper, and the
// calling test goes on.
void WriteSettings(const std::string& text) {
    ASSERT_TRUE(platform::WriteWholeFile(
        SettingsIni(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

struct Built {
    boards::RegistryEditionValues registry;
    boards::FirstStageFlags first;
    boards::SecondStageFlags second;
};

// The construction order: identity, first stage, [ID] override, second stage.
Built Construct(boards::SpdifMixerFindings mixer) {
    // Each call takes a new DriverClient, so no [ID] override from an earlier call remains. The
    // first stage is gathered before ApplyIniIdentityOverrides and the second after, so [ID] keys
    // reach only the second stage.
    driver::DriverClient driver;
    driver.identity.DiscoverDevice();
    driver.identity.GatherIdentity();
    Built b;
    b.registry = boards::ReadRegistryEditionValues();
    b.first = boards::ComputeFirstStageFlags(boards::GatherFirstStageInputs(driver));
    driver.identity.ApplyIniIdentityOverrides(SettingsIni());
    b.second = boards::ComputeSecondStageFlags(
        boards::GatherSecondStageInputs(driver, b.registry, SettingsIni(), mixer));
    return b;
}

// mixer goes to the second stage as the S/PDIF mixer findings. The KX front profile gets "kxout"
// and kxFrontPanelSense, while hd-m16-kx-2a0f has the first-stage kx flag yet no KX layout value.
TEST(BoardFlagsOnMachines, ShippedProfiles) {
    struct Case {
        const char* profile;
        boards::SpdifMixerFindings mixer;
        bool kxLayout, powerPage;
        const char* first;
        const char* bracket;
        const char* groups;
        bool kxFrontPanelSense;
    } cases[] = {
        {"ac97-m12-ich5", {true, true}, false, true, "", "fixed", "inout(70,24)", false},
        {"ac97-m13-kx-front", {false, true}, true, false, "", "option", "kxout", true},
        {"hd-m16-kx-2a0f",
         {false, true},
         false,
         false,
         "kx dolby rcaColour arrangement=2",
         "none",
         "out(76,52)",
         false},
        {"hd-m16-intel-e204",
         {true, true},
         false,
         false,
         "vkm35 rearShutOff frontOptions fixedFront",
         "none",
         "inout(70,24)",
         false},
    };
    for (const auto& c : cases) {
        TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        const Built b = Construct(c.mixer);
        EXPECT_EQ(b.registry.kxLayout, c.kxLayout) << c.profile;
        EXPECT_EQ(b.registry.powerPageRequest, c.powerPage) << c.profile;
        EXPECT_EQ(Describe(b.first), c.first) << c.profile;
        EXPECT_EQ(Describe(b.second.bracket), c.bracket) << c.profile;
        EXPECT_EQ(Describe(b.second.spdifGroups), c.groups) << c.profile;
        EXPECT_EQ(b.second.kxFrontPanelSense, c.kxFrontPanelSense) << c.profile;
    }
}

TEST(BoardFlagsOnMachines, SettingsFileChangesOnlyTheSecondStage) {
    TempMachine machine("ac97-m12-ich5"); // driver pair 1A4C:C0A0
    ASSERT_TRUE(machine.ok()) << machine.error();
    // Taken once, before any settings are written; every case below must match it while the
    // bracket and groups change.
    const std::string driverFirst = Describe(Construct({true, true}).first);
    struct Case {
        const char* settings;
        const char* bracket;
        const char* groups;
    } cases[] = {
        {"", "fixed", "inout(70,24)"},
        {"[ID]\r\nSVID=1A34\r\nSSID=2A0F\r\n", "none", "in(72,56)"},
        {"[ID]\r\nSSID=C0B6\r\n", "none", "inout(70,24)"},
        {"[ID]\r\nSSID=c100zz\r\n", "center", "inout(70,24)"},
        {"[ID]\r\nSSID=x10\r\n", "none", "inout(70,24)"},
        {"[ID]\r\nSVID=nerid\r\nSSID=\r\n", "none", "in(72,56)"},
        {"[PAGES]\r\nDisableSpoPage=1\r\n", "fixed", "in(72,56)"},
        {"[PAGES]\r\nDisableSpiPage=1\r\nDisableSpoPage=yes\r\n", "fixed", "out(76,72)"},
        {"[ID]\r\nDID=24C5\r\nSVID=1A59\r\nSSID=1200\r\n", "none", "inout(70,24)"},
    };
    // SVID and SSID change only the pair the second stage sees: SSID=C0B6 alone gives "none" as in
    // the bracket table, and "c100zz" gives "center" as C100 does. DisableSpoPage=yes leaves the
    // output, where 1 removes it. DID=24C5 is kIch4's device id.
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        const Built b = Construct({true, true});
        EXPECT_EQ(Describe(b.first), driverFirst) << c.settings;
        EXPECT_EQ(Describe(b.second.bracket), c.bracket) << c.settings;
        EXPECT_EQ(Describe(b.second.spdifGroups), c.groups) << c.settings;
    }
}

// The traits go with the pair after the override, like the rest of the second stage.
TEST(BoardFlagsOnMachines, TraitsFollowTheSettingsFile) {
    TempMachine machine("ac97-m12-ich5"); // driver pair 1A4C:C0A0
    ASSERT_TRUE(machine.ok()) << machine.error();
    // The file is emptied first, so the plain traits come from the driver pair alone.
    WriteSettings("");
    boards::BoardTraits plain{};
    plain.jackSense.bracketName = "ZR4 Panel"; // the board's jack-sense bracket
    EXPECT_EQ(Construct({}).second.traits, plain);
    // An override to 1A33:81A0 brings that pair's traits, and an SVID of 1A35 with the driver's
    // SSID is enough for Edition::Tavimax.
    WriteSettings("[ID]\r\nSVID=1A33\r\nSSID=81A0\r\n");
    const boards::BoardTraits lumo = Construct({}).second.traits;
    EXPECT_TRUE(lumo.opensOnSpeakerPage);
    EXPECT_TRUE(lumo.micEffectPageLeftOut);
    EXPECT_FALSE(lumo.trayIconOffByDefault) << "codec 12";
    WriteSettings("[ID]\r\nSVID=1A35\r\n");
    EXPECT_EQ(Construct({}).second.traits.edition, boards::Edition::Tavimax);
}

// Text followed by zeros, `size` bytes in all.
std::vector<std::uint8_t> Padded(const char* text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    for (std::size_t i = 0; text[i] && i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

// SpoutPage counts only as one REG_BINARY byte, where 1 sets the request and 0 does not. PmPage
// counts as one byte, 0x80 setting it, but not as two. Layout matches only "KX", with or without a
// terminator and zero-padded up to 32 bytes. Lower case, "KXX", 33 bytes or 32 letters with no
// zero all miss.
TEST(BoardFlagsOnMachines, RegistryValuesOfTheWrongSizeKeepTheDefaults) {
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok()) << machine.error();
    const char* kCorvane = "Software\\Corvane\\AC97 Audio";
    const char* kOstrel = "Software\\Ostrel\\AC97 Audio";
    struct Case {
        const char* key;
        const char* name;
        platform::DWORD type;
        std::vector<std::uint8_t> data;
        bool kxLayout, spdifOutRequest, powerPage;
    } cases[] = {
        {kCorvane, "SpoutPage", platform::REG_BINARY, {0x01}, false, true, false},
        {kCorvane, "SpoutPage", platform::REG_BINARY, {0x00}, false, false, false},
        {kCorvane, "SpoutPage", platform::REG_BINARY, {}, false, false, false},
        {kCorvane, "SpoutPage", platform::REG_DWORD, {1, 0, 0, 0}, false, false, false},
        {kCorvane, "PmPage", platform::REG_BINARY, {0x80}, false, false, true},
        {kCorvane, "PmPage", platform::REG_BINARY, {1, 1}, false, false, false},
        {kOstrel, "Layout", platform::REG_SZ, {'K', 'X', 0}, true, false, false},
        {kOstrel, "Layout", platform::REG_SZ, {'K', 'X'}, true, false, false},
        {kOstrel, "Layout", platform::REG_SZ, {'k', 'x', 0}, false, false, false},
        {kOstrel, "Layout", platform::REG_SZ, {'K', 'X', 'X', 0}, false, false, false},
        {kOstrel, "Layout", platform::REG_SZ, Padded("KX", 32), true, false, false},
        {kOstrel, "Layout", platform::REG_SZ, Padded("KX", 33), false, false, false},
        {kOstrel, "Layout", platform::REG_SZ, std::vector<std::uint8_t>(32, 'K'), false, false,
         false},
    };
    for (const auto& c : cases) {
        // Before each case, all three values are deleted from both keys, so only this case's value
        // is present. DeleteValue's result is not checked, since a value may be absent.
        for (const char* key : {kCorvane, kOstrel}) {
            platform::RegistryKey k;
            ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::CurrentUser, key, k),
                      platform::ERROR_SUCCESS);
            for (const char* name : {"SpoutPage", "PmPage", "Layout"})
                k.DeleteValue(name);
        }
        platform::RegistryKey k;
        ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::CurrentUser, c.key, k),
                  platform::ERROR_SUCCESS);
        // The case's bytes and type are written as given, with the byte count as a DWORD.
        ASSERT_EQ(
            k.SetValue(c.name, c.type, c.data.data(), static_cast<platform::DWORD>(c.data.size())),
            platform::ERROR_SUCCESS);
        const auto v = boards::ReadRegistryEditionValues();
        // at names the value and its byte count in each failure message.
        const std::string at = std::string(c.name) + " of " + std::to_string(c.data.size());
        EXPECT_EQ(v.kxLayout, c.kxLayout) << at;
        EXPECT_EQ(v.spdifOutRequest, c.spdifOutRequest) << at;
        EXPECT_EQ(v.powerPageRequest, c.powerPage) << at;
    }
}

} // namespace
