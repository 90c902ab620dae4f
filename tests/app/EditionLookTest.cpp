// The edition look: the HD-audio branch, the KX layout, then the maker's edition.
#include "app/EditionLook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using boards::Edition;

// One table row: the inputs and board traits, then the expected title, icon and logo. transparent
// defaults to true and kxHdEdition to false, so most rows omit them.
struct LookCase {
    const char* name;
    app::EditionInputs in;
    boards::BoardTraits board;
    const char* title;
    const char* icon;
    const char* logo; // "" for none
    bool transparent = true;
    bool kxHdEdition = false;
};

// Only the codec model is set; every other input keeps its default.
app::EditionInputs Codec(std::uint16_t model) {
    app::EditionInputs in;
    in.codecModel = model;
    return in;
}

TEST(EditionLook, Choice) {
    // The title most cases expect.
    constexpr const char* kCorvane = "CorVane Sound Manager";
    app::EditionInputs kx16 = Codec(16);
    kx16.kxBoard = true;
    // kxHd is kx16 plus the alternate general set, so the hd_kx_board and hd_kx_edition cases
    // differ in that one flag.
    app::EditionInputs kxHd = kx16;
    kxHd.alternateGeneralSet = true;
    app::EditionInputs sixOn12 = Codec(12);
    sixOn12.fixedSixChannel = true;
    app::EditionInputs model18 = Codec(18);
    model18.model18Variant = true;
    app::EditionInputs kxLayout = Codec(12);
    kxLayout.kxLayout = true;
    const LookCase cases[] = {
        {"default", Codec(12), {}, kCorvane, "CORVANEICON", "CORVANELOGO"},
        {"model_18_keeps_the_default",
         model18,
         {.edition = Edition::Nerid},
         kCorvane,
         "CORVANEICON",
         "CORVANELOGO"},
        {"hd_kx_board", kx16, {}, kCorvane, "MAINICON", "KXLOGO"},
        {"hd_kx_edition", kxHd, {}, "Sonivex", "MAINICON", "", true, true},
        {"hd_tavimax_logo",
         Codec(16),
         {.edition = Edition::Tavimax, .hdAudioTavimaxLogo = true},
         kCorvane,
         "CORVANEICON",
         "TAVIMAXLOGO",
         false},
        {"hd_tavimax_ordinary_logo",
         Codec(16),
         {.edition = Edition::Tavimax},
         kCorvane,
         "CORVANEICON",
         "CORVANELOGO"},
        {"six_channels_go_the_hd_way",
         sixOn12,
         {.edition = Edition::Nerid},
         kCorvane,
         "CORVANEICON",
         "CORVANELOGO"},
        {"kx_layout", kxLayout, {.edition = Edition::Nerid}, kCorvane, "CORVANEICON", "KXLOGO"},
        {"nerid",
         Codec(12),
         {.edition = Edition::Nerid},
         "Nerid Sound Manager",
         "NERIDICON",
         "NERIDLOGO"},
        {"pelor",
         Codec(14),
         {.edition = Edition::Pelor},
         "PELOR AUDIO EQ",
         "CORVANEICON",
         "PELORLOGO"},
        {"tavimax_on_14",
         Codec(14),
         {.edition = Edition::Tavimax},
         kCorvane,
         "CORVANEICON",
         "TAVIMAXLOGO",
         false},
        {"orvo_on_14", Codec(14), {.edition = Edition::Orvo}, kCorvane, "CORVANEICON", "ORVOLOGO"},
        {"orvo_on_13",
         Codec(13),
         {.edition = Edition::Orvo},
         kCorvane,
         "CORVANEICON",
         "CORVANELOGO"},
    };
    for (const LookCase& c : cases) {
        // Each case calls ChooseEditionLook with only its own inputs and traits.
        const app::EditionLook look = app::ChooseEditionLook(c.in, c.board);
        // Every expectation streams the case name, so a failure reports which row broke.
        EXPECT_EQ(look.title, c.title) << c.name;
        EXPECT_EQ(look.icon, c.icon) << c.name;
        EXPECT_EQ(look.logo.name, c.logo) << c.name;
        // Transparency is compared only when the chosen logo has a name; with no logo the flag
        // goes unchecked.
        if (!look.logo.name.empty()) {
            EXPECT_EQ(look.logo.transparent, c.transparent) << c.name;
        }
        EXPECT_EQ(look.kxHdEdition, c.kxHdEdition) << c.name;
    }
}

} // namespace
