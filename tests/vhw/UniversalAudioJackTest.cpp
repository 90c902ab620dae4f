// The universal audio jack's driver: a detection request, or a plug while the automatic mode is
// on, sets the connector's function from the device plugged once the board's detection time has
// passed; a connector set to headphone with its output on plays the front pair. And the drivers
// that switch the shared jacks themselves, and the playback devices with fewer channels.
#include "tests/support/CurrentMachine.h"
#include "tests/support/TempMachine.h"
#include "vhw/AudioSystem.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"
#include "vhw/MixerModel.h"
#include "vhw/SpeakerNode.h"
#include "vhw/UajDetection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using testing_support::TempMachine;

// Each test gets a fresh temporary machine built from the ac97-m9-r20-uaj profile. The helpers
// speak to it only as the program does: by property requests on its driver, or by plugging devices
// into named jacks.
class UajMachine : public ::testing::Test {
  protected:
    // gtest builds TEST_F fixtures with the default constructor, so detectMs is 0 in every test
    // here and lands in the profile as audio.uajDetectMs.
    explicit UajMachine(std::uint32_t detectMs = 0)
        : machine_(nlohmann::json{{"base", "ac97-m9-r20-uaj"},
                                  {"name", "uaj-test"},
                                  {"audio", {{"uajDetectMs", detectMs}}}}) {}
    // Stops the test before any helper reaches a machine whose profile failed to load, and shows
    // why it failed.
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    vhw::Machine& M() { return *testing_support::CurrentMachine(); }

    // A request as the program sends it, on the machine's wave interface.
    bool Request(const char* set, std::uint32_t flags, std::uint32_t item, std::uint8_t* data,
                 std::uint32_t size) {
        const vhw::DeviceInterfaceSpec& itf = M().profile().devices[0].interfaces[0];
        // Header layout: the 16 bytes of the set's GUID, then the item id at offset 16 and the
        // flags at offset 20, each four bytes in host order, 24 bytes in all.
        std::uint8_t header[24] = {};
        const vhw::Guid g = *vhw::GuidForSetName(set);
        std::memcpy(header, g.bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &flags, 4);
        // The byte count the driver reports is not looked at; only the call's success is returned.
        std::uint32_t returned = 0;
        return M().driver().IoControl(itf, vhw::kIoctlKsProperty, header, 24, data, size,
                                      &returned);
    }
    // Reads two bytes, low byte first: bytes {0x02, 0x00} give 2. A failed request gives nullopt,
    // which then fails any EXPECT_EQ against a number.
    std::optional<std::uint16_t> Get(std::uint32_t item) {
        std::uint8_t data[2] = {};
        if (!Request("G", vhw::kKsGet, item, data, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(data[0] | data[1] << 8);
    }
    // Writes low byte first, so v = 0x0102 is sent as {0x02, 0x01}.
    bool Set(std::uint32_t item, std::uint16_t v) {
        std::uint8_t data[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
        return Request("G", vhw::kKsSet, item, data, 2);
    }
    // The connector outputs (general items 24, 25) take two bytes.
    bool SetGeneral(std::uint32_t item, std::uint16_t v) {
        // Copied in host order, unlike Set, which orders the bytes itself.
        std::uint8_t data[2];
        std::memcpy(data, &v, 2);
        return Request("I", vhw::kKsSet, item, data, 2);
    }
    // A detection request is a set with no data on general item 3 + connector: item 4 for
    // connector 1, item 5 for connector 2.
    bool Detect(std::uint32_t connector) {
        return Request("G", vhw::kKsSet, 3 + connector, nullptr, 0);
    }
    // Fails the test, with the audio system's error text, if the plug is refused.
    void Plug(const char* jack, const char* device) {
        std::string error;
        ASSERT_TRUE(M().audio()->Plug(*vhw::JackByName(jack), device, error)) << error;
    }

    TempMachine machine_;
};

TEST_F(UajMachine, DetectionSetsTheFunctionOfThePluggedDevice) {
    // Every before differs from its function, except for nothing. So reading before after the plug
    // shows that the plug did nothing, and reading function after the request shows the change:
    // microphone 1, line-source 0, headphone and power-speaker 2.
    const struct {
        const char* device;
        std::uint16_t before;
        std::uint16_t function;
    } cases[] = {
        {"microphone", 2, 1},    {"line-source", 2, 0}, {"headphone", 0, 2},
        {"power-speaker", 1, 2}, {"nothing", 1, 1}, // an empty connector keeps what it was
    };
    for (const char* jack : {"uaj1", "uaj2"}) {
        // The fourth character picks the connector, so its function is item 5 + connector (6 or 7)
        // and its presence is item 7 + connector (8 or 9).
        const std::uint32_t connector = jack[3] == '1' ? 1 : 2;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << jack << " " << c.device);
            // Mode item 3 is set to 0 on every pass, so the check after Plug really tests that a
            // plug alone leaves the function as it was.
            ASSERT_TRUE(Set(3, 0)); // manual: the plug alone changes nothing
            ASSERT_TRUE(Set(5 + connector, c.before));
            Plug(jack, c.device);
            EXPECT_EQ(Get(5 + connector), c.before);
            ASSERT_TRUE(Detect(connector));
            // Item 16 reads 1 straight after the request only because this fixture's detection
            // time is 0.
            EXPECT_EQ(Get(16), 1) << "no detection time on this board";
            EXPECT_EQ(Get(5 + connector), c.function);
            EXPECT_EQ(Get(7 + connector), std::string(c.device) == "nothing" ? 0 : 1) << "presence";
        }
    }
}

TEST_F(UajMachine, InAutomaticModeThePlugItselfDetects) {
    // Item 3 at 1 turns on the automatic mode. From then on each Plug runs a detection for its
    // connector with no request.
    ASSERT_TRUE(Set(3, 1));
    Plug("uaj2", "microphone");
    // Microphone on uaj2 sets connector #2's function (item 7) to 1.
    EXPECT_EQ(Get(7), 1);
    Plug("uaj1", "line-source");
    EXPECT_EQ(Get(16), 1);
    // Line-source on uaj1 sets connector #1's function (item 6) to 0.
    EXPECT_EQ(Get(6), 0);
    // Unplugging is no plug: the function stays.
    Plug("uaj1", "nothing");
    EXPECT_EQ(Get(6), 0);
    // Presence (item 8) drops to 0 while the function item 6 is left at 0.
    EXPECT_EQ(Get(8), 0);
}

// The detection's time, on a clock of the test's own.
TEST(UajDetection, FinishesOnlyOnceItsTimeHasPassed) {
    TempMachine machine("ac97-m9-r20-uaj");
    ASSERT_TRUE(machine.ok()) << machine.error();
    vhw::MachineDb& db = testing_support::CurrentMachine()->db();
    // Reads a general item straight from the machine's database, low byte first. Any size but two
    // bytes gives -1, so such an item fails every comparison below.
    const auto item = [&](std::uint32_t n) {
        vhw::Bytes b;
        EXPECT_TRUE(db.GetItem("G", n, "", b));
        return b.size() == 2 ? b[0] | b[1] << 8 : -1;
    };
    // The detection is built with 800 ms directly, so its time does not come from the profile, and
    // every time passed to Start and Advance is a plain number in ms.
    vhw::UajDetection detection(800);
    const std::array<vhw::DeviceKind, 2> plugged{vhw::DeviceKind::Microphone,
                                                 vhw::DeviceKind::LineSource};
    // Starting drops item 16 to 0 until the detection finishes.
    detection.Start(db, 1, 10'000);
    EXPECT_EQ(item(16), 0);
    // 10'799 is 799 ms after the start, one short of 800, so nothing finishes.
    EXPECT_FALSE(detection.Advance(db, plugged, 10'799));
    EXPECT_EQ(item(16), 0);
    EXPECT_EQ(item(7), 0) << "connector #2 keeps its function meanwhile";
    // A second request starts the time again and takes both connectors.
    detection.Start(db, 0, 10'500);
    EXPECT_FALSE(detection.Advance(db, plugged, 11'000));
    EXPECT_TRUE(detection.Advance(db, plugged, 11'300));
    EXPECT_EQ(item(16), 1);
    // plugged[0], a microphone, gives connector #1 function 1, and plugged[1], a line source,
    // gives connector #2 function 0.
    EXPECT_EQ(item(6), 1);
    EXPECT_EQ(item(7), 0);
    // Advance returns true once, on the call that finishes the detection; later calls return
    // false.
    EXPECT_FALSE(detection.Advance(db, plugged, 20'000)) << "nothing is pending any more";
    // A clock behind the start (the host started again): long done.
    detection.Start(db, 0, 50'000);
    // A time of 3, behind the start at 50'000, counts as finished: the headphone on the first
    // connector sets item 6 to 2.
    EXPECT_TRUE(detection.Advance(db, {vhw::DeviceKind::Headphone, vhw::DeviceKind::Nothing}, 3));
    EXPECT_EQ(item(6), 2);
    // Not a connector of the jack.
    detection.Start(db, 2, 60'000);
    // Even 10'000 ms later, a start with 2 finishes nothing.
    EXPECT_FALSE(detection.Advance(db, plugged, 70'000));
}

TEST_F(UajMachine, AHeadphoneConnectorPlaysTheFrontPairWhileItsOutputIsOn) {
    const struct {
        std::uint16_t function;
        std::uint16_t output;
        bool plays;
    } cases[] = {{2, 1, true}, {2, 0, false}, {0, 1, false}, {1, 1, false}, {3, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.function << " " << c.output);
        // Item 7 is connector #2's function and general item 25 its output, so uaj2 is the jack
        // checked.
        ASSERT_TRUE(Set(7, c.function));
        ASSERT_TRUE(SetGeneral(25, c.output));
        auto audio = M().audio();
        // The lock is held while the inputs are refreshed and the codec is read, so both see the
        // same written values.
        auto lock = audio->Lock();
        audio->RefreshInputs();
        EXPECT_EQ(audio->Codec().OutputPair(vhw::JackId::Uaj2),
                  c.plays ? vhw::ChannelPair::Front : vhw::ChannelPair::None);
        EXPECT_EQ(audio->Codec().OutputPair(vhw::JackId::Uaj1), vhw::ChannelPair::None)
            << "connector #1's output was never switched on";
    }
}

TEST_F(UajMachine, AHeadphoneConnectorPlaysAfterTheMasterVolumeAndMute) {
    // Connector #1 (item 6) becomes headphone, and its output (general item 24) is turned on, so
    // uaj1 is the jack measured.
    ASSERT_TRUE(Set(6, 2));
    ASSERT_TRUE(SetGeneral(24, 1));
    auto& m = M();
    // Mixer control 3 is the wave volume, 1 the master volume with a left and right value, and 2
    // the master mute.
    vhw::MixerModel mixers(m.profile().mixers, m.db());
    // Drive level of the connector's left contact for a full-scale front channel.
    const auto level = [&] {
        auto audio = m.audio();
        auto lock = audio->Lock();
        audio->RefreshInputs();
        std::vector<std::vector<float>> outputs(1, std::vector<float>(480 * 8, 0.0f));
        for (std::size_t f = 0; f < 480; ++f)
            outputs[0][f * 8] = 1.0f;
        vhw::JackSignals drive;
        audio->Codec().JackOutputs(outputs, 480, &drive, nullptr);
        const auto& uaj = drive[static_cast<std::size_t>(vhw::JackId::Uaj1)];
        return uaj.empty() ? -1.0f : uaj[0];
    };
    std::string error;
    // Wave and master at full: the whole channel.
    ASSERT_TRUE(mixers.Write(3, {65535, 65535}, error)) << error;
    ASSERT_TRUE(mixers.Write(1, {65535, 65535}, error)) << error;
    EXPECT_FLOAT_EQ(level(), 1.0f);
    // The louder channel, 32768, is 32768 / 65535 ≈ 0.500008 of full scale, which is within 1e-3
    // of 0.5.
    ASSERT_TRUE(mixers.Write(1, {32768, 16384}, error)) << error;
    EXPECT_NEAR(level(), 0.5f, 1e-3) << "the louder of the master's channels";
    ASSERT_TRUE(mixers.Write(2, {1}, error)) << error;
    EXPECT_EQ(level(), 0.0f) << "the master is muted";
    // The other outputs do not follow the master.
    ASSERT_TRUE(mixers.Write(2, {0}, error)) << error;
    ASSERT_TRUE(mixers.Write(1, {0, 0}, error)) << error;
    // With the master unmuted but at 0, uaj1 gets nothing.
    EXPECT_EQ(level(), 0.0f);
    auto audio = m.audio();
    auto lock = audio->Lock();
    // Every channel is at 1.0 here, so line out's full 1.0 with the master at 0 shows that the
    // master does not scale line out.
    std::vector<std::vector<float>> outputs(1, std::vector<float>(480 * 8, 1.0f));
    vhw::JackSignals drive;
    audio->Codec().JackOutputs(outputs, 480, &drive, nullptr);
    EXPECT_FLOAT_EQ(drive[static_cast<std::size_t>(vhw::JackId::LineOut)][0], 1.0f);
}

// A KX board whose driver switches the shared jacks with the channel mask (general item 10).
class DriverSwitchedJacks : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    // Builds a fresh model over the database on each call and returns the control's first value. A
    // failed or empty read gives nullopt, which fails any comparison against a number.
    std::optional<std::uint32_t> Control(std::uint32_t id) {
        auto& m = *testing_support::CurrentMachine();
        vhw::MixerModel model(m.profile().mixers, m.db());
        std::vector<std::uint32_t> values;
        if (!model.Read(id, values) || values.empty())
            return std::nullopt;
        return values[0];
    }
    // Same 24-byte header as UajMachine::Request, but this one sends a four-byte value in host
    // order.
    bool SetGeneral(std::uint32_t item, std::uint32_t v) {
        auto& m = *testing_support::CurrentMachine();
        const vhw::DeviceInterfaceSpec& itf = m.profile().devices[0].interfaces[0];
        std::uint8_t header[24] = {};
        const vhw::Guid g = *vhw::GuidForSetName("I");
        std::memcpy(header, g.bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        const std::uint32_t flags = vhw::kKsSet;
        std::memcpy(header + 20, &flags, 4);
        std::uint32_t returned = 0;
        return m.driver().IoControl(itf, vhw::kIoctlKsProperty, header, 24,
                                    reinterpret_cast<std::uint8_t*>(&v), 4, &returned);
    }
    TempMachine machine_{"ac97-m13-kx-front"};
};

TEST_F(DriverSwitchedJacks, TheChannelMaskSetsTheRearAndCenterSwitches) {
    // Mixer control ids of the rear and center switches.
    constexpr std::uint32_t kRear = 7, kCenter = 10;
    const struct {
        std::uint32_t switching;
        std::uint32_t mask;
        std::uint32_t rear, center;
    } cases[] = {
        {1, 63, 1, 1},  {1, 3, 0, 0},  {1, 51, 1, 0}, {1, 263, 1, 0},
        {1, 255, 0, 0}, {1, 63, 1, 1}, {0, 3, 1, 1}, // the program switches them itself: the driver
                                                     // leaves them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.switching << " " << c.mask);
        ASSERT_TRUE(SetGeneral(10, c.switching));
        ASSERT_TRUE(SetGeneral(1, c.mask));
        EXPECT_EQ(Control(kRear), c.rear);
        EXPECT_EQ(Control(kCenter), c.center);
        const auto changed = testing_support::CurrentMachine()->audio()->TakeMixerChanges();
        // Two notices are due whenever the driver switches, even when a value stays as it was:
        // mask 51 after 3 leaves the center at 0 and still expects two.
        EXPECT_EQ(changed.size(), c.switching ? 2u : 0u) << "their notices are due";
    }
}

TEST(PlaybackDeviceChannels, AConfigurationWithMoreChannelsIsTakenAsStereo) {
    TempMachine machine(nlohmann::json{
        {"base", "ac97-m13-kx-front"},
        {"name", "stereo-device"},
        {"audio", {{"render", {{{"description", "Corvane AC97 Audio"}, {"maxChannels", 2}}}}}}});
    ASSERT_TRUE(machine.ok()) << machine.error();
    auto audio = testing_support::CurrentMachine()->audio();
    auto lock = audio->Lock();
    const struct {
        std::uint32_t config, taken;
    } cases[] = {{vhw::kSpeakerHeadphone, vhw::kSpeakerHeadphone},
                 {0x00140004, 0x00140004},
                 {vhw::kSpeakerQuad, 0x00140004},
                 {vhw::kSpeaker51, 0x00140004}};
    for (const auto& c : cases) {
        ASSERT_TRUE(audio->SetSpeakerConfig(0, c.config));
        EXPECT_EQ(audio->SpeakerConfig(0), c.taken) << c.config;
    }
}

TEST(UajProfile, TheDetectionTimeIsBounded) {
    // Both -1 and 3000 must make the profile fail to load, with an error that names the key
    // audio.uajDetectMs.
    for (const int ms : {-1, 3000}) {
        TempMachine machine(nlohmann::json{
            {"base", "ac97-m9-r20-uaj"}, {"name", "bad-time"}, {"audio", {{"uajDetectMs", ms}}}});
        EXPECT_FALSE(machine.ok()) << ms;
        EXPECT_NE(machine.error().find("audio.uajDetectMs"), std::string::npos) << machine.error();
    }
}

} // namespace
