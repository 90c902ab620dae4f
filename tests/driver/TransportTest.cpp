// The transport: size tables, requests that must not be sent, the general-set probe.
#include "driver/DriverClient.h"
#include "driver/SizeTables.h"

#include "platform/DeviceIo.h"
#include "vhw/ItemCatalog.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <optional>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

// Fixture with no SetUp. Each test picks its own profile through Use, and one test builds its
// machine directly.
class TransportTest : public ::testing::Test {
  protected:
    // As in the operations tests: the machine first, then a fresh client, with discovery and path
    // lookup asserted to succeed.
    void Use(const json& profile) {
        machine_ = std::make_unique<TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        client_.emplace();
        ASSERT_EQ(client_->identity.DiscoverDevice(), 1);
        ASSERT_EQ(client_->transport.EnsureInterfacePaths(), 1);
    }
    // Opens of the device made by `call`.
    template <typename F> std::uint64_t OpensBy(F call) {
        // The open counter is read before and after, so the result counts only opens made inside
        // `call`. For example, 0 means the request never reached the device.
        const auto before = platform::DeviceOpenCount();
        call();
        return platform::DeviceOpenCount() - before;
    }

    std::unique_ptr<TempMachine> machine_;
    std::optional<driver::DriverClient> client_;
};

TEST(SizeTables, TableCases) {
    using driver::Direction;
    using driver::PropertySet;
    // One expectation per set, direction and item. `bytes` is the expected request size, and -1
    // expects TableItemSize to return nothing.
    struct Case {
        PropertySet set;
        Direction dir;
        std::uint32_t item;
        int bytes; // -1: fails without a request
    } cases[] = {
        {PropertySet::EaxListener, Direction::Get, 1, 56},
        {PropertySet::EaxListener, Direction::Set, 15, 4},
        {PropertySet::EaxListener, Direction::Get, 16, -1},
        {PropertySet::A, Direction::Get, 2, -1},
        {PropertySet::B, Direction::Set, 1, -1},
        {PropertySet::C, Direction::Get, 0, -1},
        {PropertySet::C, Direction::Set, 0, 4},
        {PropertySet::E, Direction::Get, 38, 4},
        {PropertySet::E, Direction::Set, 39, 120},
        {PropertySet::E, Direction::Get, 40, -1},
        {PropertySet::F, Direction::Get, 0, -1},
        {PropertySet::F, Direction::Get, 7, -1},
        {PropertySet::F, Direction::Set, 6, 2},
        {PropertySet::F, Direction::Get, 5, 4},
        {PropertySet::F, Direction::Get, 9, -1},
        {PropertySet::G, Direction::Get, 4, -1},
        {PropertySet::G, Direction::Set, 4, 0},
        {PropertySet::G, Direction::Set, 5, 0},
        {PropertySet::G, Direction::Get, 35, 2},
        {PropertySet::G, Direction::Set, 35, -1},
        {PropertySet::G, Direction::Get, 26, -1},
        {PropertySet::General, Direction::Get, 0, 6},
        {PropertySet::General, Direction::Set, 0, -1},
        {PropertySet::General, Direction::Get, 2, -1},
        {PropertySet::General, Direction::Set, 2, 4},
        {PropertySet::General, Direction::Get, 23, 2},
        {PropertySet::General, Direction::Set, 22, 2},
        {PropertySet::General, Direction::Get, 40, -1},
    };
    for (const auto& c : cases) {
        auto size = driver::TableItemSize(c.set, c.dir, c.item);
        // For -1 cases the lookup must be empty. Otherwise it must exist and match exactly; the G
        // items 4 and 5 set cases expect a size of 0, an empty buffer.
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
    using driver::PropertySet;
    // Pairs each program set with the name the simulated driver uses for it; the general set is
    // checked against set I.
    const std::pair<PropertySet, const char*> sets[] = {{PropertySet::EaxListener, "EAX"},
                                                        {PropertySet::A, "A"},
                                                        {PropertySet::B, "B"},
                                                        {PropertySet::C, "C"},
                                                        {PropertySet::E, "E"},
                                                        {PropertySet::F, "F"},
                                                        {PropertySet::G, "G"},
                                                        {PropertySet::General, "I"}};
    // Items 1 through 44 in both directions. The item table in the simulated driver is looked up
    // once per item and reused for both directions.
    for (auto [set, name] : sets)
        for (std::uint32_t item = 1; item < 45; ++item) {
            auto shape = vhw::ShapeOf(name, item);
            for (Direction dir : {Direction::Get, Direction::Set}) {
                auto mine = driver::TableItemSize(set, dir, item);
                std::optional<std::uint32_t> theirs;
                // The driver side's expectation stays empty when the model has no shape for the
                // item.
                if (shape)
                    theirs = dir == Direction::Get ? shape->get : shape->set;
                // Set I's loudness items are reached only through the explicit form.
                if (set == PropertySet::General && (item == 17 || item == 18))
                    continue;
                // Both sides must agree first on whether the item exists in that direction, and
                // only then on its size.
                ASSERT_EQ(mine.has_value(), theirs.has_value())
                    << name << " " << item << " " << int(dir);
                if (mine) {
                    EXPECT_EQ(mine->bytes, *theirs) << name << " " << item;
                }
            }
        }
}

// Every item the program sends, in every direction it sends it, is one the simulated driver takes
// with the same size; the general set is compared with set I, as above.
TEST(SizeTables, EveryItemSentIsTakenByTheDriverModel) {
    using driver::Direction;
    using driver::PropertySet;
    // Indexed by the set's enum value, so the order must follow the enum. Positions 8 and 9 both
    // name "I", so both of those sets are compared with set I.
    const char* const names[] = {"EAX", "A", "B", "C", "E", "F", "G", "H", "I", "I",
                                 "J",   "K", "L", "M", "N", "O", "P", "Q", "R"};
    // Walks every row of the program's item table over its inclusive range first..last.
    for (const driver::ItemRow& row : driver::kItemTable)
        for (std::uint32_t item = row.first; item <= row.last; ++item) {
            const char* name = names[static_cast<int>(row.set)];
            SCOPED_TRACE(::testing::Message() << row.name << " (" << name << " " << item << ")");
            const auto shape = vhw::ShapeOf(name, item);
            for (Direction dir : {Direction::Get, Direction::Set}) {
                // Directions the program has no size for, or marks as never sent, are skipped.
                const auto mine = dir == Direction::Get ? row.sizes.get : row.sizes.set;
                if (!mine || mine->noRequest)
                    continue;
                // For everything the program does send, the model must know the item, accept that
                // direction, and use the same byte count.
                ASSERT_TRUE(shape);
                const auto theirs = dir == Direction::Get ? shape->get : shape->set;
                ASSERT_TRUE(theirs) << "direction " << int(dir);
                EXPECT_EQ(mine->bytes, *theirs) << "direction " << int(dir);
            }
        }
}

// Each call here is answered or refused without opening the device.
TEST_F(TransportTest, CallsThatSendNothing) {
    Use(testing_support::MinimalAc97Profile());
    using driver::ItemId;
    using driver::PropertySet;
    driver::Operations& ops = client_->ops;
    // Sentinel, so any write into the buffer would show.
    std::uint32_t property = 0x77777777;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(ops.Read(driver::item::kEaxNone, property), 1); }), 0u);
    EXPECT_EQ(property, 0x77777777u) << "item 0 leaves the buffer untouched";
    EXPECT_EQ(OpensBy([&] {
                  // These refusals match the -1 entries in TableCases: EAX listener item 16 get,
                  // general item 2 get, and general item 0 set.
                  EXPECT_EQ(ops.Read(ItemId{PropertySet::EaxListener, 16}, property), 0);
              }),
              0u);
    std::int32_t v = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(ops.Read(ItemId{PropertySet::General, 2}, v), 0); }), 0u);
    EXPECT_EQ(OpensBy([&] {
                  EXPECT_EQ(ops.Write(ItemId{PropertySet::General, 0}, std::int32_t{1}), 0);
              }),
              0u);
    // Before construction is marked complete, StartUajDetection(3) reports success yet opens
    // nothing. GetJackPresence(6) is refused unsent.
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(ops.StartUajDetection(3), 1); }), 0u);
    std::uint16_t w = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(ops.GetJackPresence(6, w), 0); }), 0u);
    // G4 and G5 go out with an empty buffer and the driver takes them.
    client_->transport.SetConstructionComplete();
    // Once construction is complete, the same kind of call opens the device exactly once and is
    // accepted.
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(ops.StartUajDetection(1), 1); }), 1u);
    EXPECT_EQ(ops.StartUajDetection(2), 1);
}

// A single driver-build read costs one device open; 5020 is the build the AC'97 profile answers.
TEST_F(TransportTest, OneOpenPerRequest) {
    Use(testing_support::MinimalAc97Profile());
    client_->transport.SetConstructionComplete();
    std::uint32_t build = 0;
    EXPECT_EQ(OpensBy([&] { EXPECT_EQ(client_->ops.GetDriverBuild(build), 1); }), 1u);
    EXPECT_EQ(build, 5020u);
}

// Three cases for the general-set probe: set J absent, J's item 19 answering 0, and J's item 19
// answering 5. Only the last switches reads to set J and raises the alternate flag.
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
        EXPECT_EQ(client_->ops.GetMaxChannels(channels), 1);
        EXPECT_EQ(channels, c.setJ ? 2 : 6) << (c.j19 ? c.j19 : "none");
        EXPECT_EQ(client_->transport.AlternateGeneralSet(), c.flag);
    }
}

TEST_F(TransportTest, ProbeGoesBackToSetIButKeepsTheFlagAndStopsAfterConstruction) {
    json p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["J"] = p["driver"]["sets"]["I"];
    // A sequence answer: item 19 gives 5 on its first read and 0 on its second.
    p["driver"]["sets"]["J"]["19"] = {{"sequence", {5, 0}}};
    p["driver"]["sets"]["J"]["7"] = 2;
    Use(p); // discovery made the first probe (5)
    EXPECT_TRUE(client_->transport.AlternateGeneralSet());
    std::int32_t channels = 0;
    // The second probe reads 0, so this read goes back to set I (6 channels) while the alternate
    // flag stays set.
    ASSERT_EQ(client_->ops.GetMaxChannels(channels), 1); // second probe reads 0
    EXPECT_EQ(channels, 6);
    EXPECT_TRUE(client_->transport.AlternateGeneralSet());

    client_->transport.SetConstructionComplete();
    // After construction the only open is the read itself, so no probe runs.
    EXPECT_EQ(OpensBy([&] { client_->ops.GetMaxChannels(channels); }), 1u) << "no probe once built";
}

TEST_F(TransportTest, NoDeviceMeansEveryOperationFails) {
    json p = testing_support::MinimalAc97Profile();
    p["devices"] = json::array();
    // The machine is made directly, not through Use, because Use asserts that discovery succeeds.
    machine_ = std::make_unique<TempMachine>(p);
    ASSERT_TRUE(machine_->ok());
    // A local client on the device-less machine, separate from the fixture's.
    driver::DriverClient client;
    EXPECT_EQ(client.identity.DiscoverDevice(), 0);
    std::uint32_t build = 0xFFFFFFFF;
    // The build buffer keeps its sentinel. Even the EAX "none" item, which succeeds unsent when a
    // device exists, fails here.
    EXPECT_EQ(client.ops.GetDriverBuild(build), 0);
    EXPECT_EQ(build, 0xFFFFFFFFu);
    std::uint32_t property = 0;
    EXPECT_EQ(client.ops.Read(driver::item::kEaxNone, property), 0);
    EXPECT_EQ(client.identity.GetControllerName(), "N/A");
}

} // namespace
