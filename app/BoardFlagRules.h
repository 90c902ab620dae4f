#pragma once
// The board tables behind the board feature flags. Each accessor returns one table; the rows
// live in BoardFlagRules.cpp and are read by the stage functions of BoardFlags.cpp.
#include "app/BoardMatch.h"

#include <cstdint>
#include <span>

namespace app {

inline constexpr std::uint16_t kNeridVendor = 0x1A31;
inline constexpr std::uint16_t kPelorVendor = 0x1A32;
inline constexpr std::uint16_t kLumoVendor = 0x1A33;
inline constexpr std::uint16_t kKxVendor = 0x1A34;
inline constexpr std::uint16_t kTavimaxVendor = 0x1A35;
inline constexpr std::uint16_t kOrvoVendor = 0x1A36;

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

namespace board_rules {

// --- First stage: the driver-reported pair ---------------------------------------------
std::span<const BoardMatch> Vkm35NameBoards();
std::span<const BoardMatch> Vkm36NameBoards();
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

// --- Boards named by later construction branches ------------------------------------
std::span<const BoardMatch> WizardOptionBoards();
std::span<const BoardMatch> ThreeJackBackPanelBoards();
std::span<const BoardMatch> FrontPanelFittedBoards();
std::span<const BoardMatch> TavimaxBracketBoards();

// The Nerid board lists the bracket and S/PDIF rules name (index 1..5; others are empty).
std::span<const IdRange> NeridList(int n);

} // namespace board_rules

} // namespace app
