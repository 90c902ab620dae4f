// The codec's analog side: what the driver reports about the jacks, the sensing routes, and the
// signal the capture path returns.
#include "vhw/AnalogCodec.h"
#include "platform/MachineContext.h"
#include "tests/support/AudioProfiles.h"
#include "tests/support/CurrentMachine.h"
#include "vhw/ItemCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using testing_support::TempMachine;

// The machine is built from the member initializer before SetUp runs, so SetUp only checks that it
// opened.
class AnalogCodecTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    vhw::Machine& M() { return *testing_support::CurrentMachine(); }
    vhw::AudioSystem& Audio() { return *M().audio(); }

    // A property request as the program sends it, on the machine's wave interface.
    bool Request(std::uint32_t flags, std::uint32_t item, std::uint16_t& value) {
        // The request is sent on the first interface of the profile's first device.
        const vhw::DeviceInterfaceSpec& itf = M().profile().devices[0].interfaces[0];
        // The 24-byte header holds the 16-byte GUID of set "G", then the item number and the
        // flags, each four bytes in host order.
        std::uint8_t header[24] = {};
        const vhw::Guid g = *vhw::GuidForSetName("G");
        std::memcpy(header, g.bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &flags, 4);
        std::uint8_t data[2];
        std::memcpy(data, &value, 2);
        std::uint32_t returned = 0;
        const bool ok =
            M().driver().IoControl(itf, vhw::kIoctlKsProperty, header, 24, data, 2, &returned);
        // The value is copied back whether or not the call succeeded, so a get sees whatever the
        // driver wrote into the two-byte buffer.
        std::memcpy(&value, data, 2);
        return ok;
    }
    std::optional<std::uint16_t> Get(std::uint32_t item) {
        std::uint16_t v = 0;
        return Request(vhw::kKsGet, item, v) ? std::optional(v) : std::nullopt;
    }
    bool Set(std::uint32_t item, std::uint16_t v) { return Request(vhw::kKsSet, item, v); }
    void Plug(const char* jack, const char* device) {
        std::string error;
        ASSERT_TRUE(Audio().Plug(*vhw::JackByName(jack), device, error)) << error;
    }

    TempMachine machine_{[] {
        nlohmann::json p = testing_support::Ac97ProfileWithAudio();
        // These are the starting values of the G items; item 1 is given as the hex string
        // "0x0015".
        p["driver"]["sets"]["G"] = {{"0", 5},  {"1", "0x0015"}, {"2", 3},  {"10", 0},
                                    {"11", 0}, {"12", 0},       {"13", 1}, {"14", 1},
                                    {"15", 1}, {"26", 0},       {"27", 0}};
        return p;
    }()};
};

// The rows run in order on one machine, so each Plug replaces whatever an earlier row put in that
// jack.
TEST_F(AnalogCodecTest, ReportedItemsFollowWhatIsPlugged) {
    const struct {
        const char* jack;
        const char* device;
        std::uint32_t item;
        std::uint16_t reported;
    } cases[] = {
        {"lineout", "power-speaker", 0, 5}, {"lineout", "headphone", 0, 6},
        {"lineout", "microphone", 0, 2},    {"lineout", "nothing", 0, 2},
        {"linein", "line-source", 1, 0x15}, {"linein", "nothing", 1, 0x12},
        {"linein", "headphone", 1, 0x12},   {"micin", "microphone", 2, 3},
        {"micin", "power-speaker", 2, 2},   {"lineout", "nothing", 13, 0},
        {"lineout", "headphone", 13, 1},    {"micin", "nothing", 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jack << " " << c.device << " item " << c.item);
        Plug(c.jack, c.device);
        EXPECT_EQ(Get(c.item), c.reported);
    }
    // A line source on a line-in jack driven as an output is no signal source.
    Plug("linein", "line-source");
    // Items 10 and 26 are set together here; with 26 at 1 the line source reads like an empty jack
    // (0x12), and setting 26 back to 0 restores 0x15.
    ASSERT_TRUE(Set(10, 0x0808));
    ASSERT_TRUE(Set(26, 1));
    EXPECT_EQ(Get(1), 0x12);
    ASSERT_TRUE(Set(26, 0));
    EXPECT_EQ(Get(1), 0x15);
}

// Route item 12 accepts only 1 through 5; 0, 6 and the larger values must be refused.
TEST_F(AnalogCodecTest, OnlyRoutesToJacksOfTheBoardAreAccepted) {
    const struct {
        std::uint16_t route;
        bool accepted;
    } cases[] = {{1, true},   {2, true},   {3, true},   {4, true},  {5, true},  {6, false},
                 {10, false}, {11, false}, {13, false}, {0, false}, {99, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Set(12, c.route), c.accepted) << c.route;
}

// Power of the capture path's left input over one second of a driven pair, relative to the
// tone's own power.
double CapturedLevel(vhw::AnalogCodec& codec, int drivenPair) {
    // Each period is 480 frames of eight interleaved channels; pair p covers channels 2(p-1) and
    // 2(p-1)+1, so pair 3 fills channels 4 and 5.
    std::vector<std::vector<float>> outputs(1, std::vector<float>(480 * 8, 0.0f));
    std::vector<float> stereo(480 * 2);
    double in = 0, out = 0;
    // 100 periods of 480 frames make 48000 frames, one second at the 48000 Hz rate used for the
    // tone.
    for (int period = 0; period < 100; ++period) {
        for (std::size_t i = 0; i < 480; ++i) {
            const float tone =
                0.866f * static_cast<float>(std::sin(2 * std::numbers::pi * 16000.0 *
                                                     static_cast<double>(i) / 48000));
            for (int c = 0; c < 2; ++c)
                outputs[0][i * 8 + static_cast<std::size_t>(2 * (drivenPair - 1) + c)] = tone;
            in += double{tone} * tone;
        }
        codec.CaptureInput(outputs, 480, stereo.data());
        for (std::size_t i = 0; i < 480; ++i)
            out += double{stereo[2 * i]} * stereo[2 * i];
    }
    // A capture of pure silence gives log10(0), negative infinity, which still passes the below
    // -60 dB checks.
    return 10 * std::log10(out / in);
}

TEST_F(AnalogCodecTest, TheRoutedJackComesBackOnlyFromItsOwnPair) {
    // The lock is held throughout because the codec is driven directly, without the driver.
    auto lock = Audio().Lock();
    vhw::AnalogCodec& codec = Audio().Codec();
    vhw::MachineDb& db = M().db();
    const vhw::JackSpec& lineOut = *Audio().Spec().Jack(vhw::JackId::LineOut);
    const vhw::JackSpec& rear = *Audio().Spec().Jack(vhw::JackId::Rear);
    const auto tip = [](const vhw::JackSpec& j, const char* device) {
        // The left contact's divider, in dB, less the sensing path's 12 dB.
        return 20 * std::log10(vhw::AnalogCodec::ContactRatio(
                        j, vhw::FindJackDevice(device)->tipOhms, 0)) -
               12;
    };
    std::string error;
    // Line-in holds nothing and item 10 is set before routing, so only the driven pair can reach
    // the capture.
    ASSERT_TRUE(codec.Plug(db, vhw::JackId::LineIn, "nothing", error)) << error;
    ASSERT_TRUE(codec.OnSet(db, 10, vhw::LittleEndian(0x0808, 2)));
    const struct {
        std::uint16_t route;
        int pair;
        // Any expected value below -99 is checked as "under -60 dB" rather than matched.
        double expected; // dB, or -100 for nothing but noise
    } cases[] = {
        {1, 1, tip(lineOut, "power-speaker")},
        {1, 3, -100},
        {2, 3, tip(rear, "headphone")},
        {2, 1, -100},
        {3, 2, -12.0}, // nothing plugged: the open jack
        {4, 3, -100},  // the line-in jack is not driven unless item 26 says so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "route " << c.route << " pair " << c.pair);
        ASSERT_TRUE(codec.OnSet(db, 12, vhw::LittleEndian(c.route, 2)));
        const double level = CapturedLevel(codec, c.pair);
        if (c.expected < -99)
            EXPECT_LT(level, -60);
        else
            EXPECT_NEAR(level, c.expected, 0.1);
    }
    // Setting item 11 to 1 must end sensing.
    ASSERT_TRUE(codec.OnSet(db, 11, vhw::LittleEndian(1, 2)));
    EXPECT_FALSE(codec.Sensing());
}

TEST_F(AnalogCodecTest, SensingStateAndPlugsSurviveAReopen) {
    // All state is written through the driver and then read after re-selecting the root, so it
    // must come from the stored machine.
    Plug("rear", "microphone");
    ASSERT_TRUE(Set(10, 0x0808));
    ASSERT_TRUE(Set(12, 2));
    ASSERT_TRUE(platform::UseMachineRoot(machine_.root()));
    auto lock = Audio().Lock();
    EXPECT_TRUE(Audio().Codec().Sensing());
    EXPECT_EQ(Audio().Codec().Plugged(vhw::JackId::Rear).kind, vhw::DeviceKind::Microphone);
}

// Each patch is merged into a minimal profile; the error text before the first ':' must be the
// dotted path of the bad field, such as "audio.render[0].description".
TEST(AudioProfile, BadAudioSectionsAreRefusedByField) {
    const struct {
        const char* patch;
        const char* field;
    } cases[] = {
        {R"({"audio": {"render": [{}]}})", "audio.render[0].description"},
        {R"({"audio": {"render": [{"description": "x", "interface": "side"}]}})",
         "audio.render[0].interface"},
        {R"({"audio": {"capture": [{"description": "x", "guid": "{1}"}]}})",
         "audio.capture[0].guid"},
        {R"({"audio": {"jacks": {"toaster": {}}}})", "audio.jacks.toaster"},
        {R"({"audio": {"jacks": {"rear": {"plugged": "kazoo"}}}})", "audio.jacks.rear.plugged"},
        {R"({"audio": {"jacks": {"rear": {"presenceItem": 12}}}})",
         "audio.jacks.rear.presenceItem"},
        {R"({"audio": {"jacks": {"rear": {"measureOhms": [1, 2]}}}})",
         "audio.jacks.rear.measureOhms"},
        {R"({"audio": {"jacks": {"rear": {"sourceOhms": -3}}}})", "audio.jacks.rear.sourceOhms"},
        {R"({"audio": {"jacks": {"rear": {"render": 1}}}})", "audio.jacks.rear.render"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        nlohmann::json p = testing_support::MinimalAc97Profile();
        p.merge_patch(nlohmann::json::parse(c.patch));
        vhw::Profile profile;
        std::string error;
        EXPECT_FALSE(vhw::ParseProfile(p, profile, error));
        EXPECT_EQ(error.substr(0, error.find(':')), c.field);
    }
}

} // namespace
