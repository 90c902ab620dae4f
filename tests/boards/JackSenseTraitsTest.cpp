// The jack-sense pages' board differences, case by case at the boundaries of each row.
#include "boards/JackSenseTraits.h"

#include <gtest/gtest.h>

namespace {

using boards::BoardKey;
using boards::ComputeJackSenseTraits;

// Builds a board key whose last two arguments fill the inner pair; the nVidia and reset cases
// below set that pair, and the others leave it at zero.
BoardKey Key(std::uint16_t vendor, std::uint16_t id, std::uint16_t cv = 0, std::uint16_t cd = 0) {
    return {vendor, id, {cv, cd}};
}

TEST(JackSenseTraits, BracketLooksAndNamesByVendor) {
    const struct {
        BoardKey key;
        std::string_view surround, cenLfe, name;
        bool lookedUp;
    } cases[] = {
        {Key(0x1A35, 0x2001), "CONNECTOR_BLUE", "CONNECTOR_ORANGE", "SURROUND-KIT", true},
        {Key(0x1A31, 0x4471), "CONNECTOR_GREEN", "CONNECTOR_GREEN", "S-Bracket", false},
        {Key(0x1A32, 0x1028), "CONNECTOR_ORANGE", "CONNECTOR_ORANGE", "", false},
        {Key(0x1A4A, 0x1234), "CONNECTOR_BLUE", "CONNECTOR_PINK", "K58 Bracket", false},
        {Key(0x1A4B, 0x5626), "CONNECTOR_GREEN", "CONNECTOR_PINK", "", false},
        {Key(0x1A4C, 0xC0A0), "CONNECTOR_BLACK", "CONNECTOR_ORANGE", "ZR4 Panel", false},
        {Key(0x1A4D, 0x4473), "CONNECTOR_BLACK", "CONNECTOR_ORANGE", "", false},
    };
    // Every row runs with the same second argument, 12, so any difference between rows comes from
    // the key alone. An empty expected name means the board has no bracket name, and only the
    // first row's name is marked as looked up.
    for (const auto& c : cases) {
        const auto t = ComputeJackSenseTraits(c.key, 12);
        EXPECT_EQ(t.surroundPicture, c.surround) << c.key.subsystemVendor;
        EXPECT_EQ(t.cenLfePicture, c.cenLfe) << c.key.subsystemVendor;
        EXPECT_EQ(t.bracketName, c.name) << c.key.subsystemVendor;
        EXPECT_EQ(t.bracketNameLookedUp, c.lookedUp) << c.key.subsystemVendor;
    }
}

TEST(JackSenseTraits, FlagsFollowTheirBoardsAndCodecs) {
    // Neighbouring keys are paired so each flag is pinned at its edge: vendor 0x1A35 against
    // 0x1A34 here; below, the same board at 13 and 14 for the state read, and ids 0x4471, 0x4472
    // and 0x4473 for the bracket.
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A35, 0x0001), 12).manualSelection);
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1A34, 0x0001), 12).manualSelection);
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A5A, 0x2005), 14).autoSenseOffByDefault);
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A35, 0x2001), 13).readsUajState);
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1A35, 0x2001), 14).readsUajState);
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A31, 0x4471), 14).sideJackOnBracket);
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A31, 0x4472), 14).wideGuide);
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1A31, 0x4473), 14).sideJackOnBracket);
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1A31, 0x4471), 13).sideJackOnBracket);
    // The nVidia case needs the board and its controller.
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1A4D, 0x4473, 0x10DE, 0x00EA), 14).nvidiaSenseCase);
    // The same board with another controller pair loses the case.
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1A4D, 0x4473, 0x8086, 0x24D5), 14).nvidiaSenseCase);
    // Both ids set the reset with controller 0x8086:0x24D5, while 0x24C5 in the last line does
    // not.
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1234, 0x045A, 0x8086, 0x24D5), 14).uioTypesReset);
    EXPECT_TRUE(ComputeJackSenseTraits(Key(0x1234, 0x048E, 0x8086, 0x24D5), 14).uioTypesReset);
    EXPECT_FALSE(ComputeJackSenseTraits(Key(0x1234, 0x048E, 0x8086, 0x24C5), 14).uioTypesReset);
}

} // namespace
