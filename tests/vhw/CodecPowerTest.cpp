// The codec's power management: it powers down after the idle wait with nothing playing (and the
// external amplifier when asked), only on battery when told so, and wakes for the next sound.
#include "vhw/CodecPower.h"
#include "vhw/AudioTypes.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using vhw::CodecPower;
using vhw::PowerSettings;

// Steps run in order on one codec, so idle time in one step adds to the idle time of the steps
// before it.
struct Step {
    bool busy;
    double seconds; // of device time in this state
    bool down;      // after it
};

struct PowerCase {
    const char* what;
    PowerSettings settings;
    bool onBattery;
    std::vector<Step> steps;
    bool amplifierDownAtEnd;
};

// A ten-second wait with the amplifier left alone, shared by several cases.
const PowerSettings kOn{.enabled = true, .waitSeconds = 10, .amplifierDown = false};

const PowerCase kCases[] = {
    {"off never powers down",
     {.enabled = false, .waitSeconds = 1},
     false,
     {{false, 60, false}},
     false},
    {"just short of the wait", kOn, false, {{false, 9.98, false}}, false},
    {"down after the wait", kOn, false, {{false, 9.98, false}, {false, 0.05, true}}, false},
    {"a sound restarts the wait",
     kOn,
     false,
     {{false, 9, false}, {true, 0.1, false}, {false, 9, false}, {false, 1.1, true}},
     false},
    {"the next sound wakes it", kOn, false, {{false, 11, true}, {true, 0.02, false}}, false},
    {"the amplifier goes down with it",
     {.enabled = true, .waitSeconds = 2, .amplifierDown = true},
     false,
     {{false, 2.1, true}},
     true},
    {"battery only, on mains",
     {.enabled = true, .waitSeconds = 1, .batteryOnly = true},
     false,
     {{false, 30, false}},
     false},
    {"battery only, on battery",
     {.enabled = true, .waitSeconds = 1, .batteryOnly = true},
     true,
     {{false, 1.1, true}},
     false},
    {"a wait of 0 powers down in the first idle period",
     {.enabled = true, .waitSeconds = 0},
     false,
     {{false, 0.011, true}},
     false},
    {"busy all along", kOn, false, {{true, 60, false}}, false},
};

TEST(CodecPower, PowersDownAfterTheIdleWaitAndWakesForSound) {
    for (const PowerCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CodecPower power;
        power.Configure(c.settings, c.onBattery);
        for (const Step& s : c.steps) {
            // Each step is turned into a whole number of periods, with any fraction dropped, and
            // the idle count moves one period at a time.
            const auto periods =
                static_cast<int>(s.seconds * vhw::kDeviceRate / vhw::kPeriodFrames);
            for (int i = 0; i < periods; ++i)
                power.Advance(s.busy, vhw::kPeriodFrames);
            EXPECT_EQ(power.Down(), s.down) << "after " << s.seconds << " s busy " << s.busy;
        }
        // The amplifier may be down at the end only when the settings ask for it.
        EXPECT_EQ(power.AmplifierDown(), c.amplifierDownAtEnd);
    }
}

TEST(CodecPower, SettingsThatForbidPowerDownWakeTheCodec) {
    CodecPower power;
    power.Configure({.enabled = true, .waitSeconds = 0}, false);
    // With a wait of 0, the very first idle period must take the codec down, and Advance must
    // report true for it.
    ASSERT_TRUE(power.Advance(false, vhw::kPeriodFrames));
    ASSERT_TRUE(power.Down());
    // Configure returns true when the new settings wake the codec.
    EXPECT_TRUE(power.Configure({.enabled = false}, false)) << "switched off: wakes";
    EXPECT_FALSE(power.Down());
    power.Configure({.enabled = true, .waitSeconds = 0, .batteryOnly = true}, true);
    power.Advance(false, vhw::kPeriodFrames);
    ASSERT_TRUE(power.Down());
    EXPECT_TRUE(power.Configure({.enabled = true, .waitSeconds = 0, .batteryOnly = true}, false))
        << "back on mains: wakes";
    EXPECT_FALSE(power.Down());
    // After waking on mains with battery-only set, the idle count must not be running either.
    EXPECT_FALSE(power.Counting());
}

TEST(CodecPower, ItemsReadAsTheDriverStoresThem) {
    PowerSettings s;
    // Items are read as little-endian bytes: item 3's {0xF4, 0x01} is 0x01F4, a wait of 500
    // seconds.
    s = vhw::WithItem(s, 2, {1, 0, 0, 0});
    s = vhw::WithItem(s, 3, {0xF4, 0x01});
    s = vhw::WithItem(s, 4, {1, 0, 0, 0});
    s = vhw::WithItem(s, 5, {2, 0, 0, 0}); // only 1 means "battery only"
    s = vhw::WithItem(s, 6, {2, 0});
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.waitSeconds, 500u);
    EXPECT_TRUE(s.amplifierDown);
    EXPECT_FALSE(s.batteryOnly);
    EXPECT_EQ(s.level, 2u);
}

// The machine's own clock: a written power item starts the idle count, the codec goes down after
// the wait, the machine's tool reports it, and a sound wakes it.
class MachinePower : public ::testing::Test {
  protected:
    void SetUp() override {
        // Device time runs fast; the idle wait is in device time.
        setenv("CORVANE_CLOCK", "fast", 0);
        machine_ = std::make_unique<testing_support::TempMachine>("ac97-m12-ich5");
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        std::string error;
        // A second Machine is opened on the temporary machine's root; the power checks go through
        // this one.
        vm_ = vhw::Machine::Open(machine_->root(), error);
        ASSERT_TRUE(vm_) << error;
    }
    bool SetItem(std::uint32_t item, std::uint32_t value, std::uint32_t size) {
        std::uint8_t header[24];
        const auto guid = vhw::GuidForSetName("F");
        std::memcpy(header, guid->bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &vhw::kKsSet, 4);
        std::uint32_t returned = 0;
        // The uint32 is sent as raw bytes with the given size, so a size of 2 sends its low two
        // bytes on a little-endian host.
        return vm_->driver().IoControl(vm_->profile().devices[0].interfaces[0],
                                       vhw::kIoctlKsProperty, header, 24,
                                       reinterpret_cast<std::uint8_t*>(&value), size, &returned);
    }
    bool Down() {
        auto audio = vm_->audio();
        auto lock = audio->Lock();
        return audio->Power().Down();
    }
    // Device time runs fast; this only bounds a hang.
    template <typename F> static bool WaitFor(F done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // done() is checked once more after the loop, so a condition that turns true at the
        // deadline still counts.
        return done();
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<vhw::Machine> vm_;
};

TEST_F(MachinePower, GoesDownAfterTheWaitAndWakesForTheNextSound) {
    ASSERT_TRUE(SetItem(4, 1, 4)); // the external amplifier too
    ASSERT_TRUE(SetItem(3, 1, 2)); // one second
    // The codec must go down on its own, with only the device clock moving.
    ASSERT_TRUE(WaitFor([&] { return Down(); }));
    const std::string report = vhw::DescribePower(vm_->db());
    EXPECT_NE(report.find("codec power   powered down (level middle), external amplifier off"),
              std::string::npos)
        << report;

    auto audio = vm_->audio();
    std::shared_ptr<backend::RenderBuffer> voice;
    {
        auto lock = audio->Lock();
        // Buffer creation and Play run under the audio lock; Wake is then called outside it.
        voice = audio->Render(0).CreateBuffer({2, 48000, 16}, 48000 * 4, false);
        voice->Play(true);
    }
    audio->Wake();
    ASSERT_TRUE(WaitFor([&] { return !Down(); })) << "a sound wakes the codec";
    EXPECT_NE(vhw::DescribePower(vm_->db()).find("codec power   on"), std::string::npos);
    {
        auto lock = audio->Lock();
        // Stopping the only sound lets the idle wait start again.
        voice->Stop();
    }
    EXPECT_TRUE(WaitFor([&] { return Down(); })) << "idle again after the sound";

    ASSERT_TRUE(SetItem(2, 0, 4));
    // With management switched off, the codec must be up at once, without any wait.
    EXPECT_FALSE(Down()) << "switching power management off wakes the codec";
    EXPECT_NE(vhw::DescribePower(vm_->db()).find("management    off"), std::string::npos);
}

} // namespace
