#pragma once
// The items of the speaker page's mode list: which modes a board offers, with their captions and
// tags, from the codec's channel count and what the board and driver say.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pagekit::text {
class LanguageState;
}

namespace speakers {

enum class ModeListKind { Ac97, Nerid, Pelor, HdAudio };

struct ModeListInputs {
    ModeListKind kind = ModeListKind::Ac97;
    std::int32_t channels = 6;         // the codec's output channel count (general item 7)
    bool forcedSixChannelMode = false; // the only item is six channels
    bool noHeadphone = false;          // HD audio: no headphone item
    bool kxHdEdition = false;          // HD audio: the KX captions
    bool dolbyAnswers = false;         // HD audio: the driver answers the Dolby item
    bool rearShutOffFeature = false;   // HD audio: "Dolby Stereo" rather than the PCM output
    std::optional<std::uint8_t> layoutModes =
        std::nullopt; // a connector layout row's mode mask instead
};

struct ModeItem {
    std::uint32_t tag; // 3000 headphone .. 3006 Dolby stereo / PCM output (AC'97 lists too)
    QString caption;
};

std::vector<ModeItem> BuildModeList(const ModeListInputs& in,
                                    const pagekit::text::LanguageState& text);

// The caption of one plain mode item (for lists that add an item back).
QString ModeCaption(std::uint32_t tag, bool kxHdEdition, const pagekit::text::LanguageState& text);

} // namespace speakers
