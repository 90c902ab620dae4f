// The connector layout rows: every board of the fixed-connector flag has a row, the rows are
// well formed, and the row is found by the same pair that sets the flag.
#include "boards/ConnectorLayouts.h"
#include "boards/BoardFlags.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using boards::ConnectorSlot;

TEST(ConnectorLayouts, RowsAreWellFormed) {
    for (const boards::ConnectorLayout& row : boards::ConnectorLayouts()) {
        EXPECT_NE(row.modeMask, 0) << "a row offers at least one mode";
        EXPECT_LE(row.modeMask, 0x7F);
        EXPECT_FALSE(row.back.empty());
        std::set<ConnectorSlot> slots;
        for (const auto& list : {row.back, row.front})
            for (const boards::LayoutJack& j : list) {
                EXPECT_LT(static_cast<std::size_t>(j.slot), boards::kCaptionedSlots);
                EXPECT_TRUE(slots.insert(j.slot).second) << "a jack appears once";
            }
        // Every drawn jack has its picture.
        for (ConnectorSlot s : slots) {
            bool pictured = false;
            for (const boards::LayoutPicture& p : row.pictures)
                pictured = pictured || p.slot == s;
            EXPECT_TRUE(pictured) << static_cast<int>(s);
        }
    }
}

TEST(ConnectorLayouts, TheFixedConnectorBoardsHaveTheirRow) {
    struct Case {
        std::uint16_t vendor, id;
        bool fixed;
    } cases[] = {
        {0x1A35, 0xA0F2, true},  {0x1A35, 0xA0E2, true},  {0x1A35, 0xFA00, true},
        {0x1A35, 0xFA01, true},  {0x1A35, 0xA002, true},  {0x1A35, 0xAF12, true},
        {0x1A56, 0x8006, true},  {0x1A56, 0x8007, true},  {0x1A56, 0x8008, true},
        {0x1A56, 0x8009, false}, {0x1A56, 0x800A, true},  {0x1A56, 0x800C, true},
        {0x1A56, 0x800D, false}, {0x1A35, 0xA500, false}, {0x8086, 0xE204, false},
    };
    for (const Case& c : cases) {
        const boards::FirstStageFlags f = boards::ComputeFirstStageFlags({c.vendor, c.id, {}});
        EXPECT_EQ(f.fixedConnectorLayout, c.fixed) << std::hex << c.vendor << ":" << c.id;
        EXPECT_EQ(f.connectorLayout != nullptr, c.fixed) << std::hex << c.vendor << ":" << c.id;
    }
    // The stereo notebooks of the 0x8006 series offer headphone, two channels and Dolby only.
    const auto* row = boards::FindConnectorLayout({0x1A56, 0x8007, {}});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->modeMask, boards::layout_modes::kHeadphone | boards::layout_modes::kTwo |
                                 boards::layout_modes::kDolbyDigital51);
}

} // namespace
