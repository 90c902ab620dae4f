/*
 * Two pure functions turn a board's ids into feature flags by reading the rule tables.
 * ComputeFirstStageFlags sees only the driver-reported subsystem pair, with the controller left at
 * {0, 0}. As a result, table rows narrowed to one controller never match in that stage.
 * ComputeSecondStageFlags works on the pair after the override. It settles the board traits, the
 * KX front-panel sense, the bracket flags and the two disabled flags, and only then calls
 * ChooseSpdifGroups, which reads all of them.
 */
#include "boards/BoardFlags.h"

#include "boards/BoardFlagRules.h"

namespace boards {
namespace {

struct OutcomeFlags {
    BracketOutcome outcome;
    BracketFlags flags;
};

// Flags are in BracketFlags order: option, settingRead, rearJack, centerJack. Fixed differs from
// Full only in not reading the setting. NoneWithoutSpdif has the same flags as None; its extra
// effect is carried separately as bracketRemovesSpdif.
constexpr OutcomeFlags kBracketOutcomes[] = {
    {BracketOutcome::Full, {true, true, true, true}},
    {BracketOutcome::Fixed, {true, false, true, true}},
    {BracketOutcome::None, {false, false, false, false}},
    {BracketOutcome::CenterOnly, {true, false, false, true}},
    {BracketOutcome::NoneWithoutSpdif, {false, false, false, false}},
};

// A linear scan of the table above. An outcome missing from the table yields all-false flags.
constexpr BracketFlags FlagsOf(BracketOutcome outcome) {
    for (const auto& row : kBracketOutcomes)
        if (row.outcome == outcome)
            return row.flags;
    return {};
}

// An empty range list contains nothing and returns false.
bool InRanges(std::span<const IdRange> ranges, std::uint16_t value) {
    for (const IdRange& r : ranges)
        if (r.Contains(value))
            return true;
    return false;
}

// Each placement is shown, left, top. For example, the input group goes at left 72, top 56.
constexpr GroupPlacement kInGroup{true, 72, 56};
constexpr GroupPlacement kOutGroup{true, 76, 72};
constexpr GroupPlacement kOutGroupAlternateSet{true, 76, 52};
constexpr GroupPlacement kInOutGroup{true, 70, 24};

// The S/PDIF groups, after the disabled flags are settled.
void ChooseSpdifGroups(const SecondStageInputs& in, SecondStageFlags& f) {
    const BoardKey& board = in.board;
    SpdifGroups& g = f.spdifGroups;
    // The input group needs the mixer's recording source and must not be disabled.
    if (f.spdifInLinePresent && !f.spdifInDisabled)
        g.in = kInGroup;
    // Such a board asks for its output group itself; a disabled output still wins.
    if (AnyMatch(rules::SpdifOutRequestBoards(), board) && !f.spdifOutDisabled) {
        // Setting the request here makes the later `f.spdifOutRequest` test pass even when the
        // registry made no request.
        f.spdifOutRequest = true;
        g.out = kOutGroup;
    }
    if (f.spdifSwitchPresent && !f.spdifOutDisabled &&
        InRanges(rules::SpdifOutModels(), in.codecModel)) {
        // Either the F1 answer or a board exemption is required before any ordinary or KX output
        // group.
        if (in.propF1Answers || AnyMatch(rules::SpdifOutWithoutF1Boards(), board)) {
            // With the KX front-panel codec, only the KX output flag is set; that group gets no
            // placement here.
            if (f.kxFrontPanelSense)
                g.kxOut = true;
            else if (!AnyMatch(rules::NoSpdifOutGroupBoards(), board) &&
                     (AnyMatch(rules::SpdifOutWithoutRequestBoards(), board) || f.spdifOutRequest))
                g.out = kOutGroup;
        }
        // Inside the outer test, this replaces whatever was chosen above. It shows the output
        // group at 76, 52 even when the F1 or board checks failed.
        if (in.alternateGeneralSet)
            g.out = kOutGroupAlternateSet;
    }
    // When both groups would show, the single combined group at 70, 24 replaces them. The KX
    // output flag is never merged.
    if (g.in.shown && g.out.shown) {
        g.inOut = kInOutGroup;
        g.in.shown = false;
        g.out.shown = false;
    }
    f.showSpdifPage = g.in.shown || g.out.shown || g.inOut.shown || g.kxOut;
}

} // namespace

FirstStageFlags ComputeFirstStageFlags(const FirstStageInputs& in) {
    // The controller stays {0, 0}, so only rows without a controller can match.
    const BoardKey board{in.subsystemVendorId, in.subsystemId, {}};
    FirstStageFlags f;
    f.vkm35NameOverride = AnyMatch(rules::Vkm35NameBoards(), board);
    f.vkm36NameOverride = AnyMatch(rules::Vkm36NameBoards(), board);
    // The first matching row wins. With no match, the name stays Identified.
    if (const CodecNameRow* row = FirstMatch(rules::GeneralPageCodecNames(), board))
        f.generalPageCodecName = row->name;
    f.kxBoard = AnyMatch(rules::KxBoards(), board);
    f.dolbyPictureBoard = AnyMatch(rules::DolbyPictureBoards(), board);
    f.rearShutOffFeature = AnyMatch(rules::RearShutOffBoards(), board);
    // Every rear shut-off board also gets the front-panel options.
    f.intelFrontPanelOptions =
        f.rearShutOffFeature || AnyMatch(rules::ExtraFrontPanelOptionBoards(), board);
    // Only the low 16 bits count: an answer of 0x00010003 gives arrangement 3. An unanswered item
    // gives 1.
    f.frontRearArrangement =
        in.generalJ23 ? static_cast<std::uint16_t>(*in.generalJ23 & 0xFFFF) : std::uint16_t{1};
    // Requires arrangement 1 or 3, the rear shut-off feature and a listed vendor.
    f.fixedFrontJacks = (f.frontRearArrangement == 1 || f.frontRearArrangement == 3) &&
                        f.rearShutOffFeature && AnyMatch(rules::FixedFrontJackVendors(), board);
    f.lumoRcaBoard = AnyMatch(rules::LumoRcaBoards(), board);
    f.rcaColourBoard = AnyMatch(rules::RcaColourBoards(), board);
    f.fixedConnectorLayout = AnyMatch(rules::FixedConnectorBoards(), board);
    f.connectorLayout = FindConnectorLayout(board);
    return f;
}

SecondStageFlags ComputeSecondStageFlags(const SecondStageInputs& in) {
    SecondStageFlags f;
    // Traits use the overridden key, including its controller, so controller-narrowed rows can
    // match here.
    f.traits = ComputeBoardTraits({in.board, in.codecModel});
    f.kxFrontPanelSense = KxFrontPanelSense(in.kxLayout, in.codecModel, in.revision);
    f.spdifInLinePresent = in.spdifInLinePresent;
    f.spdifSwitchPresent = in.spdifSwitchPresent;
    f.spdifOutRequest = in.spdifOutRequest;

    bool bracketRemovesSpdif = false;
    // Only the option flag can become true. The other three bracket flags stay false, and the KX
    // path never removes S/PDIF.
    if (in.kxLayout) {
        // The KX edition has its own front-panel sensing instead of a bracket.
        f.bracket.option = f.kxFrontPanelSense;
    } else {
        const BracketRow* row = FirstMatch(rules::BracketRules(), in.board);
        // A board with no bracket row gets no bracket.
        const BracketOutcome outcome = row ? row->outcome : BracketOutcome::None;
        f.bracket = FlagsOf(outcome);
        bracketRemovesSpdif = outcome == BracketOutcome::NoneWithoutSpdif;
    }

    // Only the value 1 disables; 0, 2 or −1 leave the page enabled.
    f.spdifInDisabled = in.disableSpiPage == 1 || bracketRemovesSpdif ||
                        AnyMatch(rules::SpdifInDisabledBoards(), in.board);
    f.spdifOutDisabled = in.disableSpoPage == 1 || bracketRemovesSpdif ||
                         AnyMatch(rules::SpdifOutDisabledBoards(), in.board);
    // Must come after both disabled flags, since the group choice tests them.
    ChooseSpdifGroups(in, f);
    return f;
}

} // namespace boards
