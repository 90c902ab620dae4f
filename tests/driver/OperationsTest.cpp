// Named operations whose results are more than the raw value.
#include "driver/DriverClient.h"

#include "platform/DeviceIo.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

// Fixture: a temporary machine plus a driver client found on it; every test starts on the minimal
// HD profile unless it calls Use to swap in another.
class OperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { Use(testing_support::MinimalHdProfile()); }
    // Rebuilds both halves. The machine is made first, then the client is re-emplaced so that it
    // finds that machine. Discovery and interface-path lookup must each return 1 before a test
    // step runs, so a later failure is never a missing device.
    void Use(const json& p) {
        machine_ = std::make_unique<TempMachine>(p);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        client_.emplace();
        ASSERT_EQ(client_->identity.DiscoverDevice(), 1);
        ASSERT_EQ(client_->transport.EnsureInterfacePaths(), 1);
    }
    std::unique_ptr<TempMachine> machine_;
    // Optional so Use can destroy the old client and construct a fresh one in place, mid-test if
    // needed.
    std::optional<driver::DriverClient> client_;
};

// The profile starts loudness on. A raw value of 2, written straight through the transport, reads
// back as off, so LoudnessOn is not a plain nonzero test.
TEST_F(OperationsTest, BooleanReadsCompareTheValue) {
    EXPECT_EQ(client_->ops.LoudnessOn(), 1);
    ASSERT_EQ(client_->ops.SetLoudnessOn(false), 1);
    EXPECT_EQ(client_->ops.LoudnessOn(), 0);
    // Two-byte buffer: the property is sent with a size of 2.
    std::uint16_t two = 2;
    // A loudness switch value of 2 does not count as on.
    ASSERT_EQ(client_->transport.SendProperty(client_->transport.WaveInterfacePath(), driver::kSetI,
                                              18, driver::kFlagSet, &two, 2),
              1);
    EXPECT_EQ(client_->ops.LoudnessOn(), 0);
    // Pin 5 is expected to be an output in the minimal HD profile.
    EXPECT_EQ(client_->ops.PinIsOutput(5), 1);
}

// For pin 5, the output word is first forced to wordBefore, then a function record is written.
// Reading the raw pin word back shows what the record write left there. Functions 2 and 0 give 1,
// 8 and 10 give 0, 14 gives 1 even from 3, and 9 keeps the word as it was (1 stays 1, 0 stays 0).
TEST_F(OperationsTest, PinRecordWritesThePinWordFromItsFunction) {
    struct Case {
        std::uint32_t function;
        std::uint16_t wordBefore;
        std::uint16_t expectedWord;
    } cases[] = {{2, 0, 1}, {0, 0, 1}, {8, 1, 0}, {10, 1, 0}, {9, 1, 1}, {9, 0, 0}, {14, 3, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(client_->ops.SetPinOutput(5, c.wordBefore), 1);
        ASSERT_EQ(client_->ops.SetPinFunction(5, {0, 1, c.function, 0, 0}), 1);
        // Preset to 99, so a read that fills nothing fails the comparison.
        std::uint16_t word = 99;
        ASSERT_EQ(client_->transport.SendPinProperty(driver::kSetH, driver::kFlagGet, 5, &word, 2),
                  1);
        EXPECT_EQ(word, c.expectedWord) << "function " << c.function << " word " << c.wordBefore;
        // The function is also read back, so the record write is seen to keep its own value, not
        // only the pin word.
        driver::PinFunctionRecord record{};
        ASSERT_EQ(client_->ops.GetPinFunction(5, record), 1);
        EXPECT_EQ(record.function, c.function);
    }
}

// With the front flag on, the six-channel write goes to the front path. The rear path still
// answers 3, so that write did not reach it.
TEST_F(OperationsTest, SpeakerNodeFollowsTheFrontFlag) {
    // Called again inside the test; it still reports 1 once the paths are known.
    ASSERT_EQ(client_->transport.EnsureInterfacePaths(), 1);
    EXPECT_NE(client_->transport.FrontWaveInterfacePath(), client_->transport.WaveInterfacePath());
    client_->transport.SetUseFrontInterface(true);
    ASSERT_EQ(client_->ops.SetSpeakerNodeChannels(6), 1);
    client_->transport.SetUseFrontInterface(false);
    std::uint32_t rear = 0;
    ASSERT_EQ(client_->ops.GetSpeakerNodeChannels(rear), 1);
    EXPECT_EQ(rear, 3u);

    json p = testing_support::MinimalHdProfile();
    // A profile with only the rear wave interface leaves no front path to use.
    p["devices"][0]["interfaces"] = {"rearlineoutwave"};
    Use(p);
    client_->transport.SetUseFrontInterface(true);
    // With the front flag on and no front path, the write fails before any device open. Turning
    // the flag off sends the same call down the rear path.
    const auto before = platform::DeviceOpenCount();
    EXPECT_EQ(client_->ops.SetSpeakerNodeChannels(6), 0);
    EXPECT_EQ(platform::DeviceOpenCount(), before) << "no front path: nothing sent";
    client_->transport.SetUseFrontInterface(false);
    EXPECT_EQ(client_->ops.SetSpeakerNodeChannels(6), 1);
}

// The HD board answers the global reverb probe but not the EAX listener set; the AC'97 board is
// the reverse.
TEST_F(OperationsTest, ReverbProbeAndListenerEnvironment) {
    EXPECT_EQ(client_->ops.ProbeGlobalReverb(), 1);
    driver::EaxListenerBlock block;
    EXPECT_EQ(client_->ops.ProbeEaxListener(block), 0) << "this board has no listener set";

    Use(testing_support::MinimalAc97Profile());
    EXPECT_EQ(client_->ops.ProbeGlobalReverb(), 0);
    ASSERT_EQ(client_->ops.ProbeEaxListener(block), 1);
    driver::EaxListenerBlock after;
    client_->ops.ApplyEaxEnvironment(4, after);
    // The environment and the flags at their places in the block as it travels.
    std::uint8_t raw[56];
    // Copies the first 56 bytes, the block's sent size. Offsets 36 and 52 pin the wire layout of
    // environment and flags independently of the struct's field names.
    std::memcpy(raw, &after, sizeof raw);
    std::uint32_t env = 0, flags = 0;
    std::memcpy(&env, raw + 36, 4);
    std::memcpy(&flags, raw + 52, 4);
    EXPECT_EQ(env, 4u);
    EXPECT_EQ(flags, 31u);
    EXPECT_EQ(after.environment, 4u);
    EXPECT_EQ(after.flags, 31u);
}

// Set B item 0 is answered with 0 only in the first build. With it present the effect write
// succeeds and the state reads 1. After erasing set B from the same profile and rebuilding, the
// write fails and the state reads 0.
TEST_F(OperationsTest, EnvironmentStateFollowsTheLastWrite) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["B"] = {{"0", 0}};
    Use(p);
    EXPECT_EQ(client_->ops.SetEnvironmentEffect(1), 1);
    EXPECT_EQ(client_->ops.EnvironmentState(), 1);
    p["driver"]["sets"].erase("B");
    Use(p);
    EXPECT_EQ(client_->ops.SetEnvironmentEffect(1), 0);
    EXPECT_EQ(client_->ops.EnvironmentState(), 0) << "a failed write leaves 0";
}

// Status index 0 succeeds and overwrites the sentinel 7 with 0; index 5 fails.
TEST_F(OperationsTest, PrivateStatusAndDualState) {
    std::uint32_t status = 7;
    EXPECT_EQ(client_->ops.GetPrivateStatus(0, status), 1);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(client_->ops.GetPrivateStatus(5, status), 0);
    ASSERT_EQ(client_->ops.GetDualState(), 1);
    EXPECT_EQ(client_->ops.DualState()[0], 1);
    // Bytes 0 and 9 of the cached dual-state array are changed and then written back with
    // SetDualState.
    client_->ops.DualState()[0] = 0;
    client_->ops.DualState()[9] = 0x42;
    ASSERT_EQ(client_->ops.SetDualState(), 1);
    // Clearing the cache before the second get proves that 0x42 came back from the machine, not
    // from local memory.
    client_->ops.DualState() = {};
    ASSERT_EQ(client_->ops.GetDualState(), 1);
    EXPECT_EQ(client_->ops.DualState()[9], 0x42);
}

// An index past its run, or a value too small for the item, names nothing: the call fails unsent.
TEST_F(OperationsTest, IndexedAccessorsStayInsideTheirRuns) {
    driver::Operations& ops = client_->ops;
    std::uint16_t word = 0;
    std::uint32_t dword = 0;
    std::int32_t value = 0;
    driver::PinFunctionRecord record;
    // Each case pairs a label with a lambda over shared buffers, so one loop can run calls of
    // different signatures.
    const struct {
        const char* call;
        std::function<int()> run;
    } cases[] = {
        {"universal jack 0", [&] { return ops.GetUioType(0, word); }},
        {"universal jack 4", [&] { return ops.SetUioType(4, 1); }},
        {"correction of jack 4", [&] { return ops.SetUioCorrection(4, 1); }},
        {"connector 3 function", [&] { return ops.GetUajConnectorFunction(3, word); }},
        {"connector 0 output", [&] { return ops.SetUajConnectorOutput(0, 1); }},
        {"sense code of jack 3", [&] { return ops.GetSenseCode(3, word); }},
        {"pin position 16", [&] { return ops.GetPinFunction(16, record); }},
        {"pin complex 8", [&] { return ops.GetPinConfig(8, value); }},
        {"band 10", [&] { return ops.GetBandGain(10, value); }},
        {"light band 10", [&] { return ops.GetLightBand(10, dword); }},
        {"driver text 0",
         [&] {
             std::string text;
             return ops.GetDriverText(0, text);
         }},
        {"4-byte item into 2 bytes", [&] { return ops.Read(driver::item::kMaxChannels, word); }},
    };
    for (const auto& c : cases) {
        // A rejected call must return 0 and leave the device-open count unchanged, meaning it is
        // refused before any request goes out.
        const auto before = platform::DeviceOpenCount();
        EXPECT_EQ(c.run(), 0) << c.call;
        EXPECT_EQ(platform::DeviceOpenCount(), before) << c.call;
    }
    // Inside its run the same call goes out.
    EXPECT_EQ(ops.GetPinConfig(0, value), 1);
    // The value the minimal HD profile gives pin complex 0.
    EXPECT_EQ(value, 0x01014010);
}

TEST_F(OperationsTest, SixteenBitGeneralAnswersReplaceOnlyTheLowHalf) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["I"]["16"] = 0x1234;
    Use(p);
    // The high half is preset to 0xABCD; after the read it must survive, giving 0xABCD1234.
    std::int32_t v = static_cast<std::int32_t>(0xABCD0000);
    ASSERT_EQ(client_->ops.Read(driver::item::kPcmOutputLevel, v), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(v), 0xABCD1234u);
}

} // namespace
