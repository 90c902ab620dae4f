#pragma once
// The driver's items: one row per item (or run of items with one meaning) giving its set, its
// name and the data size of each direction it takes. The transport's size checks, the named
// item constants of Items.h and the accessors of Operations.h all read this one table.
#include "driver/PropertySets.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace driver {

enum class Direction { Get, Set };

struct ItemSize {
    std::uint32_t bytes = 0;
    bool noRequest = false; // answered with success without asking the driver
};

// A missing size: the item does not take that direction, and a request fails unsent.
struct ItemSizes {
    std::optional<ItemSize> get, set;
};

constexpr ItemSizes Both(std::uint32_t bytes) {
    return {ItemSize{bytes}, ItemSize{bytes}};
}
constexpr ItemSizes Both(std::uint32_t getBytes, std::uint32_t setBytes) {
    return {ItemSize{getBytes}, ItemSize{setBytes}};
}
constexpr ItemSizes GetOnly(std::uint32_t bytes) {
    return {ItemSize{bytes}, std::nullopt};
}
constexpr ItemSizes SetOnly(std::uint32_t bytes) {
    return {std::nullopt, ItemSize{bytes}};
}
// Nothing to send and nothing to fail, in either direction.
constexpr ItemSizes Quiet() {
    return {ItemSize{0, true}, ItemSize{0, true}};
}

struct ItemRow {
    PropertySet set;
    std::uint32_t first, last; // one item, or a run of items sharing name and sizes
    std::string_view name;
    ItemSizes sizes;
};

namespace item_rows {
using S = PropertySet;

// clang-format off
inline constexpr ItemRow kTable[] = {
    // EAX 2.0 listener set: the published property ids and the 56-byte all-parameters block.
    {S::EaxListener, 0, 0, "EaxNone", Quiet()},
    {S::EaxListener, 1, 1, "EaxAllParameters", Both(56)},
    {S::EaxListener, 2, 2, "EaxRoom", Both(4)},
    {S::EaxListener, 3, 3, "EaxRoomHF", Both(4)},
    {S::EaxListener, 4, 4, "EaxRoomRolloffFactor", Both(4)},
    {S::EaxListener, 5, 5, "EaxDecayTime", Both(4)},
    {S::EaxListener, 6, 6, "EaxDecayHFRatio", Both(4)},
    {S::EaxListener, 7, 7, "EaxReflections", Both(4)},
    {S::EaxListener, 8, 8, "EaxReflectionsDelay", Both(4)},
    {S::EaxListener, 9, 9, "EaxReverb", Both(4)},
    {S::EaxListener, 10, 10, "EaxReverbDelay", Both(4)},
    {S::EaxListener, 11, 11, "EaxEnvironment", Both(4)},
    {S::EaxListener, 12, 12, "EaxEnvironmentSize", Both(4)},
    {S::EaxListener, 13, 13, "EaxEnvironmentDiffusion", Both(4)},
    {S::EaxListener, 14, 14, "EaxAirAbsorptionHF", Both(4)},
    {S::EaxListener, 15, 15, "EaxFlags", Both(4)},

    // Sound effects.
    {S::A, 0, 0, "VoiceCancel", Both(4)},
    {S::A, 1, 1, "KaraokeKey", Both(4)},
    {S::B, 0, 0, "EnvironmentEffect", Both(4)},
    {S::C, 0, 0, "SoundEffectSwitch", SetOnly(4)},

    // Equalizer: single values, and the whole block.
    {S::E, 0, 38, "EqualizerValue", Both(4)},
    {S::E, 39, 39, "EqualizerBlock", Both(120)},

    // S/PDIF output and power management.
    {S::F, 1, 1, "SpdifOutputMode", Both(2)},
    {S::F, 2, 2, "PowerManagementOn", Both(4)},
    {S::F, 3, 3, "PowerDownWait", Both(2)},
    {S::F, 4, 4, "ExternalAmpPowerDown", Both(4)},
    {S::F, 5, 5, "PowerDownOnBatteryOnly", Both(4)},
    {S::F, 6, 6, "PowerLevel", Both(2)},
    {S::F, 8, 8, "Ac97SpdifRate", Both(4)},

    // Jacks, jack sensing and universal jacks.
    {S::G, 0, 2, "SenseCode", GetOnly(2)}, // line out, line in, mic in
    {S::G, 3, 3, "UajAutoMode", Both(2)},
    {S::G, 4, 5, "UajDetect", SetOnly(0)}, // connectors #1, #2; sent with an empty buffer
    {S::G, 6, 7, "UajConnectorFunction", Both(2)},
    {S::G, 8, 9, "ConnectorPlugged", GetOnly(2)}, // also the front headphone / line in presence
    {S::G, 10, 10, "SenseStart", SetOnly(2)},
    {S::G, 11, 11, "SenseEnd", SetOnly(2)},
    {S::G, 12, 12, "SenseSource", SetOnly(2)},
    {S::G, 13, 15, "JackPlugged", GetOnly(2)}, // line out, line in, mic in
    {S::G, 16, 16, "UajDetectionDone", GetOnly(2)},
    {S::G, 17, 17, "UajSupport", GetOnly(2)},
    {S::G, 18, 18, "JackSenseSupport", GetOnly(2)},
    {S::G, 19, 19, "JackSenseOption", Both(2)},
    {S::G, 20, 20, "G20", Both(2)}, // no operation uses it
    {S::G, 26, 26, "LineInAsOutput", SetOnly(2)},
    {S::G, 27, 27, "MicInAsOutput", SetOnly(2)},
    {S::G, 28, 28, "SenseRunMark", SetOnly(2)},
    {S::G, 29, 31, "UioType", Both(2)},
    {S::G, 32, 34, "UioCorrection", SetOnly(2)},
    {S::G, 35, 35, "FrontMicPlugged", GetOnly(2)},

    // Pin widgets, by jack position 0..15 (configuration words: pin complexes 32..39).
    {S::H, 0, 15, "PinOutputSwitch", Both(2)},
    {S::H, 16, 31, "PinFunctionRecord", Both(20)},
    {S::H, 32, 39, "PinConfigDefault", GetOnly(4)},
    {S::H, 65, 65, "DolbyDigitalListed", SetOnly(2)},

    // The general set, I or J as chosen.
    {S::General, 0, 0, "CodecIdentity", GetOnly(6)},
    {S::General, 1, 1, "SpeakerChannelMask", Both(4)},
    {S::General, 2, 2, "SpdifInputRelock", SetOnly(4)},
    {S::General, 3, 3, "SpdifInputStatus", GetOnly(4)},
    {S::General, 4, 4, "Subsystem", GetOnly(4)},
    {S::General, 6, 6, "CenterSubwooferSwap", Both(4)},
    {S::General, 7, 7, "MaxChannels", GetOnly(4)},
    {S::General, 8, 8, "StereoGeometry", Both(4)},
    {S::General, 9, 9, "General9", GetOnly(2)}, // no operation uses it
    {S::General, 10, 10, "AutoJackSwitching", Both(4)},
    {S::General, 12, 12, "General12", Both(4)}, // no operation uses it
    {S::General, 13, 13, "Ac97SpdifPassThrough", Both(4)},
    {S::General, 16, 16, "PcmOutputLevel", Both(2)},
    {S::General, 21, 21, "UioMode", SetOnly(2)},
    {S::General, 22, 22, "Ac97ChannelCount", SetOnly(2)},
    {S::General, 23, 23, "SenseMute", Both(2)},
    {S::General, 24, 25, "UajConnectorOutput", SetOnly(2)},
    {S::General, 26, 35, "General26To35", Both(4)}, // no operation uses them
    {S::General, 36, 39, "General36To39", Both(2)}, // no operation uses them

    // Set I and set J reached directly, whatever the general choice.
    {S::I, 17, 17, "LoudnessLevel", Both(2)},
    {S::I, 18, 18, "LoudnessSwitch", Both(2)},
    {S::J, 19, 19, "NewerDriverProbe", GetOnly(4)},
    {S::J, 20, 20, "HdChannelCount", Both(4)},
    {S::J, 21, 21, "AudioWizardAllowed", GetOnly(4)},
    {S::J, 23, 23, "OutputArrangement", GetOnly(4)},
    {S::J, 24, 24, "SpdifPageAllowed", GetOnly(4)},
    {S::J, 25, 25, "AutoSpdifRateOffered", GetOnly(4)},
    {S::J, 26, 26, "JackSensing", Both(12)},
    {S::J, 28, 28, "PageSuppression", GetOnly(2)},

    // Global reverb, speaker node, microphone effects and the other private sets.
    {S::K, 0, 0, "ReverbSettings", Both(48)},
    {S::K, 1, 1, "ReverbOn", Both(4)},
    {S::L, 0, 0, "SpeakerNodeChannels", Both(4)},
    {S::L, 1, 1, "SpeakerNodeGeometry", Both(4)},
    {S::M, 0, 0, "NoiseSuppression", Both(4)},
    {S::M, 1, 1, "BeamForming", Both(4)},
    {S::M, 2, 2, "EchoCancellation", Both(4)},
    {S::N, 0, 0, "DolbyDigitalOutput", Both(2)},
    {S::O, 0, 0, "HdSpdifPassThrough", Both(4)},
    {S::P, 0, 0, "SpdifRatesOffered", GetOnly(4)},
    {S::P, 1, 1, "SpdifRate", Both(4)},
    {S::P, 6, 6, "AutoSpdifRate", Both(4)},
    {S::Q, 0, 9, "LightBand", Both(4)},
    {S::Q, 11, 13, "LightBandSetting", Both(4, 2)}, // read back as 4 bytes, written as 2
    {S::R, 0, 0, "DriverBuild", GetOnly(4)},
    {S::R, 1, 2, "DriverText", GetOnly(80)},
};
// clang-format on

constexpr bool RowsAreSound() {
    for (const ItemRow& a : kTable) {
        if (a.first > a.last || a.name.empty())
            return false;
        for (const ItemRow& b : kTable)
            if (&a != &b &&
                (a.name == b.name || (a.set == b.set && a.first <= b.last && b.first <= a.last)))
                return false;
    }
    return true;
}
static_assert(RowsAreSound(), "every item in one row only, every name once");

} // namespace item_rows

inline constexpr auto& kItemTable = item_rows::kTable;

// The row holding an item; null when the driver has no such item for the program.
constexpr const ItemRow* FindItemRow(PropertySet set, std::uint32_t item) {
    for (const ItemRow& r : kItemTable)
        if (r.set == set && item >= r.first && item <= r.last)
            return &r;
    return nullptr;
}

} // namespace driver
