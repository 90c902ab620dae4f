// The names a profile gives line and control kinds.
#include "vhw/MixerTypeNames.h"

#include <array>

namespace vhw {
namespace {

using namespace mixer_type;

// One table row: the name a profile uses, the numeric type it maps to, and the class of field it
// may appear in.
struct TypeName {
    std::string_view name;
    std::uint32_t type;
    MixerTypeClass kind;
};

// Destination names start with DST_, source names with SRC_, and control names carry no prefix.
// Every name is distinct, and lookups compare names case-sensitively.
constexpr std::array kTypeNames{
    TypeName{"DST_UNDEFINED", kDstUndefined, MixerTypeClass::Destination},
    TypeName{"DST_DIGITAL", kDstDigital, MixerTypeClass::Destination},
    TypeName{"DST_LINE", kDstLine, MixerTypeClass::Destination},
    TypeName{"DST_MONITOR", kDstMonitor, MixerTypeClass::Destination},
    TypeName{"DST_SPEAKERS", kDstSpeakers, MixerTypeClass::Destination},
    TypeName{"DST_HEADPHONES", kDstHeadphones, MixerTypeClass::Destination},
    TypeName{"DST_WAVEIN", kDstWaveIn, MixerTypeClass::Destination},
    TypeName{"SRC_UNDEFINED", kSrcUndefined, MixerTypeClass::Source},
    TypeName{"SRC_DIGITAL", kSrcDigital, MixerTypeClass::Source},
    TypeName{"SRC_LINE", kSrcLine, MixerTypeClass::Source},
    TypeName{"SRC_MICROPHONE", kSrcMicrophone, MixerTypeClass::Source},
    TypeName{"SRC_SYNTHESIZER", kSrcSynthesizer, MixerTypeClass::Source},
    TypeName{"SRC_COMPACTDISC", kSrcCompactDisc, MixerTypeClass::Source},
    TypeName{"SRC_PCSPEAKER", kSrcPcSpeaker, MixerTypeClass::Source},
    TypeName{"SRC_WAVEOUT", kSrcWaveOut, MixerTypeClass::Source},
    TypeName{"SRC_AUXILIARY", kSrcAuxiliary, MixerTypeClass::Source},
    TypeName{"SRC_ANALOG", kSrcAnalog, MixerTypeClass::Source},
    TypeName{"ONOFF", kOnOff, MixerTypeClass::Control},
    TypeName{"MUTE", kMute, MixerTypeClass::Control},
    TypeName{"LOUDNESS", kLoudness, MixerTypeClass::Control},
    TypeName{"VOLUME", kVolume, MixerTypeClass::Control},
    TypeName{"MUX", kMux, MixerTypeClass::Control},
};

} // namespace

// A linear scan that requires both the class and the exact name. A valid name asked for under the
// wrong class gives nullopt.
std::optional<std::uint32_t> MixerTypeByName(std::string_view name, MixerTypeClass kind) {
    for (const auto& row : kTypeNames)
        if (row.kind == kind && row.name == name)
            return row.type;
    return std::nullopt;
}

// Matches by number alone, ignoring the class, and returns the first matching row in table order.
// A number with no row gives an empty string.
std::string MixerTypeName(std::uint32_t type) {
    for (const auto& row : kTypeNames)
        if (row.type == type)
            return std::string(row.name);
    return {};
}

} // namespace vhw
