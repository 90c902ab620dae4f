// The transport: size tables, requests that must not be sent, the general-set probe.
#include "driver/DriverClient.h"
#include "driver/SizeTables.h"

#include "platform/DeviceIo.h"
#include "vhw/ItemCatalog.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

class TransportTest : public ::testing::Test {
  protected:
    void Use(const json& profile) {
        machine_ = std::make_unique<TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        client_ = driver::DriverClient{};
        ASSERT_EQ(client_.DiscoverDevice(), 1);
        ASSERT_EQ(client_.EnsureInterfacePaths(), 1);
    }
    // Opens of the device made by `call`.
    template <typename F> std::uint64_t OpensBy(F call) {
        const auto before = platform::DeviceOpenCount();
        call();
        return platform::DeviceOpenCount() - before;
    }

    std::unique_ptr<TempMachine> machine_;
    driver::DriverClient client_;
};

TEST(SizeTables, TableCases) {
    using driver::Direction;
    using driver::TableSet;
    struct Case {
        TableSet set;
        Direction dir;
        std::uint32_t item;
        int bytes; // -1: fails without a request
    } cases[] = {
        {TableSet::EaxListener, Direction::Get, 1, 56},
        {TableSet::EaxListener, Direction::Set, 15, 4},
        {TableSet::EaxListener, Direction::Get, 16, -1},
        {TableSet::A, Direction::Get, 2, -1},
        {TableSet::B, Direction::Set, 1, -1},
        {TableSet::C, Direction::Get, 0, -1},
        {TableSet::C, Direction::Set, 0, 4},
        {TableSet::E, Direction::Get, 38, 4},
        {TableSet::E, Direction::Set, 39, 120},
        {TableSet::E, Direction::Get, 40, -1},
        {TableSet::F, Direction::Get, 0, -1},
        {TableSet::F, Direction::Get, 7, -1},
        {TableSet::F, Direction::Set, 6, 2},
        {TableSet::F, Direction::Get, 5, 4},
        {TableSet::F, Direction::Get, 9, -1},
        {TableSet::G, Direction::Get, 4, -1},
        {TableSet::G, Direction::Set, 4, 0},
        {TableSet::G, Direction::Set, 5, 0},
        {TableSet::G, Direction::Get, 35, 2},
        {TableSet::G, Direction::Set, 35, -1},
        {TableSet::G, Direction::Get, 26, -1},
        {TableSet::General, Direction::Get, 0, 6},
        {TableSet::General, Direction::Set, 0, -1},
        {TableSet::General, Direction::Get, 2, -1},
        {TableSet::General, Direction::Set, 2, 4},
        {TableSet::General, Direction::Get, 23, 2},
        {TableSet::General, Direction::Set, 22, 2},
        {TableSet::General, Direction::Get, 40, -1},
    };
    for (const auto& c : cases) {
        auto size = driver::TableItemSize(c.set, c.dir, c.item);
        if (c.bytes < 0) {
            EXPECT_FALSE(size) << int(c.set) << "/" << c.item;
        } else {
            ASSERT_TRUE(size) << int(c.set) << "/" << c.item;
            EXPECT_EQ(size->bytes, static_cast<std::uint32_t>(c.bytes))
                << int(c.set) << "/" << c.item;
        }
    }
}

// The program's tables and the simulated driver must agree on every table-driven item.
TEST(SizeTables, AgreeWithTheDriverModel) {
    using driver::Direction;
    using driver::TableSet;
    const std::pair<TableSet, const char*> sets[] = {{TableSet::EaxListener, "EAX"},
                                                     {TableSet::A, "A"},
                                                     {TableSet::B, "B"},
                                                     {TableSet::C, "C"},
                                                     {TableSet::E, "E"},
                                                     {TableSet::F, "F"},
                                                     {TableSet::G, "G"},
                                                     {TableSet::General, "I"}};
    for (auto [set, name] : sets)
        for (std::uint32_t item = 1; item < 45; ++item) {
            auto shape = vhw::ShapeOf(name, item);
            for (Direction dir : {Direction::Get, Direction::Set}) {
                auto mine = driver::TableItemSize(set, dir, item);
                std::optional<std::uint32_t> theirs;
                if (shape)
                    theirs = dir == Direction::Get ? shape->get : shape->set;
                // Set I's loudness items are reached only through the explicit form.
                if (set == TableSet::General && (item == 17 || item == 18))
                    continue;
                ASSERT_EQ(mine.has_value(), theirs.has_value())
                    << name << " " << item << " " << int(dir);
                if (mine) {
                    EXPECT_EQ(mine->bytes, *theirs) << name << " " << item;
                }
            }
        }
}

TEST_F(TransportTest, CallsThatSendNothing) {
    Use(testing_support::MinimalAc97Profile());
    std::uint8_t buffer[56];
    std::memset(buffer, 0x77, sizeof buffer);
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.GetEaxListener(0, buffer), 1); }), 0u);
    EXPECT_EQ(buffer[0], 0x77) << "item 0 leaves the buffer untouched";
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.GetEaxListener(16, buffer), 0); }), 0u);
    std::int32_t v = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.GetGeneral(2, v), 0); }), 0u);
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.SetGeneral(0, 1), 0); }), 0u);
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.SetPropG4or5(3), 1); }), 0u);
    std::uint16_t w = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.GetPropGMapped(6, w), 0); }), 0u);
    // G4 and G5 go out with an empty buffer and the driver takes them.
    client_.SetConstructionComplete();
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.SetPropG4or5(1), 1); }), 1u);
    EXPECT_EQ(client_.SetPropG4or5(2), 1);
}

TEST_F(TransportTest, OneOpenPerRequest) {
    Use(testing_support::MinimalAc97Profile());
    client_.SetConstructionComplete();
    std::uint32_t build = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_.GetDriverInfo0(build), 1); }), 1u);
    EXPECT_EQ(build, 5020u);
}

TEST_F(TransportTest, GeneralSetProbe) {
    struct Case {
        const char* j19; // null: set J not answered
        bool setJ, flag;
    } cases[] = {{nullptr, false, false}, {"0", false, false}, {"5", true, true}};
    for (const auto& c : cases) {
        json p = testing_support::MinimalAc97Profile();
        if (c.j19) {
            // Set J carries the same identity; only its channel count differs.
            p["driver"]["sets"]["J"] = p["driver"]["sets"]["I"];
            p["driver"]["sets"]["J"]["19"] = std::stoi(c.j19);
            p["driver"]["sets"]["J"]["7"] = 2;
        }
        Use(p);
        std::int32_t channels = 0;
        // Set I answers 6 channels, set J 2: the answer shows which set was asked.
        EXPECT_EQ(client_.GetGeneral(7, channels), 1);
        EXPECT_EQ(channels, c.setJ ? 2 : 6) << (c.j19 ? c.j19 : "none");
        EXPECT_EQ(client_.AlternateGeneralSet(), c.flag);
    }
}

TEST_F(TransportTest, ProbeGoesBackToSetIButKeepsTheFlagAndStopsAfterConstruction) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["J"] = p["driver"]["sets"]["I"];
    p["driver"]["sets"]["J"]["19"] = {{"sequence", {5, 0}}};
    p["driver"]["sets"]["J"]["7"] = 2;
    Use(p); // discovery made the first probe (5)
    EXPECT_TRUE(client_.AlternateGeneralSet());
    std::int32_t channels = 0;
    ASSERT_EQ(client_.GetGeneral(7, channels), 1); // second probe reads 0
    EXPECT_EQ(channels, 6);
    EXPECT_TRUE(client_.AlternateGeneralSet());

    client_.SetConstructionComplete();
    EXPECT_EQ(OpensBy([&] { client_.GetGeneral(7, channels); }), 1u) << "no probe once built";
}

TEST_F(TransportTest, NoDeviceMeansEveryOperationFails) {
    json p = testing_support::MinimalAc97Profile();
    p["devices"] = json::array();
    machine_ = std::make_unique<TempMachine>(p);
    ASSERT_TRUE(machine_->ok());
    driver::DriverClient client;
    EXPECT_EQ(client.DiscoverDevice(), 0);
    std::uint32_t build = 0xFFFFFFFF;
    EXPECT_EQ(client.GetDriverInfo0(build), 0);
    EXPECT_EQ(build, 0xFFFFFFFFu);
    std::uint8_t block[56];
    EXPECT_EQ(client.GetEaxListener(0, block), 0);
    EXPECT_EQ(client.GetControllerName(), "N/A");
}

} // namespace
