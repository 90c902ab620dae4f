// The codec name of the General page and the hardware dialog.
#include "sysinfo/CodecName.h"

#include <gtest/gtest.h>

namespace {

using boards::BoardCodecName;

// Each row gives the board name and the two fixed-name flags, then the name each place must show:
// the General page shows the board's own name when there is one, the dialog keeps the identified
// "CV-662", and either flag puts its fixed name in both places, with VKM35 winning when both are
// set, as the last row shows.
TEST(CodecName, BoardNamesOnTheGeneralPageOnlyAndFixedNamesEverywhere) {
    const struct {
        BoardCodecName board;
        bool vkm35, vkm36;
        const char *general, *dialog;
    } cases[] = {
        {BoardCodecName::Identified, false, false, "CV-662", "CV-662"},
        {BoardCodecName::Vkm36Vs, false, false, "VKM36-VS", "CV-662"},
        {BoardCodecName::Vkm41Ve, false, false, "VKM41-VE", "CV-662"},
        {BoardCodecName::Identified, true, false, "VKM35", "VKM35"},
        {BoardCodecName::Identified, false, true, "VKM36", "VKM36"},
        {BoardCodecName::Vkm41Ve, true, true, "VKM35", "VKM35"},
    };
    for (const auto& c : cases) {
        sysinfo::CodecNameInputs in;
        in.identified = "CV-662";
        in.boardName = c.board;
        in.vkm35Name = c.vkm35;
        in.vkm36Name = c.vkm36;
        // Failures are tagged with the expected General page name so the failing row can be found.
        EXPECT_EQ(sysinfo::GeneralPageCodecName(in), c.general) << c.general;
        EXPECT_EQ(sysinfo::InformationDialogCodecName(in), c.dialog) << c.general;
    }
}

} // namespace
