// The jack-sensing engine end to end through the machine's sound devices: every device kind in
// every sensed jack of each jack-sensing board, classified with the default thresholds.
#include "jacksense/FDSense.h"
#include "driver/DriverClient.h"
#include "jacksense/JackKinds.h"
#include "platform/Dialogs.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"
#include "vhw/MixerModel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using jacksense::CodeScheme;
using jacksense::JackKind;
using jacksense::ThresholdRow;
using testing_support::TempMachine;

// How a run measures each jack (the driver's route, the shared-jack item it sets, the pair it
// plays, the thresholds it uses, where its presence item is).
struct JackStep {
    const char* jack;
    std::uint16_t route;
    // Linein and rear set the same item, as do micin and clfe. Value 1 measures the jack as linein
    // or micin, and 0 measures it as rear or clfe.
    std::optional<driver::ItemId> sharedItem; // the shared jack's output switch, if any
    std::uint16_t sharedValue;
    // The argument passed to `PlayAndCapture`.
    int pair;
    // The row whose default thresholds classify this jack's level.
    ThresholdRow row;
    int presence; // jack of GetJackPresence, -1: none
};

// One entry per jack a run can measure. Jacks the board lacks are skipped in the test, so each
// board measures only its own subset.
constexpr JackStep kSteps[] = {
    {"lineout", 1, std::nullopt, 0, 1, ThresholdRow::Front, 0},
    // measured as an output: no presence read
    {"linein", 4, driver::item::kLineInAsOutput, 1, 3, ThresholdRow::SRear, -1},
    {"micin", 5, driver::item::kMicInAsOutput, 1, 2, ThresholdRow::SCenLfe, -1},
    {"rear", 2, driver::item::kLineInAsOutput, 0, 3, ThresholdRow::Rear, -1},
    {"clfe", 3, driver::item::kMicInAsOutput, 0, 2, ThresholdRow::CenLfe, -1},
    {"fronthp", 11, std::nullopt, 0, 1, ThresholdRow::SFrontLineOut, 3},
    {"frontlinein", 12, std::nullopt, 0, 1, ThresholdRow::SFrontLineIn, 4},
    {"frontmic", 13, std::nullopt, 0, 1, ThresholdRow::SFrontMicIn, 5},
};

// A map iterates in key order, so every jack is tried with these five devices in alphabetical
// order. "nothing" is expected as a speaker unless a presence read says the jack is empty.
const std::map<std::string, JackKind> kKindOf = {
    {"power-speaker", JackKind::PowerSpeaker}, {"headphone", JackKind::HeadphoneOrPassive},
    {"microphone", JackKind::Microphone},      {"line-source", JackKind::LineIn},
    {"nothing", JackKind::PowerSpeaker}, // an open jack reads high
};

struct Measured {
    std::string profile, jack, device;
    ThresholdRow row;
    double level;
};

// Parameterised by machine profile name.
class FDSenseBoards : public ::testing::TestWithParam<const char*> {};

TEST_P(FDSenseBoards, EveryDeviceInEveryJackIsClassifiedAsWhatItIs) {
    TempMachine machine(GetParam());
    ASSERT_TRUE(machine.ok()) << machine.error();
    vhw::Machine& m = *testing_support::CurrentMachine();
    driver::DriverClient driver;
    ASSERT_TRUE(driver.identity.DiscoverDevice());
    driver.identity.IdentifyCodec();
    // Model and revision pick the level offset and the default thresholds column used below.
    const std::uint16_t model = driver.identity.CodecModel();
    const std::uint16_t revision = driver.identity.Codec().revision;
    // The level offset the runs add (VKM12 revision 2 reads 3 dB lower).
    const double offset = model != 13 && revision == 2 ? 15.0 : 12.0;

    // The run's common start: full wave volume, sensing mode, 5.1.
    std::string error;
    ASSERT_TRUE(vhw::MixerModel(m.profile().mixers, m.db()).Write(3, {65535, 65535}, error))
        << error;
    ASSERT_TRUE(driver.ops.SetSenseStart(0x0808));
    jacksense::EngineContext context;
    jacksense::CFDSense engine(context);
    // `Open` returns 1 on success and 0 on failure, as the engine test below shows.
    // `SetSpeakerConfig` returns 0 on success.
    ASSERT_EQ(engine.Open(268, "WAVE"), 1);
    ASSERT_EQ(engine.SetSpeakerConfig(6), 0);

    int measured = 0;
    for (const JackStep& step : kSteps) {
        const auto id = vhw::JackByName(step.jack);
        // Skips jacks the board does not have, so `measured` grows only for present jacks.
        if (!m.audio()->Spec().Jack(*id))
            continue;
        for (const auto& [device, kind] : kKindOf) {
            SCOPED_TRACE(::testing::Message() << GetParam() << " " << step.jack << " " << device);
            // The order matters per device: plug, route the sense source, set the shared switch,
            // then play and capture. The level is read only after all four steps.
            ASSERT_TRUE(m.audio()->Plug(*id, device, error)) << error;
            ASSERT_TRUE(driver.ops.SetSenseSource(step.route));
            if (step.sharedItem) {
                ASSERT_TRUE(driver.ops.Write(*step.sharedItem, step.sharedValue));
            }
            ASSERT_EQ(engine.PlayAndCapture(step.pair), 1);
            // The offset computed from model and revision is added to every level before it is
            // classified.
            const double level = engine.MeasureLevel() + offset;
            jacksense::PresenceRead presence;
            if (step.presence >= 0) {
                presence.hasItem = true;
                // A read counts as successful only when `GetJackPresence` returns non-zero. Steps
                // with `presence` -1 leave `hasItem` false.
                presence.readOk = driver.ops.GetJackPresence(step.presence, presence.value) != 0;
            }
            // An empty jack is NotConnected only when its presence was read successfully.
            // Otherwise the open jack's high level should classify it as a speaker.
            const JackKind expected =
                presence.readOk && device == std::string("nothing") ? JackKind::NotConnected : kind;
            jacksense::JackThresholds thresholds;
            // Only this row's entry is set, since `ClassifyJack` is given that entry alone.
            thresholds[step.row] = jacksense::DefaultThresholds(step.row, model, revision);
            const auto verdict =
                jacksense::ClassifyJack(thresholds[step.row], level, presence, CodeScheme::Output);
            EXPECT_EQ(verdict.kind, expected) << "level " << level;
            // The same level falls in the same band on every codec's default column.
            for (const auto& [columnModel, columnRevision] :
                 {std::pair<std::uint16_t, std::uint16_t>{13, 0},
                  {12, 2},
                  {12, 3},
                  {12, 4},
                  {12, 7}}) {
                // `ClassifyLevel` ignores presence, so this is compared with `kind` rather than
                // `expected`; "nothing" must therefore fall in the speaker band on every column.
                EXPECT_EQ(
                    jacksense::ClassifyLevel(
                        jacksense::DefaultThresholds(step.row, columnModel, columnRevision), level),
                    kind)
                    << "column of model " << columnModel << " revision " << columnRevision
                    << ", level " << level;
            }
            ++measured;
        }
    }
    // Each present jack adds five measurements, so 25 means at least five jacks on every listed
    // board.
    EXPECT_GE(measured, 25);
    engine.Close();
    // After `Close`, the engine reports that it is no longer open.
    EXPECT_FALSE(engine.IsOpen());
    ASSERT_TRUE(driver.ops.EndSensing());
}

INSTANTIATE_TEST_SUITE_P(SharedJackAndFrontPanelBoards, FDSenseBoards,
                         ::testing::Values("ac97-m12-ich5", "ac97-m13-pelor5",
                                           "ac97-m13-kx-front"));

} // namespace

namespace {

TEST(FDSenseEngine, OpensOnceAndFailsCleanlyWithoutItsDevices) {
    jacksense::EngineContext context;
    {
        // The minimal profile's devices give the engine no device to open, so `Open` fails and
        // raises one message box.
        TempMachine machine(testing_support::MinimalAc97Profile());
        ASSERT_TRUE(machine.ok());
        platform::ScopedMessageBoxAnswerer boxes;
        jacksense::CFDSense engine(context);
        EXPECT_EQ(engine.Open(268, "WAVE"), 0);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "No DirectSound devices are available!");
        EXPECT_EQ(boxes.Requests()[0].caption, "Error");
        // Every call after a failed `Open` returns its failure value instead of touching a device:
        // 0, 0.0 or DSERR_UNINITIALIZED.
        EXPECT_EQ(engine.PlayAndCapture(1), 0);
        EXPECT_EQ(engine.MeasureLevel(), 0.0);
        platform::DWORD config = 0;
        EXPECT_EQ(engine.GetSpeakerConfig(&config), platform::DSERR_UNINITIALIZED);
        EXPECT_EQ(engine.SetSpeakerConfig(6), platform::DSERR_UNINITIALIZED);
        // `Close` may be called twice on an engine that never opened.
        engine.Close();
        engine.Close();
    }
    {
        // Devices of another maker: no message, no engine.
        nlohmann::json p = testing_support::MinimalAc97Profile();
        // Render and capture devices exist, but with a description `Open` does not accept, so it
        // fails without a message box.
        p["audio"] = {{"render", {{{"description", "Other Card"}}}},
                      {"capture", {{{"description", "Other Card"}}}}};
        TempMachine machine(p);
        ASSERT_TRUE(machine.ok()) << machine.error();
        platform::ScopedMessageBoxAnswerer boxes;
        jacksense::CFDSense engine(context);
        EXPECT_EQ(engine.Open(268, "WAVE"), 0);
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(engine.Open(228, "WAVE"), 0) << "not a six-channel stimulus";
    }
    TempMachine machine("ac97-m12-ich5");
    ASSERT_TRUE(machine.ok());
    jacksense::CFDSense engine(context);
    ASSERT_EQ(engine.Open(268, "WAVE"), 1);
    // The second `Open`'s arguments are ignored; it returns 1 because the engine is already open.
    EXPECT_EQ(engine.Open(999, "NOPE"), 1) << "already open: the stimulus is not read again";
    platform::DWORD config = 0;
    EXPECT_EQ(engine.GetSpeakerConfig(&config), 0);
    // The speaker config that the machine reports right after opening, before any
    // `SetSpeakerConfig`.
    EXPECT_EQ(config, 0x00140004u);
}

} // namespace

namespace {

// The universal jacks of the VKM14 boards, measured in settings 2, 3 and 1 of their measurement
// item, as that codec's run measures them: the levels are the model's, and they fall where
// the universal decision tree (first row, revisions 22 and 23) puts each kind.
TEST(FDSenseUniversal, EachDeviceReadsItsOwnThreeLevels) {
    TempMachine machine("ac97-m14-nvidia-4473");
    ASSERT_TRUE(machine.ok()) << machine.error();
    vhw::Machine& m = *testing_support::CurrentMachine();
    driver::DriverClient driver;
    ASSERT_TRUE(driver.identity.DiscoverDevice());
    std::string error;
    ASSERT_TRUE(vhw::MixerModel(m.profile().mixers, m.db()).Write(3, {65535, 65535}, error))
        << error;
    ASSERT_TRUE(driver.ops.SetSenseStart(0x0808));
    jacksense::EngineContext context;
    jacksense::CFDSense engine(context);
    ASSERT_EQ(engine.Open(268, "WAVE"), 1);
    // The speaker config and sense source this codec's run uses for its universal jack.
    ASSERT_EQ(engine.SetSpeakerConfig(7), 0);
    ASSERT_TRUE(driver.ops.SetSenseSource(7));
    const vhw::JackSpec& jack = *m.audio()->Spec().Jack(vhw::JackId::LineOut);
    // H1, L1, H2, L2, H3, L3 of the first universal jack.
    const std::array<double, 6> rows[] = {{-7.5, -15.0, -10.0, -22.4, -6.0, -24.0},
                                          {-8.0, -19.1, -11.5, -27.0, -10.0, -22.0}};
    for (const char* device : {"microphone", "power-speaker", "line-source", "headphone"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(m.audio()->Plug(vhw::JackId::LineOut, device, error));
        std::array<double, 3> level{};
        for (std::size_t k = 0; k < 3; ++k) {
            // The three settings, in the order the run measures them: `level[0]` is setting 2,
            // `level[1]` is setting 3 and `level[2]` is setting 1.
            const std::uint16_t setting = std::array<std::uint16_t, 3>{2, 3, 1}[k];
            ASSERT_TRUE(driver.ops.SetUioCorrection(1, setting));
            ASSERT_EQ(engine.PlayAndCapture(3), 1);
            // 12.0 is the offset this test adds to every level, whatever the codec revision.
            level[k] = engine.MeasureLevel() + 12.0;
            const double expected =
                vhw::AnalogCodec::ExpectedLevel(jack, *vhw::FindJackDevice(device), setting);
            // Model levels below -60 are compared with -60 within 15 dB, since the measured level
            // does not go below that floor. All other levels must match within 0.3.
            EXPECT_NEAR(level[k], std::max(expected, -60.0), expected < -60 ? 15.0 : 0.3)
                << "setting " << setting;
        }
        for (const auto& t : rows) {
            const auto [m1, m2, m3] = level;
            // `t[0]`..`t[5]` are H1, L1, H2, L2, H3, L3. A microphone has `m1` within [L1, H1],
            // `m2` below L2 and `m3` above H3; with row 0, `m1` at -10 passes because -15 ≤ -10 ≤
            // -7.5.
            const bool mic = t[1] <= m1 && m1 <= t[0] && m2 < t[3] && m3 > t[4];
            const bool speaker = m1 > t[0] && t[3] <= m2 && m2 <= t[2] && m3 > t[4];
            const bool headphone = m1 < t[1] && m2 < t[3] && t[5] < m3 && m3 < t[4];
            // The tests are tried in order: microphone, then speaker, then headphone. Anything
            // matching none of them counts as a line source.
            const std::string kind = mic         ? "microphone"
                                     : speaker   ? "power-speaker"
                                     : headphone ? "headphone"
                                                 : "line-source";
            EXPECT_EQ(kind, device);
        }
    }
}

} // namespace
