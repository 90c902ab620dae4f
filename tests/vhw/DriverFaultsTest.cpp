// Faults laid on the driver: a failing item refuses every request of it and nothing else, a short
// answer fills and reports only the first half of a read, and the private codes fault the same way.
#include "vhw/DriverModel.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using testing_support::TempMachine;
using vhw::DriverFault;

namespace {

// Each test opens a fresh machine built from the minimal HD profile and sends everything to the
// first interface of its first device.
class DriverFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // machine_ is built as a member before SetUp runs, so a failure to build it can only be
        // reported here.
        ASSERT_TRUE(machine_.ok()) << machine_.error();
        std::string error;
        vm_ = vhw::Machine::Open(machine_.root(), error);
        ASSERT_TRUE(vm_) << error;
    }
    // The reference points into vm_'s profile and is valid only while vm_ stays open.
    const vhw::DeviceInterfaceSpec& Interface() { return vm_->profile().devices[0].interfaces[0]; }

    // A request of `size` bytes, the buffer filled with 0xEE first. Its result, the count the
    // driver reported and the buffer afterwards.
    struct Answer {
        bool ok;
        std::uint32_t returned;
        std::vector<std::uint8_t> data;
    };
    Answer Request(const std::string& set, std::uint32_t item, std::uint32_t flags,
                   std::uint32_t size, std::uint8_t fill = 0xEE) {
        // The header is 24 bytes: the set's 16-byte GUID, then the item and the flags as 4 bytes
        // each, in host byte order.
        std::uint8_t header[24];
        // The result is dereferenced with no check, so set must be a name the catalog knows.
        const auto guid = vhw::GuidForSetName(set);
        std::memcpy(header, guid->bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &flags, 4);
        // returned starts at 0xFFFFFFFF, so if the driver leaves the count unwritten, the count
        // reads as a mismatch rather than as zero.
        Answer a{false, 0xFFFFFFFF, std::vector<std::uint8_t>(size, fill)};
        a.ok = vm_->driver().IoControl(Interface(), vhw::kIoctlKsProperty, header, 24,
                                       a.data.data(), size, &a.returned);
        return a;
    }
    // Code sends no input buffer, only an output of size bytes, for the private codes that take
    // none.
    Answer Code(std::uint32_t code, std::uint32_t size) {
        Answer a{false, 0xFFFFFFFF, std::vector<std::uint8_t>(size, 0xEE)};
        a.ok = vm_->driver().IoControl(Interface(), code, nullptr, 0, a.data.data(), size,
                                       &a.returned);
        return a;
    }
    // Lay replaces the whole fault table with one entry. A later Lay therefore lifts the earlier
    // one: after Lay("L", 1) the H 21 fault no longer holds.
    void Lay(const std::string& set, std::uint32_t item, DriverFault fault) {
        vhw::DriverFaults faults;
        faults.items[{set, item}] = fault;
        vm_->driver().SetFaults(faults);
    }

    TempMachine machine_{testing_support::MinimalHdProfile()};
    std::unique_ptr<vhw::Machine> vm_;
};

TEST_F(DriverFaultsTest, AFailingItemRefusesEveryRequestOfItAndNothingElse) {
    // before is kept so the test can later show that the refused SET left the item as it was.
    const Answer before = Request("H", 21, vhw::kKsGet, 20);
    ASSERT_TRUE(before.ok);
    Lay("H", 21, DriverFault::Fail);
    EXPECT_FALSE(Request("H", 21, vhw::kKsGet, 20).ok);
    // Fill 0 makes the SET carry 20 zero bytes; had it been applied, they would show in the GET
    // once the faults are cleared.
    EXPECT_FALSE(Request("H", 21, vhw::kKsSet, 20, 0).ok);
    EXPECT_TRUE(Request("H", 5, vhw::kKsGet, 2).ok) << "another item of the set";
    Lay("L", 1, DriverFault::Fail);
    EXPECT_FALSE(Request("L", 1, vhw::kKsGet, 4).ok);
    // P 1 has the same item number as the faulted L 1, so the fault is keyed by set and item
    // together.
    EXPECT_TRUE(Request("P", 1, vhw::kKsGet, 4).ok) << "the same item of another set";
    Lay("K", 1, DriverFault::Fail);
    // Fail also refuses a basic-support query of the item, not only GET and SET.
    EXPECT_FALSE(Request("K", 1, vhw::kKsBasicSupport, vhw::kBasicSupportSize).ok);

    // An empty DriverFaults lifts every fault at once.
    vm_->driver().SetFaults({});
    const Answer after = Request("H", 21, vhw::kKsGet, 20);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.data, before.data) << "the refused SET changed nothing";
}

TEST_F(DriverFaultsTest, AShortAnswerFillsAndReportsHalfTheRead) {
    struct Case {
        const char* set;
        std::uint32_t item, flags, size;
    };
    const Case cases[] = {
        {"H", 21, vhw::kKsGet, 20},
        {"J", 0, vhw::kKsGet, 6},
        {"R", 0, vhw::kKsGet, 4},
        {"K", 1, vhw::kKsBasicSupport, vhw::kBasicSupportSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.item));
        // The table is cleared each round, so the full answer is read without a fault even after
        // the previous case laid one.
        vm_->driver().SetFaults({});
        const Answer full = Request(c.set, c.item, c.flags, c.size);
        ASSERT_TRUE(full.ok);
        ASSERT_EQ(full.returned, c.size);
        Lay(c.set, c.item, DriverFault::ShortAnswer);
        const Answer half = Request(c.set, c.item, c.flags, c.size);
        ASSERT_TRUE(half.ok);
        // Half is size / 2 with integer division. For H 21 with 20 bytes, 10 are reported, bytes 0
        // to 9 match the full answer and bytes 10 to 19 keep the 0xEE fill.
        EXPECT_EQ(half.returned, c.size / 2);
        for (std::uint32_t i = 0; i < c.size; ++i)
            EXPECT_EQ(half.data[i], i < c.size / 2 ? full.data[i] : 0xEE) << "byte " << i;
    }
}

// ShortAnswer cuts only what comes back: the 4-byte SET of 0x07 is stored whole, as the GET
// without faults shows.
TEST_F(DriverFaultsTest, AShortAnswerLeavesWritesWhole) {
    Lay("K", 1, DriverFault::ShortAnswer);
    ASSERT_TRUE(Request("K", 1, vhw::kKsSet, 4, 0x07).ok);
    vm_->driver().SetFaults({});
    EXPECT_EQ(Request("K", 1, vhw::kKsGet, 4).data, std::vector<std::uint8_t>(4, 0x07));
}

TEST_F(DriverFaultsTest, PrivateCodesFailOrAnswerShort) {
    struct Case {
        std::uint32_t code, size;
    };
    // Each round clears the table, reads the full answer, then refills the same faults object with
    // Fail and then ShortAnswer for this code alone.
    for (const Case c : {Case{vhw::kIoctlPrivateStatus, 20}, Case{vhw::kIoctlGetDualState, 16}}) {
        SCOPED_TRACE(c.code);
        vhw::DriverFaults faults;
        vm_->driver().SetFaults(faults);
        const Answer full = Code(c.code, c.size);
        ASSERT_TRUE(full.ok);
        faults.codes[c.code] = DriverFault::Fail;
        vm_->driver().SetFaults(faults);
        EXPECT_FALSE(Code(c.code, c.size).ok);
        faults.codes[c.code] = DriverFault::ShortAnswer;
        vm_->driver().SetFaults(faults);
        const Answer half = Code(c.code, c.size);
        ASSERT_TRUE(half.ok);
        EXPECT_EQ(half.returned, c.size / 2);
        for (std::uint32_t i = 0; i < c.size; ++i)
            EXPECT_EQ(half.data[i], i < c.size / 2 ? full.data[i] : 0xEE) << "byte " << i;
    }

    vhw::DriverFaults faults;
    // The dual-state SET is faulted here rather than a GET. It takes 16 input bytes and no output.
    faults.codes[vhw::kIoctlSetDualState] = DriverFault::Fail;
    vm_->driver().SetFaults(faults);
    std::uint8_t dual[16] = {};
    std::uint32_t returned = 0;
    EXPECT_FALSE(vm_->driver().IoControl(Interface(), vhw::kIoctlSetDualState, dual, 16, nullptr, 0,
                                         &returned));
    vm_->driver().SetFaults({});
    // Byte 0 reads 1, as on a fresh machine, so the zeros in the refused 16-byte write were not
    // stored.
    EXPECT_EQ(Code(vhw::kIoctlGetDualState, 16).data[0], 1) << "the refused write changed nothing";
}

} // namespace
