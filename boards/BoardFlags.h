#pragma once
// Board feature flags: what the driver cannot tell about a board (a bracket with extra jacks, a
// front panel wired one fixed way, RCA sockets, an S/PDIF connector not fitted), decided from the
// board tables. Construction evaluates them in two stages and keeps the results; pages only read
// them. The functions here are pure: BoardFlagInputs.h gathers their inputs from the machine.
#include "boards/BoardMatch.h"
#include "boards/BoardTraits.h"
#include "boards/ConnectorLayouts.h"

#include <cstdint>
#include <optional>

namespace boards {

// --- First stage: construction step 4, the pair the driver reports ------------------------

struct FirstStageInputs {
    std::uint16_t subsystemVendorId = 0, subsystemId = 0;
    std::optional<std::uint32_t> generalJ23; // set J item 23; nothing when unanswered
};

// The name some boards sell their codec under, shown on the General page only.
enum class BoardCodecName { Identified, Vkm36Vs, Vkm41Ve };

struct FirstStageFlags {
    bool vkm35NameOverride = false; // the codec is named "VKM35"
    bool vkm36NameOverride = false; // the codec is named "VKM36"
    BoardCodecName generalPageCodecName = BoardCodecName::Identified;
    bool kxBoard = false;
    bool dolbyPictureBoard = false;
    bool rearShutOffFeature = false;
    bool intelFrontPanelOptions = false;
    std::uint16_t frontRearArrangement = 1;
    bool fixedFrontJacks = false;
    bool lumoRcaBoard = false;
    bool rcaColourBoard = false;
    bool fixedConnectorLayout = false;
    // The board's row of the connector layout table, by the same pair as the flag above.
    const ConnectorLayout* connectorLayout = nullptr;

    friend bool operator==(const FirstStageFlags&, const FirstStageFlags&) = default;
};

FirstStageFlags ComputeFirstStageFlags(const FirstStageInputs& in);

// --- Second stage: construction step 9.2, after the settings file's [ID] override ---------

struct SecondStageInputs {
    BoardKey board;
    std::uint16_t codecModel = 0;
    std::uint16_t revision = 0; // the codec's revision word
    bool alternateGeneralSet = false;
    bool kxLayout = false;
    bool spdifOutRequest = false; // the registry's S/PDIF-output request ("SpoutPage")
    int disableSpiPage = 0;       // settings file [PAGES]; only 1 disables
    int disableSpoPage = 0;
    bool spdifInLinePresent = false; // the mixer's S/PDIF recording source was found
    bool spdifSwitchPresent = false; // the mixer's S/PDIF playback mute was found
    bool propF1Answers = false;
};

struct BracketFlags {
    bool option = false;      // BracketOption: the jack-sense bracket box exists
    bool settingRead = false; // BracketSettingRead: "UseBracket" is read
    bool rearJack = false;
    bool centerJack = false;

    friend bool operator==(const BracketFlags&, const BracketFlags&) = default;
};

struct GroupPlacement {
    bool shown = false;
    int left = 0, top = 0;

    friend bool operator==(const GroupPlacement&, const GroupPlacement&) = default;
};

// The groups of the S/PDIF page that exist, and where construction puts them.
struct SpdifGroups {
    GroupPlacement in;    // SPDIFPanel_In_GroupBox
    GroupPlacement out;   // SPDIFPanel_Out_GroupBox
    GroupPlacement inOut; // SPDIFPanel_InOut_GroupBox, standing for both
    bool kxOut = false;   // SPDIFPanel_KX_Out_GroupBox, placed by the KX edition

    friend bool operator==(const SpdifGroups&, const SpdifGroups&) = default;
};

struct SecondStageFlags {
    bool kxFrontPanelSense = false;
    BracketFlags bracket;
    bool spdifInDisabled = false;
    bool spdifOutDisabled = false;
    bool spdifInLinePresent = false;
    bool spdifSwitchPresent = false;
    bool spdifOutRequest = false; // the registry's request, or set by the board itself
    SpdifGroups spdifGroups;
    bool showSpdifPage = false; // what the group choice gives ShowSpdifPage (0 otherwise)
    // The board's traits, from the same pair and the codec model: what later steps and the
    // pages read instead of the board ids.
    BoardTraits traits;
};

SecondStageFlags ComputeSecondStageFlags(const SecondStageInputs& in);

// The KX AC'97 edition with the front-panel codec, which many page rules name.
constexpr bool KxFrontPanelSense(bool kxLayout, std::uint16_t codecModel, std::uint16_t revision) {
    return kxLayout && codecModel == 13 && revision >= 0x13;
}

// Everything construction keeps, for the program's state object.
struct BoardFeatureFlags {
    FirstStageFlags first;
    SecondStageFlags second;
};

} // namespace boards
