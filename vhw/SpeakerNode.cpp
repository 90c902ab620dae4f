/*
 * Reads the shared row table both ways between the driver's speaker node and DirectSound speaker
 * configurations, skipping rows meant for the other direction and taking the first row that
 * matches.
 */
#include "vhw/SpeakerNode.h"

namespace vhw {

std::uint32_t SpeakerConfigFromNode(std::uint32_t mask, std::int32_t geometry) {
    for (const SpeakerNodeRow& r : kSpeakerNodeRows) {
        if (r.way == NodeWay::ToNode || r.mask != mask)
            continue;
        switch (r.geometry) {
        // A non-headphone geometry skips this row, so mask 0x3 falls through to the stereo row.
        case NodeGeometry::Headphone:
            if (geometry != kHeadphoneGeometry)
                continue;
            return r.config;
        case NodeGeometry::Carried:
            // Mask 0x3 with geometry 5 gives 4 | 5 << 16 = 0x50004, while geometry 0 or any
            // negative value other than -1 carries the wide geometry 20 instead.
            return r.config |
                   (static_cast<std::uint32_t>(geometry > 0 ? geometry : kWideGeometry) & 0xFF)
                       << 16;
        case NodeGeometry::Ignored:
            return r.config;
        }
    }
    return 0;
}

void NodeFromSpeakerConfig(std::uint32_t config, std::uint32_t& mask, std::int32_t& geometry) {
    for (const SpeakerNodeRow& r : kSpeakerNodeRows) {
        if (r.way == NodeWay::FromNode || r.config != (config & 0xFF))
            continue;
        mask = r.mask;
        if (r.geometry == NodeGeometry::Headphone) {
            geometry = kHeadphoneGeometry;
        } else if (r.geometry == NodeGeometry::Carried) {
            const auto g = static_cast<std::int32_t>((config >> 16) & 0xFF);
            // Rows that ignore geometry leave the caller's geometry as it was.
            geometry = g ? g : kWideGeometry;
        }
        return;
    }
}

} // namespace vhw
