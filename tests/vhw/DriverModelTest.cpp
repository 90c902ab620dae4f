// The simulated driver answers only what the profile offers, with the exact sizes, and keeps
// its state in the machine.
#include "vhw/DriverModel.h"
#include "vhw/EaxEnvironments.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstring>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

// Unlike the fault tests, each test chooses its profile through Open. Open replaces both the
// temporary machine and the opened one, so a loop may call it once per case and each case gets a
// new store.
class DriverModelTest : public ::testing::Test {
  protected:
    void Open(json profile) {
        machine_ = std::make_unique<TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        std::string error;
        vm_ = vhw::Machine::Open(machine_->root(), error);
        ASSERT_TRUE(vm_) << error;
    }
    // k picks the interface of the first device; ItemBehaviours uses 1 to show state kept apart
    // per interface.
    const vhw::DeviceInterfaceSpec& Interface(int k = 0) {
        return vm_->profile().devices[0].interfaces[k];
    }

    // Request builds the same 24-byte header of set GUID, item and flags, and reports only
    // success; the returned count is thrown away.
    bool Request(const std::string& set, std::uint32_t item, std::uint32_t flags, void* data,
                 std::uint32_t size, int itf = 0) {
        std::uint8_t header[24];
        auto guid = vhw::GuidForSetName(set);
        std::memcpy(header, guid->bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &flags, 4);
        std::uint32_t returned = 0;
        return vm_->driver().IoControl(Interface(itf), vhw::kIoctlKsProperty, header, 24,
                                       static_cast<std::uint8_t*>(data), size, &returned);
    }
    // Get and Set size the buffer as sizeof the value, so the type chosen is the size tested:
    // uint16_t, uint32_t and uint64_t give 2, 4 and 8 bytes.
    template <typename T> bool Get(const std::string& set, std::uint32_t item, T& v, int itf = 0) {
        return Request(set, item, vhw::kKsGet, &v, sizeof v, itf);
    }
    // v is taken by value, so nothing the driver might write into the buffer reaches the caller.
    template <typename T> bool Set(const std::string& set, std::uint32_t item, T v, int itf = 0) {
        return Request(set, item, vhw::kKsSet, &v, sizeof v, itf);
    }

    std::unique_ptr<TempMachine> machine_;
    std::unique_ptr<vhw::Machine> vm_;
};

TEST_F(DriverModelTest, RefusesWrongSizesUnknownItemsAndWrongDirections) {
    Open(testing_support::MinimalAc97Profile());
    std::uint32_t u32 = 0;
    std::uint16_t u16 = 0;
    std::uint64_t u64 = 0;
    EXPECT_TRUE(Get("R", 0, u32));
    EXPECT_EQ(u32, 5020u);
    // R 0 answers 5020 in 4 bytes; both 2 and 8 are refused, so a buffer must match the item's
    // size exactly, not merely hold it.
    EXPECT_FALSE(Get("R", 0, u16)) << "short buffer";
    EXPECT_FALSE(Get("R", 0, u64)) << "long buffer";
    EXPECT_FALSE(Set("R", 0, u32)) << "read-only item";
    EXPECT_FALSE(Get("R", 1, u32)) << "80-byte item read with 4";
    EXPECT_FALSE(Get("I", 3, u32)) << "item the profile does not offer";
    EXPECT_FALSE(Get("J", 0, u64)) << "set the profile does not offer";
    EXPECT_TRUE(Get("G", 18, u16));
    EXPECT_FALSE(Set("G", 18, u16)) << "G18 is GET only";
    // G 4 accepts a SET with a null buffer of length 0 and refuses 2 bytes, so an empty item still
    // checks its size.
    EXPECT_TRUE(Request("G", 4, vhw::kKsSet, nullptr, 0)) << "G4 takes an empty buffer";
    EXPECT_FALSE(Request("G", 4, vhw::kKsSet, &u16, 2));
    EXPECT_FALSE(Request("R", 0, 0x100, &u32, 4)) << "unknown flags";
    // The AC97 profile gives K 1 no basic support; the HD profile does, as ItemBehaviours shows.
    EXPECT_FALSE(Request("K", 1, vhw::kKsBasicSupport, &u64, 8)) << "no basic support here";

    std::uint32_t returned = 0;
    // A 16-byte header carries only the GUID, without item or flags.
    std::uint8_t header[16] = {};
    EXPECT_FALSE(vm_->driver().IoControl(Interface(), vhw::kIoctlKsProperty, header, 16,
                                         reinterpret_cast<std::uint8_t*>(&u32), 4, &returned))
        << "truncated request header";
}

TEST_F(DriverModelTest, ListenerEnvironmentLoadsPresetsAndDiscardsEdits) {
    Open(testing_support::MinimalAc97Profile());
    std::uint8_t block[56];
    ASSERT_TRUE(Request("EAX", 1, vhw::kKsGet, block, 56));
    // A fresh machine's listener block equals environment 0 built with 0x3F as its second
    // argument.
    EXPECT_EQ(std::memcmp(block, vhw::EaxEnvironmentBlock(0, 0x3F).data(), 56), 0);

    // Item 15 is set to 31 and room HF to -777. Choosing environment 3 with item 11 then loads the
    // whole preset, EaxEnvironmentBlock(3, 31): the 31 stays and the -777 edit is gone.
    EXPECT_TRUE(Set("EAX", 15, std::uint32_t{31}));
    EXPECT_TRUE(Set("EAX", 3, std::int32_t{-777})); // Room HF
    std::int32_t roomHf = 0;
    ASSERT_TRUE(Get("EAX", 3, roomHf));
    EXPECT_EQ(roomHf, -777);
    EXPECT_TRUE(Set("EAX", 11, std::uint32_t{3}));
    ASSERT_TRUE(Request("EAX", 1, vhw::kKsGet, block, 56));
    EXPECT_EQ(std::memcmp(block, vhw::EaxEnvironmentBlock(3, 31).data(), 56), 0);
    // An environment index of 26 is refused, while 3 was taken.
    EXPECT_FALSE(Set("EAX", 11, std::uint32_t{26}));

    // Every environment is its own.
    for (std::uint32_t a = 0; a < vhw::kEaxEnvironmentCount; ++a)
        for (std::uint32_t b = a + 1; b < vhw::kEaxEnvironmentCount; ++b) {
            auto x = vhw::EaxEnvironmentBlock(a, 0), y = vhw::EaxEnvironmentBlock(b, 0);
            // Byte 36 is zeroed in both blocks first, so each pair must differ somewhere else.
            x[36] = y[36] = 0;
            EXPECT_NE(x, y) << a << " " << b;
        }
}

TEST_F(DriverModelTest, ItemBehaviours) {
    json p = testing_support::MinimalHdProfile();
    // merge_patch adds a scripted answer of 5 then 0 to J 19 of the HD profile, leaving the rest
    // of the profile as it was.
    p.merge_patch(json::parse(R"({"driver": {"sets": {"J": {"19": {"sequence": [5, 0]}}}}})"));
    Open(p);
    std::uint32_t v = 0;
    // Scripted answers, the last repeating.
    for (std::uint32_t expected : {5u, 0u, 0u}) {
        ASSERT_TRUE(Get("J", 19, v));
        EXPECT_EQ(v, expected);
    }
    // A 2-byte write of a 4-byte setting reads back zero-extended.
    EXPECT_TRUE(Set("Q", 11, std::uint16_t{0xBEEF}));
    ASSERT_TRUE(Get("Q", 11, v));
    EXPECT_EQ(v, 0xBEEFu);
    EXPECT_FALSE(Set("Q", 11, std::uint32_t{1}));
    // Only offered sample rates are taken (P0 = 44.1 and 48 kHz).
    EXPECT_TRUE(Set("P", 1, std::uint32_t{44100}));
    EXPECT_FALSE(Set("P", 1, std::uint32_t{96000}));
    EXPECT_FALSE(Set("P", 1, std::uint32_t{12345}));
    // After the refused 96000 and 12345, the item still holds the 44100 written before them.
    ASSERT_TRUE(Get("P", 1, v));
    EXPECT_EQ(v, 44100u);
    // The speaker node is kept per interface.
    EXPECT_TRUE(Set("L", 0, std::uint32_t{6}, 1));
    ASSERT_TRUE(Get("L", 0, v, 0));
    EXPECT_EQ(v, 3u);
    ASSERT_TRUE(Get("L", 0, v, 1));
    EXPECT_EQ(v, 6u);
    // Basic support of the reverb set.
    std::uint32_t description[10] = {};
    // The 40-byte basic-support answer is read as ten words; only the first, 3, is checked.
    EXPECT_TRUE(Request("K", 1, vhw::kKsBasicSupport, description, 40));
    EXPECT_EQ(description[0], 3u);
}

TEST_F(DriverModelTest, SingleBandGainsShowInTheEqualizerBlock) {
    Open(testing_support::MinimalAc97Profile());
    // E 1 and E 4 are bands 0 and 1, so their gains land at words 1 and 3 of the 30-word E 39
    // block.
    EXPECT_TRUE(Set("E", 1, std::int32_t{-5}));
    EXPECT_TRUE(Set("E", 4, std::int32_t{7}));
    std::int32_t block[30] = {};
    ASSERT_TRUE(Request("E", 39, vhw::kKsGet, block, 120));
    EXPECT_EQ(block[1], -5);
    EXPECT_EQ(block[3], 7);
}

TEST_F(DriverModelTest, PrivateCodesAndDualState) {
    Open(testing_support::MinimalHdProfile());
    std::uint8_t dual[16] = {}, out[20] = {};
    std::uint32_t returned = 0;
    ASSERT_TRUE(vm_->driver().IoControl(Interface(), vhw::kIoctlGetDualState, nullptr, 0, dual, 16,
                                        &returned));
    // The dual state of a fresh machine starts with byte 1.
    EXPECT_EQ(dual[0], 1);
    dual[0] = 0;
    dual[5] = 0x5A;
    ASSERT_TRUE(vm_->driver().IoControl(Interface(), vhw::kIoctlSetDualState, dual, 16, nullptr, 0,
                                        &returned));
    std::uint8_t back[16] = {};
    ASSERT_TRUE(vm_->driver().IoControl(Interface(), vhw::kIoctlGetDualState, nullptr, 0, back, 16,
                                        &returned));
    // All 16 bytes come back as written, 0x5A at byte 5 included, so the SET keeps every byte and
    // not just the first.
    EXPECT_EQ(std::memcmp(dual, back, 16), 0);
    EXPECT_TRUE(vm_->driver().IoControl(Interface(), vhw::kIoctlPrivateStatus, nullptr, 0, out, 20,
                                        &returned));
    // Private status takes exactly 20 output bytes; 16 is refused.
    EXPECT_FALSE(vm_->driver().IoControl(Interface(), vhw::kIoctlPrivateStatus, nullptr, 0, out, 16,
                                         &returned));
    // A code the driver does not know is refused.
    EXPECT_FALSE(vm_->driver().IoControl(Interface(), 0x1DDC9C, nullptr, 0, out, 20, &returned));
}

TEST_F(DriverModelTest, StateSurvivesReopeningTheMachine) {
    Open(testing_support::MinimalAc97Profile());
    EXPECT_TRUE(Set("I", 1, std::uint32_t{51}));
    std::string error;
    // Opening the same root again reads the store written by the first machine, so the mask of 51
    // comes from disk.
    vm_ = vhw::Machine::Open(machine_->root(), error);
    ASSERT_TRUE(vm_) << error;
    std::uint32_t mask = 0;
    ASSERT_TRUE(Get("I", 1, mask));
    EXPECT_EQ(mask, 51u);
}

TEST_F(DriverModelTest, ForeignDeviceAnswersNothing) {
    json p = testing_support::MinimalAc97Profile();
    // With "answers" false the device exists in the profile but the driver refuses even R 0, which
    // the AC97 profile answers otherwise.
    p["devices"][0]["answers"] = false;
    Open(p);
    std::uint32_t v = 0;
    EXPECT_FALSE(Get("R", 0, v));
}

// A stored value shorter or longer than its item is damage: every way in (a request of the right
// size, the machine's own read and write) refuses it, and nothing is read or written past it.
TEST_F(DriverModelTest, StoredValuesOfTheWrongSizeAreRefusedNotReadPast) {
    const struct {
        const char* set;
        std::uint32_t item;
        const char* iface;
        // The hex digits become an SQL blob literal. An empty string gives a value of 0 bytes;
        // "0102" gives 2 bytes where 56 are taken.
        const char* stored; // hex put in the store in place of the item's value
        std::uint32_t size; // the size the driver takes for the item
    } cases[] = {
        {"EAX", 1, "", "0102", 56},    {"EAX", 1, "", "00", 56},      {"I", 1, "", "3f", 4},
        {"I", 1, "", "3f00000000", 4}, {"H", 21, "", "00000000", 20}, {"L", 0, "rear", "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.item) + " <- " + c.stored);
        json profile = testing_support::MinimalHdProfile();
        // The profile is changed so that EAX 1 and I 1 exist in the HD store and have a row to
        // overwrite.
        profile["driver"]["sets"]["EAX"] = {{"1", true}};
        profile["driver"]["sets"]["I"]["1"] = 63;
        Open(profile);
        // Two hex digits make one byte, so "3f00000000" is 5 bytes for an item of 4.
        const std::size_t storedSize = std::strlen(c.stored) / 2;
        // Only the row for this set, item and interface is changed; the L case alone names an
        // interface, "rear".
        ASSERT_TRUE(vm_->db().Exec(
            "UPDATE items SET value=x'" + std::string(c.stored) + "' WHERE set_name='" + c.set +
            "' AND item=" + std::to_string(c.item) + " AND iface='" + c.iface + "'"));
        // The stored size is checked first, so a failed UPDATE cannot pass for a refusal.
        ASSERT_EQ(vm_->db().StoredItemSize(c.set, c.item, c.iface), storedSize);

        std::vector<std::uint8_t> buffer(c.size, 0xEE);
        // The buffer has the item's right size, so the refusal comes from the damaged stored value
        // alone.
        EXPECT_FALSE(Request(c.set, c.item, vhw::kKsGet, buffer.data(), c.size)) << "GET";
        EXPECT_FALSE(Request(c.set, c.item, vhw::kKsSet, buffer.data(), c.size)) << "SET";
        const bool eax = std::string(c.set) == "EAX";
        // Choosing an environment and reading or writing one listener field both go through the
        // damaged 56-byte block, so each is refused.
        if (eax) {
            std::uint32_t field = 3;
            EXPECT_FALSE(Set("EAX", 11, field)) << "choosing an environment";
            EXPECT_FALSE(Set("EAX", 2, field)) << "one field";
            EXPECT_FALSE(Get("EAX", 2, field)) << "one field";
        }
        vhw::Bytes value;
        std::string error;
        // For EAX the machine's own read and write use field 2 at 4 bytes; the error text must say
        // "damaged".
        EXPECT_FALSE(vm_->driver().ReadItem(c.set, eax ? 2 : c.item, value, error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_FALSE(vm_->driver().WriteItem(c.set, eax ? 2 : c.item,
                                             vhw::Bytes(eax ? 4 : c.size, 1), error));
        // Even a PutItem of the correct size is refused over a damaged row, and the stored size is
        // unchanged afterwards.
        EXPECT_FALSE(vm_->db().PutItem(c.set, c.item, c.iface, vhw::Bytes(c.size, 1)));
        EXPECT_EQ(vm_->db().StoredItemSize(c.set, c.item, c.iface), storedSize) << "left as it was";
    }
}

TEST_F(DriverModelTest, ValuesOfTheWrongSizeAreNotStored) {
    Open(testing_support::MinimalAc97Profile());
    // I 1 takes 4 bytes: 5 and 2 are refused, and so is an item the catalog lacks. Only the exact
    // size is stored.
    EXPECT_FALSE(vm_->db().InsertItem("I", 1, "", vhw::Bytes(5, 1), vhw::kAccessGet));
    EXPECT_FALSE(vm_->db().PutItem("I", 1, "", vhw::Bytes(2, 1)));
    EXPECT_FALSE(vm_->db().InsertItem("I", 999, "", vhw::Bytes(4, 1), vhw::kAccessGet))
        << "no such item";
    EXPECT_TRUE(vm_->db().PutItem("I", 1, "", vhw::Bytes(4, 1)));
}

TEST_F(DriverModelTest, PrivateStatusAndDualStateOfTheWrongSizeAreRefused) {
    const struct {
        const char* state;
        std::uint32_t code;
        std::uint32_t inSize, outSize;
    } cases[] = {
        {"private_status", vhw::kIoctlPrivateStatus, 0, 20},
        {"dual_state", vhw::kIoctlGetDualState, 0, 16},
        {"dual_state", vhw::kIoctlSetDualState, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.code));
        Open(testing_support::MinimalHdProfile());
        // A 3-byte value is stored where the code works with 20 or 16 bytes.
        ASSERT_TRUE(vm_->db().PutState(c.state, vhw::Bytes{1, 2, 3}));
        std::uint8_t in[16] = {}, out[20] = {};
        std::uint32_t returned = 0;
        // An unused direction is passed as a null pointer with size 0.
        EXPECT_FALSE(vm_->driver().IoControl(Interface(), c.code, c.inSize ? in : nullptr, c.inSize,
                                             c.outSize ? out : nullptr, c.outSize, &returned));
        // The damaged state stays as it was, also after the refused SET that would have replaced
        // it.
        EXPECT_EQ(vm_->db().GetState(c.state), (vhw::Bytes{1, 2, 3}));
    }
}

} // namespace
