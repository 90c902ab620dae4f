// Named operations whose results are more than the raw value.
#include "driver/DriverClient.h"

#include "platform/DeviceIo.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

class OperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { Use(testing_support::MinimalHdProfile()); }
    void Use(const json& p) {
        machine_ = std::make_unique<TempMachine>(p);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        client_ = driver::DriverClient{};
        ASSERT_EQ(client_.DiscoverDevice(), 1);
        ASSERT_EQ(client_.EnsureInterfacePaths(), 1);
    }
    std::unique_ptr<TempMachine> machine_;
    driver::DriverClient client_;
};

TEST_F(OperationsTest, BooleanReadsCompareTheValue) {
    EXPECT_EQ(client_.GetGeneralI18(), 1);
    ASSERT_EQ(client_.SetGeneralI18(false), 1);
    EXPECT_EQ(client_.GetGeneralI18(), 0);
    std::uint16_t two = 2;
    // A loudness switch value of 2 does not count as on.
    ASSERT_EQ(client_.SendProperty(client_.WaveInterfacePath(), driver::kSetI, 18, driver::kFlagSet,
                                   &two, 2),
              1);
    EXPECT_EQ(client_.GetGeneralI18(), 0);
    EXPECT_EQ(client_.GetPinWord(5), 1);
}

TEST_F(OperationsTest, PinRecordWritesThePinWordFromItsFunction) {
    struct Case {
        std::uint32_t function;
        std::uint16_t wordBefore;
        std::uint16_t expectedWord;
    } cases[] = {{2, 0, 1}, {0, 0, 1}, {8, 1, 0}, {10, 1, 0}, {9, 1, 1}, {9, 0, 0}, {14, 3, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(client_.SetPinWord(5, c.wordBefore), 1);
        ASSERT_EQ(client_.SetPinRecord(5, {0, 1, c.function, 0, 0}), 1);
        std::uint16_t word = 99;
        ASSERT_EQ(client_.SendPinProperty(driver::kSetH, driver::kFlagGet, 5, &word, 2), 1);
        EXPECT_EQ(word, c.expectedWord) << "function " << c.function << " word " << c.wordBefore;
        std::array<std::uint32_t, 5> record{};
        ASSERT_EQ(client_.GetPinRecord(5, record), 1);
        EXPECT_EQ(record[2], c.function);
    }
}

TEST_F(OperationsTest, SpeakerNodeFollowsTheFrontFlag) {
    ASSERT_EQ(client_.EnsureInterfacePaths(), 1);
    EXPECT_NE(client_.FrontWaveInterfacePath(), client_.WaveInterfacePath());
    client_.SetUseFrontInterface(true);
    ASSERT_EQ(client_.SetPropL(0, 6), 1);
    client_.SetUseFrontInterface(false);
    std::uint32_t rear = 0;
    ASSERT_EQ(client_.GetPropL(0, rear), 1);
    EXPECT_EQ(rear, 3u);

    json p = testing_support::MinimalHdProfile();
    p["devices"][0]["interfaces"] = {"rearlineoutwave"};
    Use(p);
    client_.SetUseFrontInterface(true);
    const auto before = platform::DeviceOpenCount();
    EXPECT_EQ(client_.SetPropL(0, 6), 0);
    EXPECT_EQ(platform::DeviceOpenCount(), before) << "no front path: nothing sent";
    client_.SetUseFrontInterface(false);
    EXPECT_EQ(client_.SetPropL(0, 6), 1);
}

TEST_F(OperationsTest, ReverbProbeAndListenerEnvironment) {
    EXPECT_EQ(client_.ProbeGlobalReverb(), 1);
    std::uint8_t block[56];
    EXPECT_EQ(client_.ProbeEaxListener(block), 0) << "this board has no listener set";

    Use(testing_support::MinimalAc97Profile());
    EXPECT_EQ(client_.ProbeGlobalReverb(), 0);
    ASSERT_EQ(client_.ProbeEaxListener(block), 1);
    std::uint8_t after[56] = {};
    client_.ApplyEaxEnvironment(4, after);
    std::uint32_t env = 0, flags = 0;
    std::memcpy(&env, after + 36, 4);
    std::memcpy(&flags, after + 52, 4);
    EXPECT_EQ(env, 4u);
    EXPECT_EQ(flags, 31u);
}

TEST_F(OperationsTest, EnvironmentStateFollowsTheLastWrite) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["B"] = {{"0", 0}};
    Use(p);
    EXPECT_EQ(client_.SetPropB0(1), 1);
    EXPECT_EQ(client_.EnvironmentState(), 1);
    p["driver"]["sets"].erase("B");
    Use(p);
    EXPECT_EQ(client_.SetPropB0(1), 0);
    EXPECT_EQ(client_.EnvironmentState(), 0) << "a failed write leaves 0";
}

TEST_F(OperationsTest, PrivateStatusAndDualState) {
    std::uint32_t status = 7;
    EXPECT_EQ(client_.GetPrivateStatus(0, status), 1);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(client_.GetPrivateStatus(5, status), 0);
    ASSERT_EQ(client_.GetDualState(), 1);
    EXPECT_EQ(client_.DualState()[0], 1);
    client_.DualState()[0] = 0;
    client_.DualState()[9] = 0x42;
    ASSERT_EQ(client_.SetDualState(), 1);
    client_.DualState() = {};
    ASSERT_EQ(client_.GetDualState(), 1);
    EXPECT_EQ(client_.DualState()[9], 0x42);
}

TEST_F(OperationsTest, SixteenBitGeneralAnswersReplaceOnlyTheLowHalf) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["I"]["16"] = 0x1234;
    Use(p);
    std::int32_t v = static_cast<std::int32_t>(0xABCD0000);
    ASSERT_EQ(client_.GetGeneral(16, v), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(v), 0xABCD1234u);
}

} // namespace
