// The speaker page's pure tables: the mode list of each family, what a channel mask read back
// means, and which setter a mode change goes to.
#include "pagekit/text/LanguageState.h"
#include "speakers/ModeChangeRoute.h"
#include "speakers/SpeakerModeList.h"
#include "speakers/SpeakerModes.h"
#include "speakers/SpeakerPicture.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace speakers;
using Tags = std::vector<std::uint32_t>;

// Lookups read the machine's language files: a machine without any gives the defaults.
class SpeakerModeList : public ::testing::Test {
  protected:
    // Built before each test of this fixture so that the language lookups read this machine's
    // files, which makes the captions checked below the default ones.
    testing_support::TempMachine machine_{"ac97-m12-ich5"};
};

// Builds the list with a fresh LanguageState and keeps only the tags, in list order, so the cases
// compare just which modes appear.
Tags TagsOf(const ModeListInputs& in) {
    const pagekit::text::LanguageState text;
    Tags tags;
    for (const ModeItem& item : BuildModeList(in, text))
        tags.push_back(item.tag);
    return tags;
}

TEST_F(SpeakerModeList, EachFamilyByChannelCount) {
    ASSERT_TRUE(machine_.ok()) << machine_.error();
    using K = ModeListKind;
    // Tag 3004 appears only at exactly eight channels, and seven gives none. Pelor stops at 3003
    // even with eight. Forced six channels leaves 3003 alone. HD adds 3005 and 3006 only when
    // Dolby answers. For layoutModes 0x23 the set bits are 0, 1 and 5, and the expected tags are
    // 3000, 3001 and 3005.
    struct Case {
        const char* what;
        ModeListInputs in;
        Tags expected;
    } cases[] = {
        {"AC'97 with 2 channels", {.kind = K::Ac97, .channels = 2}, {3000, 3001}},
        {"AC'97 with 4 channels", {.kind = K::Ac97, .channels = 4}, {3000, 3001, 3002}},
        {"AC'97 with 6 channels", {.kind = K::Ac97, .channels = 6}, {3000, 3001, 3002, 3003}},
        {"AC'97 with 8 channels", {.kind = K::Ac97, .channels = 8}, {3000, 3001, 3002, 3003, 3004}},
        {"AC'97 with 7 channels: no 8CH",
         {.kind = K::Ac97, .channels = 7},
         {3000, 3001, 3002, 3003}},
        {"forced six channels",
         {.kind = K::Ac97, .channels = 2, .forcedSixChannelMode = true},
         {3003}},
        {"Nerid lists like AC'97",
         {.kind = K::Nerid, .channels = 8},
         {3000, 3001, 3002, 3003, 3004}},
        {"Pelor with 2 channels", {.kind = K::Pelor, .channels = 2}, {3000, 3001}},
        {"Pelor with 4 channels", {.kind = K::Pelor, .channels = 4}, {3000, 3001, 3002}},
        {"Pelor with 8 channels: six at most",
         {.kind = K::Pelor, .channels = 8},
         {3000, 3001, 3002, 3003}},
        {"HD with 2 channels and Dolby",
         {.kind = K::HdAudio, .channels = 2, .dolbyAnswers = true},
         {3000, 3001, 3005, 3006}},
        {"HD with 6 channels, no Dolby",
         {.kind = K::HdAudio, .channels = 6},
         {3000, 3001, 3002, 3003}},
        {"HD without headphone (the stereo-headphone notebook)",
         {.kind = K::HdAudio, .channels = 8, .noHeadphone = true, .dolbyAnswers = true},
         {3001, 3002, 3003, 3004, 3005, 3006}},
        {"a layout row's modes",
         {.kind = K::HdAudio, .channels = 8, .layoutModes = std::uint8_t{0x23}},
         {3000, 3001, 3005}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagsOf(c.in), c.expected) << c.what;
}

// The list is expected to hold seven items, so index 0 is the headphone item, index 4 is eight
// channels, and indexes 5 and 6 are the two Dolby items.
TEST_F(SpeakerModeList, CaptionsJoinTheNumberAndTheSpeakerWord) {
    const pagekit::text::LanguageState text;
    const auto items = BuildModeList({.kind = ModeListKind::HdAudio,
                                      .channels = 8,
                                      .dolbyAnswers = true,
                                      .rearShutOffFeature = true},
                                     text);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].caption, "Headphone");
    EXPECT_EQ(items[1].caption, "2CH Speaker");
    EXPECT_EQ(items[4].caption, "8CH Speaker");
    EXPECT_EQ(items[5].caption, "Dolby Digital 5.1");
    EXPECT_EQ(items[6].caption, "Dolby Stereo");
    // The kxHdEdition flag keeps the same positions but uses its own captions; the last slot reads
    // Digital PCM Output there.
    const auto kx = BuildModeList(
        {.kind = ModeListKind::HdAudio, .channels = 8, .kxHdEdition = true, .dolbyAnswers = true},
        text);
    EXPECT_EQ(kx[1].caption, "2/2.1 Speaker Mode");
    EXPECT_EQ(kx[3].caption, "5.1 Speaker Mode");
    EXPECT_EQ(kx[4].caption, "7.1CH Speaker Mode");
    EXPECT_EQ(kx[6].caption, "Digital PCM Output");
}

// ModeFromChannelMask reads the node's mask together with its geometry. With geometry -1, masks 3
// and 0 read as mode 1, while with geometry 20 mask 3 reads as kStereoWide. Masks 7 and 1599
// (0x63F) are also expected to read as kStereoWide, whereas 263 (0x107) reads as mode 3.
TEST(SpeakerModes, ChannelMaskReadBack) {
    struct Case {
        std::int32_t mask, geometry;
        std::uint32_t mode;
    } cases[] = {
        {255, 20, 7},
        {63, 20, 6},
        {51, 20, 3},
        {263, 20, 3},
        {3, 20, kStereoWide},
        {3, -1, 1},
        {1599, 20, kStereoWide}, // the Nerid driver's 1599 reads as two channels
        {0, -1, 1},
        {7, 20, kStereoWide},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModeFromChannelMask(c.mask, c.geometry), c.mode) << c.mask << " " << c.geometry;
}

// Ac97IndexOfMode gives the item's position in the AC'97 list. kStereoWide and plain 4 share
// position 1, and mode 5, absent from the list, gives -1. ClosingChannelMask gives 255 for eight
// channels and 63 for Dolby Digital 5.1. ModeOfTag returns nullptr for 2999, just below the first
// tag 3000.
TEST(SpeakerModes, ListPositionsAndClosingMasks) {
    EXPECT_EQ(Ac97IndexOfMode(1), 0);
    EXPECT_EQ(Ac97IndexOfMode(kStereoWide), 1);
    EXPECT_EQ(Ac97IndexOfMode(4), 1) << "stereo without its geometry";
    EXPECT_EQ(Ac97IndexOfMode(3), 2);
    EXPECT_EQ(Ac97IndexOfMode(6), 3);
    EXPECT_EQ(Ac97IndexOfMode(7), 4);
    EXPECT_EQ(Ac97IndexOfMode(5), -1);
    EXPECT_EQ(ClosingChannelMask(*ModeOfTag(kTagEight)), 255);
    EXPECT_EQ(ClosingChannelMask(*ModeOfTag(kTagDolbyDigital51)), 63);
    EXPECT_EQ(ModeOfTag(kTagDigitalPcm)->directSound, kStereoWide);
    EXPECT_EQ(ModeOfTag(2999), nullptr);
}

// Flags are checked before the codec model: kxLayout wins over neridBackPanel, and either wins
// over the model. A Pelor edition goes to Pelor only while the five-jack view shows and the model
// is 13 or 14; with model 16 HdAudio wins, and with model 13 and the view hidden the route is
// Generic. Without flags, models 14, 16 and 17 each have a route of their own, and 22 and 12 go to
// Generic.
TEST(ModeChangeRoute, DispatchOrder) {
    using R = ModeChangeRoute;
    struct Case {
        ModeRouteInputs in;
        R route;
    } cases[] = {
        {{.kxLayout = true, .neridBackPanel = true, .codecModel = 16}, R::KxAc97},
        {{.neridBackPanel = true, .codecModel = 14}, R::Nerid},
        {{.pelorEdition = true, .pelorFiveJackShown = true, .codecModel = 13}, R::Pelor},
        {{.pelorEdition = true, .pelorFiveJackShown = false, .codecModel = 13}, R::Generic},
        {{.pelorEdition = true, .pelorFiveJackShown = true, .codecModel = 16}, R::HdAudio},
        {{.pelorEdition = true, .pelorFiveJackShown = true, .codecModel = 14}, R::Pelor},
        {{.codecModel = 14}, R::UniversalJack},
        {{.codecModel = 16}, R::HdAudio},
        {{.codecModel = 17}, R::HdModel17},
        {{.codecModel = 22}, R::Generic},
        {{.codecModel = 12}, R::Generic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseModeChangeRoute(c.in), c.route) << c.in.codecModel;
}

// Mode 5 has no picture, so its speaker list is empty; the other modes give two, four, six or
// eight speakers.
TEST(SpeakerPicture, SpeakersAndTestOrderOfEachMode) {
    using P = SpeakerPosition;
    EXPECT_EQ(SpeakersOfMode(1, false).size(), 2u);
    EXPECT_EQ(SpeakersOfMode(kStereoWide, false).size(), 2u);
    EXPECT_EQ(SpeakersOfMode(3, false).size(), 4u);
    EXPECT_EQ(SpeakersOfMode(6, false).size(), 6u);
    EXPECT_EQ(SpeakersOfMode(7, false).size(), 8u);
    EXPECT_TRUE(SpeakersOfMode(5, false).empty());
    // The automatic test for mode 7 starts at the right front, then goes to the left front, the
    // back pair, the centre, the subwoofer and finally the side pair.
    const std::vector<P> eight(AutoTestOrder(7).begin(), AutoTestOrder(7).end());
    EXPECT_EQ(eight, (std::vector<P>{P::RightFront, P::LeftFront, P::LeftBack, P::RightBack,
                                     P::Center, P::SubWoofer, P::RightSide, P::LeftSide}));
    const std::vector<P> headphone(AutoTestOrder(1).begin(), AutoTestOrder(1).end());
    EXPECT_EQ(headphone, (std::vector<P>{P::RightHeadPhone, P::LeftHeadPhone}));
    // The Dolby pictures take the back pair's place in 5.1 and the side pair's in 7.1.
    const auto six = SpeakersOfMode(6, true);
    EXPECT_NE(std::find(six.begin(), six.end(), P::DolbyLeftSurround), six.end());
    EXPECT_EQ(std::find(six.begin(), six.end(), P::LeftBack), six.end());
    const auto sevenOne = SpeakersOfMode(7, true);
    EXPECT_NE(std::find(sevenOne.begin(), sevenOne.end(), P::LeftBack), sevenOne.end());
    EXPECT_EQ(std::find(sevenOne.begin(), sevenOne.end(), P::LeftSide), sevenOne.end());
    // Each position maps to a single channel-mask bit, 0x400 for the right side and 0x8 for the
    // subwoofer, so the 1599 (0x63F) mask written for mode 7 includes the right-side bit.
    EXPECT_EQ(ChannelOfPosition(P::RightSide), 0x400u);
    EXPECT_EQ(ChannelOfPosition(P::SubWoofer), 0x8u);
}

} // namespace
