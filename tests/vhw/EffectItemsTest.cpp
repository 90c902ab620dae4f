// The driver keeps exactly what the effect pages write: every item they use takes its own size
// only, reads back what was written (two-byte settings zero-extended), and keeps it across a
// restart of the machine; the listener's single properties and the equalizer's single bands show
// in their whole blocks.
#include "vhw/DriverModel.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using nlohmann::json;

namespace {

class EffectItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        json p = {
            {"base", "ac97-m14-tavimax-lb"},
            {"name", "effect-items"},
            {"driver", {{"sets", {{"M", {{"0", 0}, {"1", 0}, {"2", 0}}}, {"N", {{"0", 0}}}}}}}};
        machine_ = std::make_unique<testing_support::TempMachine>(p);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        Reopen();
    }
    void Reopen() {
        vm_.reset();
        std::string error;
        vm_ = vhw::Machine::Open(machine_->root(), error);
        ASSERT_TRUE(vm_) << error;
    }
    bool Request(const std::string& set, std::uint32_t item, std::uint32_t flags,
                 std::vector<std::uint8_t>& data) {
        std::uint8_t header[24];
        auto guid = vhw::GuidForSetName(set);
        std::memcpy(header, guid->bytes.data(), 16);
        std::memcpy(header + 16, &item, 4);
        std::memcpy(header + 20, &flags, 4);
        std::uint32_t returned = 0;
        return vm_->driver().IoControl(vm_->profile().devices[0].interfaces[0],
                                       vhw::kIoctlKsProperty, header, 24,
                                       data.empty() ? nullptr : data.data(),
                                       static_cast<std::uint32_t>(data.size()), &returned);
    }
    std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
        std::vector<std::uint8_t> v(size);
        for (std::size_t i = 0; i < size; ++i)
            v[i] = static_cast<std::uint8_t>(seed + 37 * i);
        return v;
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<vhw::Machine> vm_;
};

struct ItemCase {
    const char* set;
    std::uint32_t first, last;
    std::uint32_t getSize, setSize; // 0: not taken
};

// The items of the sound-effect, equalizer, editor, light-band and microphone pages.
constexpr ItemCase kItems[] = {
    {"A", 0, 1, 4, 4},       {"B", 0, 0, 4, 4},   {"C", 0, 0, 0, 4},   {"E", 0, 38, 4, 4},
    {"E", 39, 39, 120, 120}, {"K", 0, 0, 48, 48}, {"K", 1, 1, 4, 4},   {"M", 0, 2, 4, 4},
    {"N", 0, 0, 2, 2},       {"Q", 0, 9, 4, 4},   {"Q", 11, 13, 4, 2}, {"I", 17, 18, 2, 2},
    {"I", 1, 1, 4, 4},       {"I", 8, 8, 4, 4},
};

TEST_F(EffectItemsTest, EveryItemKeepsWhatIsWrittenAtItsOwnSize) {
    std::uint8_t seed = 1;
    struct Written {
        const char* set;
        std::uint32_t item;
        std::vector<std::uint8_t> value;
    };
    std::vector<Written> written;
    for (const ItemCase& c : kItems)
        for (std::uint32_t item = c.first; item <= c.last; ++item) {
            const auto value = Pattern(c.setSize, seed++);
            for (std::uint32_t wrong : {c.setSize - 1, c.setSize + 1, c.setSize + 4}) {
                auto bad = Pattern(wrong, 9);
                EXPECT_FALSE(Request(c.set, item, vhw::kKsSet, bad))
                    << c.set << item << " " << wrong;
            }
            auto copy = value;
            ASSERT_TRUE(Request(c.set, item, vhw::kKsSet, copy)) << c.set << item;
            if (c.getSize == 0) {
                std::vector<std::uint8_t> probe(4);
                EXPECT_FALSE(Request(c.set, item, vhw::kKsGet, probe))
                    << c.set << item << " is set-only";
                continue;
            }
            auto expected = value;
            expected.resize(c.getSize, 0);
            written.push_back({c.set, item, expected});
        }
    const auto check = [&](const char* when) {
        for (const Written& w : written) {
            // The band items of set E also land in the block; the block is checked by itself.
            std::vector<std::uint8_t> got(w.value.size());
            ASSERT_TRUE(Request(w.set, w.item, vhw::kKsGet, got)) << w.set << w.item;
            if (std::string(w.set) == "E" && w.item == 39)
                continue;
            EXPECT_EQ(got, w.value) << w.set << " " << w.item << " " << when;
        }
    };
    check("now");
    Reopen();
    check("after a restart");
}

TEST_F(EffectItemsTest, SinglePartsShowInTheirBlocks) {
    // Listener property p is the 4 bytes at 4 (p - 2) of the 56-byte block.
    for (std::uint32_t p = 2; p <= 14; ++p) {
        if (p == 11)
            continue; // choosing an environment loads a whole block
        auto value = Pattern(4, static_cast<std::uint8_t>(p));
        ASSERT_TRUE(Request("EAX", p, vhw::kKsSet, value)) << p;
        std::vector<std::uint8_t> block(56);
        ASSERT_TRUE(Request("EAX", 1, vhw::kKsGet, block));
        EXPECT_TRUE(std::equal(value.begin(), value.end(), block.begin() + 4 * (p - 2))) << p;
    }
    // Equalizer band k (item 1, or 4k) is word 1, or 3k, of the block; other words stay.
    std::vector<std::uint8_t> block(120, 0xAB);
    ASSERT_TRUE(Request("E", 39, vhw::kKsSet, block));
    for (std::uint32_t band = 0; band < 10; ++band) {
        const std::uint32_t item = band == 0 ? 1 : 4 * band;
        std::vector<std::uint8_t> gain(4);
        const std::int32_t g = -100 * static_cast<std::int32_t>(band) - 7;
        std::memcpy(gain.data(), &g, 4);
        ASSERT_TRUE(Request("E", item, vhw::kKsSet, gain));
    }
    ASSERT_TRUE(Request("E", 39, vhw::kKsGet, block));
    std::int32_t words[30];
    std::memcpy(words, block.data(), 120);
    for (std::uint32_t band = 0; band < 10; ++band)
        EXPECT_EQ(words[band == 0 ? 1 : 3 * band], -100 * static_cast<std::int32_t>(band) - 7);
    EXPECT_EQ(static_cast<std::uint32_t>(words[2]), 0xABABABABu) << "the driver's own word kept";
}

} // namespace
