// The page flags and the menu layout they give.
#include "app/MenuLayout.h"
#include "app/PageFlagRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::Page;

// Collects the flagged pages in kPages order, whatever order the flags were set in, so each
// expected list is written in that order.
std::vector<Page> Shown(const app::PageFlags& f) {
    std::vector<Page> out;
    for (const auto& row : app::kPages)
        if (f[row.page])
            out.push_back(row.page);
    return out;
}

// The board field value-initialises BoardTraits, so a case names only the traits it needs with
// designated initialisers.
struct FlagCase {
    const char* name;
    app::PageFlagInputs in;
    std::vector<Page> expected;
    bool languageComboOnSoundEffectPage = false;
    boards::BoardTraits board{};
};

// Base AC97 inputs with codec model m and reverb; the cases below copy and change them.
app::PageFlagInputs Ac97(std::uint16_t m) {
    app::PageFlagInputs in;
    in.codecModel = m;
    in.reverbSupported = true;
    return in;
}

std::vector<FlagCase> Cases() {
    std::vector<FlagCase> c;
    c.push_back({"plain_ac97", Ac97(12), {Page::SoundEffect, Page::Hrtf, Page::General}});
    // Compared with plain_ac97, the HRTF page goes when reverb is unsupported.
    auto noReverb = Ac97(12);
    noReverb.reverbSupported = false;
    c.push_back({"no_reverb_no_hrtf", noReverb, {Page::SoundEffect, Page::General}});
    // JackSense needs propG18 exactly 1 on model 12: a value of 2, model 11 or the
    // jackSensePageLeftOut trait each leave it out. powerPageRequest adds Power.
    auto js = Ac97(12);
    js.propG18 = 1;
    js.powerPageRequest = true;
    c.push_back({"jack_sense_and_power",
                 js,
                 {Page::SoundEffect, Page::Hrtf, Page::General, Page::Power, Page::JackSense}});
    auto js2 = Ac97(12);
    js2.propG18 = 2;
    c.push_back({"jack_sense_counts_only_1", js2, {Page::SoundEffect, Page::Hrtf, Page::General}});
    auto jsWrongModel = Ac97(11);
    jsWrongModel.propG18 = 1;
    c.push_back({"jack_sense_not_on_model_11",
                 jsWrongModel,
                 {Page::SoundEffect, Page::Hrtf, Page::General}});
    auto jsExcluded = Ac97(12);
    jsExcluded.propG18 = 1;
    c.push_back({"jack_sense_excluded_board",
                 jsExcluded,
                 {Page::SoundEffect, Page::Hrtf, Page::General},
                 false,
                 {.jackSensePageLeftOut = true}});
    // On model 13 with kxLayout and revision 0x13 only three pages remain, HRTF and General among
    // those dropped, and the language combo moves onto the sound effect page.
    auto kxFront = Ac97(13);
    kxFront.kxLayout = true;
    kxFront.revision = 0x13;
    kxFront.propG18 = 1;
    kxFront.propG17 = 1;
    kxFront.showSpdifPage = true;
    c.push_back({"kx_front_panel_edition",
                 kxFront,
                 {Page::SoundEffect, Page::Spdif, Page::AudioWizard},
                 true});
    // propG17 of 1 on model 13 gives no Uaj page when the board trait leaves it out, while propG17
    // of 3 on model 9 shows it.
    auto tavimaxUaj = Ac97(13);
    tavimaxUaj.propG17 = 1;
    c.push_back({"tavimax_13_has_no_uaj",
                 tavimaxUaj,
                 {Page::SoundEffect, Page::Hrtf, Page::General},
                 false,
                 {.uajPageLeftOut = true}});
    auto uaj = Ac97(9);
    uaj.propG17 = 3;
    c.push_back({"uaj", uaj, {Page::SoundEffect, Page::Hrtf, Page::General, Page::Uaj}});

    app::PageFlagInputs hd;
    hd.codecModel = 16;
    hd.alternateGeneralSet = true;
    hd.reverbSupported = true;
    hd.audioWizardBoard = true;
    hd.micEffectAnswers = true;
    hd.general16Answers = true;
    hd.privateStatus0 = 0;
    hd.generalJ21 = 1;
    c.push_back({"hd_wizard_board",
                 hd,
                 {Page::SoundEffect, Page::Hrtf, Page::General, Page::MicEffect, Page::AudioWizard,
                  Page::PcmVolume}});
    // With generalJ21 unanswered, AudioWizard goes and the other five pages stay.
    auto noJ21 = hd;
    noJ21.generalJ21.reset();
    c.push_back({"hd_unanswered_j21_hides_wizard",
                 noJ21,
                 {Page::SoundEffect, Page::Hrtf, Page::General, Page::MicEffect, Page::PcmVolume}});
    // Only the low 16 bits of generalJ21 count; here they are zero, so AudioWizard goes as if
    // unanswered.
    auto garbage = hd;
    garbage.generalJ21 = 0xFFFF0000;
    c.push_back({"hd_j21_low_word_only",
                 garbage,
                 {Page::SoundEffect, Page::Hrtf, Page::General, Page::MicEffect, Page::PcmVolume}});
    // With privateStatus0 at 1, Advance stands where General was. MicEffect is left out by the
    // trait, and AudioWizard and PcmVolume go too.
    auto lumo = hd;
    lumo.privateStatus0 = 1;
    lumo.generalJ21.reset();
    lumo.general16Answers = false;
    c.push_back({"lumo_advanced_no_mic",
                 lumo,
                 {Page::SoundEffect, Page::Hrtf, Page::Advance},
                 false,
                 {.micEffectPageLeftOut = true}});
    // A generalJ28 of 3 leaves only General, reverb support notwithstanding.
    auto j28 = hd;
    j28.generalJ28 = 3;
    j28.generalJ21 = 0;
    j28.micEffectAnswers = false;
    j28.general16Answers = false;
    c.push_back({"j28_hides_effects_and_hrtf", j28, {Page::General}});
    return c;
}

TEST(PageFlags, Decisions) {
    for (const auto& c : Cases()) {
        const auto d = app::DecidePageFlags(c.in, c.board);
        EXPECT_EQ(Shown(d.flags), c.expected) << c.name;
        EXPECT_EQ(d.languageComboOnSoundEffectPage, c.languageComboOnSoundEffectPage) << c.name;
    }
}

TEST(MenuLayout, SlotsInMenuOrder) {
    app::PageFlags three; // sound effect, HRTF, General
    // With three entries in one row, the row sits at top 85 against 70 for the first of several
    // rows. The third entry starts at left 382.
    const auto one = app::LayoutMenu(three, false);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0].page, Page::SoundEffect);
    EXPECT_EQ(one[0].left, 81);
    EXPECT_EQ(one[0].top, 85) << "one row sits 15 pixels lower";
    EXPECT_EQ(one[2].page, Page::General);
    EXPECT_EQ(one[2].left, 382);

    // These six pages and the three that default flags carry make nine; rows come back in menu
    // order, not in the order set here.
    app::PageFlags many;
    for (Page p : {Page::SpeakerConfig, Page::Spdif, Page::MicEffect, Page::AudioWizard,
                   Page::PcmVolume, Page::FrontSpeaker})
        many[p] = 1;
    const auto rows = app::LayoutMenu(many, false);
    const std::vector<Page> order{Page::SoundEffect, Page::SpeakerConfig, Page::Hrtf,
                                  Page::General,     Page::Spdif,         Page::MicEffect,
                                  Page::AudioWizard, Page::PcmVolume,     Page::FrontSpeaker};
    ASSERT_EQ(rows.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(rows[i].page, order[i]) << i;
    // Entries 0 and 4 open rows at top 70 and 99, 29 pixels apart. Entry 8 opens a third row at
    // left 231 and top 41, above the first.
    EXPECT_EQ(rows[0].top, 70);
    EXPECT_EQ(rows[4].top, 99);
    EXPECT_EQ(rows[8].left, 231);
    EXPECT_EQ(rows[8].top, 41) << "the third row must not cover the first";

    // With true as the second argument no entries come back, even with nine pages flagged.
    EXPECT_TRUE(app::LayoutMenu(many, true).empty()) << "the KX board places its own menu";

    // With every page in kPages flagged, the layout stops at 11 entries.
    app::PageFlags all;
    for (const auto& row : app::kPages)
        all[row.page] = 1;
    EXPECT_EQ(app::LayoutMenu(all, false).size(), 11u) << "no more entries than slots";
}

} // namespace
