/*
 * Builds the speaker page's mode list: which tags a board kind offers for its channel count, each
 * with a caption from ModeCaption. A caption is a channel prefix, plain or KX, joined to a
 * looked-up word. The headphone item and the two digital items are the exceptions and are
 * captioned on their own.
 */
#include "speakers/SpeakerModeList.h"

#include "pagekit/text/LanguageState.h"
#include "speakers/SpeakerModes.h"

namespace speakers {
namespace {

// The number prefixes of the channel items, plain and in the KX edition.
struct Prefix {
    std::uint32_t tag;
    const char* plain;
    const char* kx;
};
// Ordered by tag; a tag that is not listed here has no prefix caption.
constexpr Prefix kPrefixes[] = {
    {kTagTwo, "2CH ", "2/2.1 "},
    {kTagFour, "4CH ", "4/4.1 "},
    {kTagSix, "6CH ", "5.1 "},
    {kTagEight, "8CH ", "7.1CH "},
};

// The layout rows' mode bits, by tag.
std::uint8_t LayoutBit(std::uint32_t tag) {
    // The bit number is the tag's distance from the headphone tag: headphone is bit 0, and the tag
    // three above it is bit 3.
    return static_cast<std::uint8_t>(1u << (tag - kTagHeadphone));
}

} // namespace

QString ModeCaption(std::uint32_t tag, bool kxHdEdition, const pagekit::text::LanguageState& text) {
    switch (tag) {
    case kTagHeadphone:
        return text.LookupText("SpkCfg", "Headphone", "Headphone");
    case kTagDolbyDigital51:
        return text.LookupText("SpkCfg", "DB51Mode", "Dolby Digital 5.1");
    case kTagDigitalPcm:
        return QStringLiteral("Digital PCM Output");
    default:
        break;
    }
    for (const Prefix& p : kPrefixes)
        if (p.tag == tag)
            return kxHdEdition ? QString::fromLatin1(p.kx) +
                                     text.LookupText("SpkCfg", "KxSpkMode", "Speaker Mode")
                               : QString::fromLatin1(p.plain) +
                                     text.LookupText("SpkCfg", "SpkMode", "Speaker");
    // Any other tag has an empty caption.
    return {};
}

std::vector<ModeItem> BuildModeList(const ModeListInputs& in,
                                    const pagekit::text::LanguageState& text) {
    std::vector<ModeItem> items;
    const auto add = [&](std::uint32_t tag) {
        items.push_back({tag, ModeCaption(tag, in.kxHdEdition, text)});
    };
    // A forced six-channel mode overrides every other input.
    if (in.forcedSixChannelMode) {
        add(kTagSix);
        return items;
    }
    // A layout row overrides the board kind.
    if (in.layoutModes) {
        // A layout row names its modes; its two digital items keep their literal captions.
        for (std::uint32_t tag = kTagHeadphone; tag <= kTagDigitalPcm; ++tag) {
            if (!(*in.layoutModes & LayoutBit(tag)))
                continue;
            if (tag == kTagDolbyDigital51)
                items.push_back({tag, QStringLiteral("Dolby Digital 5.1")});
            else
                add(tag);
        }
        return items;
    }
    switch (in.kind) {
    case ModeListKind::Ac97:
    case ModeListKind::Nerid:
        add(kTagHeadphone);
        add(kTagTwo);
        // For AC'97 and Nerid, 4 channels add the 4CH item and 6 add the 6CH item; only exactly 8
        // adds 8CH.
        if (in.channels > 3)
            add(kTagFour);
        if (in.channels > 5)
            add(kTagSix);
        if (in.channels == 8)
            add(kTagEight);
        break;
    case ModeListKind::Pelor:
        add(kTagHeadphone);
        add(kTagTwo);
        // Pelor never offers eight channels, and its thresholds are lower: 3 channels already give
        // 4CH, where AC'97 needs 4.
        if (in.channels > 2)
            add(kTagFour);
        if (in.channels > 4)
            add(kTagSix);
        break;
    case ModeListKind::HdAudio:
        if (!in.noHeadphone)
            add(kTagHeadphone);
        add(kTagTwo);
        // Below 3 channels, only the two-channel item follows the headphone item.
        if (in.channels >= 3) {
            if (in.channels > 3)
                add(kTagFour);
            if (in.channels > 5)
                add(kTagSix);
            if (in.channels == 8)
                add(kTagEight);
        }
        // The digital items appear only when the driver answers the Dolby item.
        if (in.dolbyAnswers) {
            add(kTagDolbyDigital51);
            // With the rear shut-off feature, the PCM tag is captioned as Dolby Stereo.
            if (in.rearShutOffFeature)
                items.push_back(
                    {kTagDigitalPcm, text.LookupText("SpkCfg", "DBPCM_ST", "Dolby Stereo")});
            else
                add(kTagDigitalPcm);
        }
        break;
    }
    return items;
}

} // namespace speakers
