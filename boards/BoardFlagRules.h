#pragma once
// The board tables behind the board feature flags. Each accessor returns one table; the rows
// live in BoardFlagRules.cpp and are read by the stage functions of BoardFlags.cpp.
#include "boards/BoardFlags.h"
#include "boards/BoardMatch.h"
#include "boards/BoardVendors.h"

#include <cstdint>
#include <span>

namespace boards {

// What a bracket row decides; BoardFlags.cpp turns it into the four bracket flags.
enum class BracketOutcome {
    Full,
    Fixed,
    None,
    CenterOnly,       // option and centre jack only, the setting is not read
    NoneWithoutSpdif, // none, and neither S/PDIF group exists
};

struct BracketRow {
    BoardMatch match;
    BracketOutcome outcome;
};

struct CodecNameRow {
    BoardMatch match;
    BoardCodecName name;
};

namespace rules {

// --- First stage: the driver-reported pair ---------------------------------------------
std::span<const BoardMatch> Vkm35NameBoards();
std::span<const BoardMatch> Vkm36NameBoards();
std::span<const CodecNameRow> GeneralPageCodecNames();
std::span<const BoardMatch> KxBoards();
std::span<const BoardMatch> DolbyPictureBoards();
std::span<const BoardMatch> RearShutOffBoards();
// Boards with the front panel options beyond those with the rear shut-off.
std::span<const BoardMatch> ExtraFrontPanelOptionBoards();
std::span<const BoardMatch> FixedFrontJackVendors();
std::span<const BoardMatch> LumoRcaBoards();
std::span<const BoardMatch> RcaColourBoards();
std::span<const BoardMatch> FixedConnectorBoards();

// --- Second stage: the pair after the settings file's [ID] override ---------------------
// Without the KX layout these decide the bracket; no match means none.
std::span<const BracketRow> BracketRules();
std::span<const BoardMatch> SpdifInDisabledBoards();
std::span<const BoardMatch> SpdifOutDisabledBoards();
// Boards that set the S/PDIF-output request themselves and always show the output group.
std::span<const BoardMatch> SpdifOutRequestBoards();
// Codec models whose S/PDIF output group may exist.
std::span<const IdRange> SpdifOutModels();
// Boards that offer the output group without the F1 answer / without the output request.
std::span<const BoardMatch> SpdifOutWithoutF1Boards();
std::span<const BoardMatch> SpdifOutWithoutRequestBoards();
std::span<const BoardMatch> NoSpdifOutGroupBoards();

// The Nerid board lists the bracket and S/PDIF rules name (index 1..5; others are empty).
std::span<const IdRange> NeridList(int n);

} // namespace rules

} // namespace boards
