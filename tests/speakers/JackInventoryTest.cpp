// The HD-audio jack inventory from pin configuration words.
#include "speakers/JackInventory.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::optional<std::int32_t>>;

TEST(JackInventory, CountsRearAndFrontJacksFromUsableWords) {
    // Location in bits 24..27 (1 rear, 2 front), colour in bits 12..15, connectivity bits 30..31.
    const Words words{
        0x01014010,   // 32 line out: rear, green
        0x01011012,   // 33 rear: rear, black
        0x411111F0,   // 34 unused: beyond the usable range
        std::nullopt, // 35 the driver refused
        0x01A19030,   // 36 mic in: rear, pink
        0x02A19040,   // 37 front mic: front, pink
        0,            // 38 empty
        0x02214050,   // 39 front headphone
    };
    const auto inv = speakers::BuildJackInventory(words);
    EXPECT_EQ(inv.rearJacks, 3);
    EXPECT_EQ(inv.frontJacks, 2);
    EXPECT_TRUE(inv.frontPanelPresent);
    EXPECT_TRUE(inv.rearRetasking);
    EXPECT_EQ(inv.failedItems, std::vector<std::uint32_t>{35});
    ASSERT_EQ(inv.jacks.size(), 5u);
    EXPECT_EQ(inv.jacks[0].pinItem, 32u);
    EXPECT_EQ(inv.jacks[0].colour, 4);
    EXPECT_EQ(inv.jacks[1].colour, 1);
    EXPECT_EQ(inv.jacks[3].pinItem, 37u);
}

TEST(JackInventory, NoFrontPanelAndNoRetasking) {
    const Words fourRear{0x01014010, 0x01011012, 0x01016011, 0x01012014, 0, 0, 0, 0};
    auto inv = speakers::BuildJackInventory(fourRear);
    EXPECT_EQ(inv.rearJacks, 4);
    EXPECT_FALSE(inv.rearRetasking) << "only exactly three rear jacks can be retasked";
    EXPECT_FALSE(inv.frontPanelPresent);

    // A negative word inside the range is decoded too: front location, connectivity 3.
    const Words negative{0, 0, 0, 0, 0, -0x3E000000, 0, 0};
    inv = speakers::BuildJackInventory(negative);
    EXPECT_EQ(inv.frontJacks, 1);
    EXPECT_TRUE(inv.frontPanelPresent);
}

TEST(JackInventory, DecodesEveryField) {
    const auto r = speakers::DecodePinConfig(39, 0x9231C0A5u);
    EXPECT_EQ(r.sequence, 5);
    EXPECT_EQ(r.association, 0xA);
    EXPECT_EQ(r.misc, 0);
    EXPECT_EQ(r.colour, 0xC);
    EXPECT_EQ(r.connection, 1);
    EXPECT_EQ(r.device, 3);
    EXPECT_EQ(r.location, 2);
    EXPECT_EQ(r.grossLocation, 1);
    EXPECT_EQ(r.connectivity, 2);
}

} // namespace
