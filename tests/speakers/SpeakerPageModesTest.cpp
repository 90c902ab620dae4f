// Choosing each mode of each speaker-page family writes the mode table's values to DirectSound,
// the driver's speaker node, the general channel items and the jack switches, and the page reads
// the same mode back, also after the program starts again.
#include "tests/speakers/SpeakerPageFixture.h"

#include "platform/Dialogs.h"
#include "speakers/SpeakerModes.h"

#include <filesystem>

namespace {

using namespace speaker_tests;
using speakers::SpeakerMode;

enum class Family { Generic, Pelor, Nerid, Hd, GenericOnHd };

struct ProfileCase {
    const char* profile;
    Family family;
    std::vector<std::uint32_t> listed; // the list's tags, in order
    bool retasks = false;              // HD: three rear jacks, line in and mic in become outputs
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.profile;
}

// What a family writes for a mode.
struct Expected {
    platform::DWORD directSound;
    std::int64_t nodeMask;
    std::optional<std::int64_t> nodeGeometry;
    std::int64_t channelMask, geometry;
};

Expected ExpectedOf(const SpeakerMode& m, Family family) {
    Expected e{m.directSound, m.nodeMask, m.nodeGeometry, m.channelMask, m.geometry};
    // Eight channels close with 255, except on the Nerid panels and the Pelor setter, which
    // have no closing step.
    if (family == Family::Generic || family == Family::Hd || family == Family::GenericOnHd)
        e.channelMask = speakers::ClosingChannelMask(m);
    return e;
}

// The page in each mode, for people to look at: screenshots/speakers/<profile>/<tag>.png.
void SavePicture(SpeakerWindow& window, const char* profile, std::uint32_t tag) {
    const auto dir =
        std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / "speakers" / profile;
    std::filesystem::create_directories(dir);
    // The front-device notice, on the notebooks that play through their front jacks first.
    platform::ScopedModalDialogAnswerer notice(1);
    window.Form().show();
    window.Form().ShowPage(Page::SpeakerConfig);
    QApplication::processEvents();
    window.Form().grab().save(
        QString::fromStdString((dir / (std::to_string(tag) + ".png")).string()));
}

class SpeakerPageModes : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(SpeakerPageModes, EachModeIsWrittenEverywhereAndReadBack) {
    const ProfileCase& c = GetParam();
    testing_support::TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedMessageBoxAnswerer boxes;
    auto window = std::make_unique<SpeakerWindow>();
    ASSERT_EQ(window->ListedTags(), c.listed);
    const bool hd = c.family == Family::Hd || c.family == Family::GenericOnHd;
    for (const std::uint32_t tag : c.listed) {
        SCOPED_TRACE(tag);
        const SpeakerMode& mode = *speakers::ModeOfTag(tag);
        ASSERT_TRUE(window->Choose(tag));
        const Expected e = ExpectedOf(mode, c.family);
        EXPECT_EQ(DirectSoundConfig(hd), e.directSound);
        EXPECT_EQ(MachineInt("L", 0), e.nodeMask);
        if (e.nodeGeometry) {
            EXPECT_EQ(MachineInt("L", 1), *e.nodeGeometry);
        }
        const char* general = hd ? "J" : "I";
        EXPECT_EQ(MachineInt(general, 1), e.channelMask);
        EXPECT_EQ(MachineInt(general, 8), e.geometry);
        switch (c.family) {
        case Family::Generic:
            EXPECT_EQ(MixerSwitch("Rear"), mode.channels >= 4);
            EXPECT_EQ(MixerSwitch("Center"), mode.channels >= 6);
            break;
        case Family::Nerid:
            // The eight-channel panel with its bracket keeps both shared jacks as inputs.
            EXPECT_EQ(MachineInt("I", 22), mode.channels);
            EXPECT_EQ(MachineInt("G", 30), 0);
            EXPECT_EQ(MachineInt("G", 31), 1);
            break;
        case Family::Hd:
            EXPECT_EQ(MachineInt("J", 20), mode.channels);
            EXPECT_EQ(MachineInt("H", 6), c.retasks && mode.channels >= 4 ? 1 : 0)
                << "line in as rear out";
            EXPECT_EQ(MachineInt("H", 4), c.retasks && mode.channels >= 6 ? 1 : 0)
                << "mic in as centre out";
            EXPECT_EQ(MachineInt("N", 0), tag == speakers::kTagDolbyDigital51 ? 1 : 0);
            break;
        case Family::Pelor:
        case Family::GenericOnHd:
            break;
        }
        EXPECT_EQ(window->Page().CurrentMode(), mode.directSound);
        SavePicture(*window, c.profile, tag);
        // Reading the mode back (the window coming to the front) keeps the choice.
        window->Page().Refresh();
        EXPECT_EQ(window->SelectedTag(), tag);
        // And so does the next start of the program.
        window.reset();
        window = std::make_unique<SpeakerWindow>();
        EXPECT_EQ(window->SelectedTag(), tag) << "after a restart";
    }
    EXPECT_TRUE(boxes.Requests().empty()) << boxes.Requests().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Families, SpeakerPageModes,
    ::testing::Values(
        ProfileCase{"ac97-m12-ich5", Family::Generic, {3000, 3001, 3002, 3003}},
        ProfileCase{"ac97-m13-pelor5", Family::Pelor, {3000, 3001, 3002}},
        ProfileCase{"ac97-m14-nerid-8ch", Family::Nerid, {3000, 3001, 3002, 3003, 3004}},
        ProfileCase{"hd-m16-intel-e204", Family::Hd, {3000, 3001, 3002, 3003, 3005, 3006}, true},
        ProfileCase{"hd-m16-kx-2a0f", Family::Hd, {3000, 3001, 3002, 3003, 3004, 3005, 3006}},
        ProfileCase{"hd-m16-kx-2a2d", Family::Hd, {3000, 3001, 3002, 3003, 3004, 3005, 3006}},
        ProfileCase{"hd-m16-lumo-81a9", Family::Hd, {3001, 3002, 3003, 3005, 3006}},
        ProfileCase{"hd-m22-fixedsix", Family::GenericOnHd, {3000, 3001, 3002, 3003}}),
    [](const ::testing::TestParamInfo<ProfileCase>& param) {
        std::string n = param.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

} // namespace

namespace {

TEST(SpeakerPageModes, ADriverWithoutSpeakerNodeItemsUsesDirectSound) {
    nlohmann::json p = {{"base", "hd-m16-intel-e204"},
                        {"name", "no-speaker-node"},
                        {"driver", {{"sets", {{"L", nullptr}}}}}};
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedMessageBoxAnswerer boxes;
    auto window = std::make_unique<SpeakerWindow>();
    ASSERT_TRUE(window->Choose(speakers::kTagSix));
    EXPECT_EQ(DirectSoundConfig(true), 6u);
    EXPECT_EQ(MachineInt("J", 1), 63);
    window.reset();
    window = std::make_unique<SpeakerWindow>();
    EXPECT_EQ(window->SelectedTag(), speakers::kTagSix) << "read back from DirectSound";
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST(SpeakerPageModes, AModeNoTableHoldsLeavesThePageConsistent) {
    for (const char* profile : {"ac97-m12-ich5", "hd-m16-intel-e204"}) {
        SCOPED_TRACE(profile);
        testing_support::TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        std::string error;
        ASSERT_TRUE(testing_support::CurrentMachine()->driver().WriteItem(
            "L", 0, vhw::LittleEndian(0x777, 4), error))
            << error;
        SpeakerWindow window;
        const bool hd = profile[0] == 'h';
        if (hd) {
            // The stored mode is taken back to two channels, written everywhere.
            EXPECT_EQ(window.SelectedTag(), speakers::kTagTwo);
            EXPECT_EQ(MachineInt("L", 0), 3);
        } else {
            // The node's mask means nothing: DirectSound's answer stands, or no item at all.
            const speakers::SpeakerMode* shown =
                speakers::ModeOfDirectSound(DirectSoundConfig(false));
            EXPECT_EQ(window.SelectedTag(), shown ? shown->hdTag : 0u);
            EXPECT_EQ(window.Page().Speakers()->IsShown(speakers::SpeakerPosition::LeftFront),
                      shown != nullptr);
        }
        // Any choice puts the machine in order again.
        ASSERT_TRUE(window.Choose(speakers::kTagFour));
        EXPECT_EQ(MachineInt("L", 0), 51);
        EXPECT_EQ(DirectSoundConfig(hd), 3u);
    }
}

} // namespace
