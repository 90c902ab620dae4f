// The speaker node's table read both ways: every row reads and writes what it says, the rows
// read both ways come back unchanged, and each configuration is written by exactly one row.
#include "vhw/SpeakerNode.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace vhw;

constexpr std::int32_t kNarrowGeometry = 5; // any geometry that is not the wide default

// The node geometry a row reads from.
std::int32_t GeometryOf(const SpeakerNodeRow& r) {
    return r.geometry == NodeGeometry::Headphone ? kHeadphoneGeometry : kNarrowGeometry;
}

// The configuration a row reads to, with the geometry it carries.
std::uint32_t ConfigOf(const SpeakerNodeRow& r) {
    return r.geometry == NodeGeometry::Carried ? r.config | std::uint32_t{kNarrowGeometry} << 16
                                               : r.config;
}

TEST(SpeakerNode, EveryRowReadsAndWritesWhatItSaysAndTwoWayRowsRoundTrip) {
    for (const SpeakerNodeRow& r : kSpeakerNodeRows) {
        SCOPED_TRACE(testing::Message() << "config " << r.config << " mask " << r.mask);
        if (r.way != NodeWay::ToNode) {
            EXPECT_EQ(SpeakerConfigFromNode(r.mask, GeometryOf(r)), ConfigOf(r));
        }
        if (r.way == NodeWay::FromNode)
            continue;
        constexpr std::int32_t kUntouched = 77;
        std::uint32_t mask = 0;
        std::int32_t geometry = kUntouched;
        NodeFromSpeakerConfig(ConfigOf(r), mask, geometry);
        EXPECT_EQ(mask, r.mask);
        EXPECT_EQ(geometry, r.geometry == NodeGeometry::Ignored ? kUntouched : GeometryOf(r));
        if (r.way == NodeWay::Both) {
            EXPECT_EQ(SpeakerConfigFromNode(mask, geometry), ConfigOf(r)) << "config, node, config";
        }
    }
}

TEST(SpeakerNode, EachConfigurationIsWrittenByOneRowAndReadBackFromItsMask) {
    for (std::uint32_t config = kSpeakerHeadphone; config <= kSpeaker51Surround; ++config) {
        SCOPED_TRACE(config);
        int writers = 0;
        for (const SpeakerNodeRow& r : kSpeakerNodeRows)
            writers += r.config == config && r.way != NodeWay::FromNode;
        EXPECT_EQ(writers, 1);
        std::uint32_t mask = 0;
        std::int32_t geometry = 0;
        NodeFromSpeakerConfig(config, mask, geometry);
        // What was written reads back as some configuration, never as none.
        EXPECT_NE(SpeakerConfigFromNode(mask, geometry), 0u);
    }
}

TEST(SpeakerNode, StereoDefaultsToWideAndUnknownValuesChangeNothing) {
    EXPECT_EQ(SpeakerConfigFromNode(0x3, 0), kSpeakerStereo | std::uint32_t{kWideGeometry} << 16);
    EXPECT_EQ(SpeakerConfigFromNode(0x3, -7), kSpeakerStereo | std::uint32_t{kWideGeometry} << 16);
    std::uint32_t mask = 0;
    std::int32_t geometry = 0;
    NodeFromSpeakerConfig(kSpeakerStereo, mask, geometry);
    EXPECT_EQ(geometry, kWideGeometry);

    EXPECT_EQ(SpeakerConfigFromNode(0x7, 0), 0u);
    mask = 0x1234;
    geometry = 9;
    for (const std::uint32_t config : {0u, 10u, 0x100u}) {
        NodeFromSpeakerConfig(config, mask, geometry);
        EXPECT_EQ(mask, 0x1234u) << config;
        EXPECT_EQ(geometry, 9) << config;
    }
}

} // namespace
