// The "mixers" section is refused with a message naming the bad field; values are checked,
// persist in machine.db and are shared with every process of the machine.
#include "vhw/MixerModel.h"
#include "vhw/Machine.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// The first mixer has a speaker destination with a two-value volume, a mute and a mono microphone
// source. The second has a recording destination with a three-item selector whose value "spdif"
// differs in case from its item "SPDIF". The control ids 1, 2, 8 and 20 are distinct across both
// mixers.
json TwoMixers() {
    return json::parse(R"([
      {"name": "Corvane HD Audio output", "destinations": [
        {"type": "DST_SPEAKERS", "shortName": "Master", "name": "Master Volume", "controls": [
           {"id": 1, "type": "VOLUME", "shortName": "Volume", "name": "Master Volume",
            "value": [100, 200]},
           {"id": 2, "type": "MUTE", "shortName": "Mute", "name": "Master Mute"}],
         "sources": [
           {"type": "SRC_MICROPHONE", "shortName": "Microphone", "name": "Microphone",
            "channels": 1, "controls": [
              {"id": 8, "type": "VOLUME", "shortName": "Volume", "name": "Mic", "value": 7}]}]}]},
      {"name": "Corvane HD Audio input", "destinations": [
        {"type": "DST_WAVEIN", "shortName": "Recording", "name": "Recording Control",
         "controls": [{"id": 20, "type": "MUX", "shortName": "Source", "name": "Source",
                       "items": ["Microphone", "Line In", "SPDIF"], "value": "spdif"}]}]}
    ])");
}

// Sets the mixers list on an otherwise minimal HD profile, so only the mixers section can cause a
// refusal.
json WithMixers(const json& mixers) {
    json j = testing_support::MinimalHdProfile();
    j["mixers"] = mixers;
    return j;
}

struct BadCase {
    const char* pointer; // JSON pointer into TwoMixers() to replace
    const char* value;   // replacement
    const char* field;   // must appear in the message
};

class BadMixers : public ::testing::TestWithParam<BadCase> {};

// Replaces one JSON-pointer target in the valid list and requires parsing to fail, with the dotted
// field path in the message. For example, "/0/destinations/0/channels" set to 9 must mention
// mixers[0].destinations[0].channels. A pointer to an absent key, such as "/0/opens", adds that
// key.
TEST_P(BadMixers, AreRefusedNamingTheField) {
    json mixers = TwoMixers();
    mixers[json::json_pointer(GetParam().pointer)] = json::parse(GetParam().value);
    vhw::Profile p;
    std::string error;
    EXPECT_FALSE(vhw::ParseProfile(WithMixers(mixers), p, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// Pointers to the speaker destination, its two-value master volume and the second mixer's
// selector, for tests that edit them in place.
constexpr const char* kSpeakers = "/0/destinations/0";
constexpr const char* kMaster = "/0/destinations/0/controls/0";
constexpr const char* kSelector = "/1/destinations/0/controls/0";

// Some cases need explanation. The 32-character mixer name and the empty one are both refused. A
// shortName of exactly 16 characters is refused. Channels of 0 and of 9 are both refused. Id 8 in
// mixer 1 repeats the microphone volume's id from mixer 0, so ids must be unique across the whole
// list. The selector value "Stereo Mix" names no item, and 3 lies past the three items numbered 0
// to 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadMixers,
    ::testing::Values(
        BadCase{"/0/name", "\"Corvane HD Audio output device 2\"", "mixers[0].name"},
        BadCase{"/0/name", "\"\"", "mixers[0].name"},
        BadCase{"/0/opens", "\"no\"", "mixers[0].opens"},
        BadCase{"/1/destinations", "[]", "mixers[1].destinations"},
        BadCase{"/0/destinations/0/type", "\"SRC_LINE\"", "mixers[0].destinations[0].type"},
        BadCase{"/0/destinations/0/sources/0/type", "\"DST_WAVEIN\"",
                "mixers[0].destinations[0].sources[0].type"},
        BadCase{"/0/destinations/0/sources/0/sources", "[]",
                "mixers[0].destinations[0].sources[0].sources"},
        BadCase{"/0/destinations/0/shortName", "\"Sixteen letters!\"",
                "mixers[0].destinations[0].shortName"},
        BadCase{"/0/destinations/0/channels", "9", "mixers[0].destinations[0].channels"},
        BadCase{"/0/destinations/0/channels", "0", "mixers[0].destinations[0].channels"},
        BadCase{"/0/destinations/0/controls/0/id", "\"0xFFFFFFFF\"",
                "mixers[0].destinations[0].controls[0].id"},
        BadCase{"/1/destinations/0/controls/0/id", "8", "mixers[1].destinations[0].controls[0].id"},
        BadCase{"/0/destinations/0/controls/0/type", "\"SLIDER\"",
                "mixers[0].destinations[0].controls[0].type"},
        BadCase{"/0/destinations/0/controls/1/type", "\"VOLUME\"",
                "mixers[0].destinations[0].controls[1].type"},
        BadCase{"/0/destinations/0/controls/0/value", "70000",
                "mixers[0].destinations[0].controls[0].value"},
        BadCase{"/0/destinations/0/controls/0/value", "[1, 2, 3]",
                "mixers[0].destinations[0].controls[0].value"},
        BadCase{"/0/destinations/0/controls/1/value", "2",
                "mixers[0].destinations[0].controls[1].value"},
        BadCase{"/0/destinations/0/controls/1/max", "5",
                "mixers[0].destinations[0].controls[1].max"},
        BadCase{"/0/destinations/0/controls/0/items", "[\"a\"]",
                "mixers[0].destinations[0].controls[0].items"},
        BadCase{"/1/destinations/0/controls/0/items", "[]",
                "mixers[1].destinations[0].controls[0].items"},
        BadCase{"/1/destinations/0/controls/0/value", "\"Stereo Mix\"",
                "mixers[1].destinations[0].controls[0].value"},
        BadCase{"/1/destinations/0/controls/0/value", "3",
                "mixers[1].destinations[0].controls[0].value"},
        BadCase{"/1/destinations/0/controls/0/uniform", "false",
                "mixers[1].destinations[0].controls[0].uniform"}));

// A mixers value that is an object rather than an array must be refused with a message that starts
// with "mixers:". rfind at position 0 checks only that prefix.
TEST(MixerProfile, SectionMustBeAList) {
    vhw::Profile p;
    std::string error;
    EXPECT_FALSE(vhw::ParseProfile(WithMixers(json::object()), p, error));
    EXPECT_EQ(error.rfind("mixers:", 0), 0u) << error;
}

// 33 items is one past the 32 allowed. The value is set to 0 so that the item count is the only
// fault left.
TEST(MixerProfile, SelectorOfMoreThanThirtyTwoItemsIsRefused) {
    json mixers = TwoMixers();
    mixers[json::json_pointer(kSelector)]["items"] = json::array();
    for (int i = 0; i < 33; ++i)
        mixers[json::json_pointer(kSelector)]["items"].push_back("Item " + std::to_string(i));
    mixers[json::json_pointer(kSelector)]["value"] = 0;
    vhw::Profile p;
    std::string error;
    EXPECT_FALSE(vhw::ParseProfile(WithMixers(mixers), p, error));
    EXPECT_NE(error.find("controls[0].items"), std::string::npos) << error;
}

// The speaker line is set to four channels, and the master volume is given the single value 9,
// which is spread to {9, 9, 9, 9}. The selector's initial holds one entry per item, with 1 on the
// third item.
TEST(MixerProfile, ChannelsFollowTheLineUnlessUniform) {
    json mixers = TwoMixers();
    mixers[json::json_pointer(kSpeakers)]["channels"] = 4;
    mixers[json::json_pointer(kMaster)]["value"] = 9;
    vhw::Profile p;
    std::string error;
    ASSERT_TRUE(vhw::ParseProfile(WithMixers(mixers), p, error)) << error;
    const auto& speakers = p.mixers[0].destinations[0];
    EXPECT_EQ(speakers.controls[0].initial, (std::vector<std::uint32_t>{9, 9, 9, 9}));
    EXPECT_FALSE(speakers.controls[0].uniform);
    EXPECT_EQ(speakers.controls[1].channels, 1u) << "a mute is one value for the whole line";
    EXPECT_EQ(p.mixers[1].destinations[0].controls[0].initial,
              (std::vector<std::uint32_t>{0, 0, 1}))
        << "a selector's value names its item without regard to case";
}

// Each test gets a temporary machine built from TwoMixers, and SetUp stops the test if that
// failed. Each Open call gives a separate Machine with its own connection.
class MixerModelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    std::unique_ptr<vhw::Machine> Open() {
        std::string error;
        auto m = vhw::Machine::Open(machine_.root(), error);
        EXPECT_TRUE(m) << error;
        return m;
    }
    testing_support::TempMachine machine_{WithMixers(TwoMixers())};
};

TEST_F(MixerModelTest, ValuesStartFromTheProfileAndPersistAcrossProcesses) {
    auto first = Open();
    auto second = Open(); // stands for another process: its own connection to machine.db
    vhw::MixerModel a(first->profile().mixers, first->db());
    vhw::MixerModel b(second->profile().mixers, second->db());
    std::vector<std::uint32_t> v;
    // b must read the profile's {100, 200} before any write. After a writes through its own
    // connection, b must see the new value, so values are read back from machine.db.
    ASSERT_TRUE(b.Read(1, v));
    EXPECT_EQ(v, (std::vector<std::uint32_t>{100, 200}));
    std::string error;
    // 65535 is accepted here, while 65536 is refused in the next test, so a volume value may go up
    // to 65535 inclusive.
    ASSERT_TRUE(a.Write(1, {65535, 0}, error)) << error;
    ASSERT_TRUE(b.Read(1, v));
    EXPECT_EQ(v, (std::vector<std::uint32_t>{65535, 0}));
}

TEST_F(MixerModelTest, WritesThatDoNotFitTheControlAreRefused) {
    auto m = Open();
    vhw::MixerModel model(m->profile().mixers, m->db());
    struct Case {
        std::uint32_t id;
        std::vector<std::uint32_t> values;
    };
    // The cases are an unknown id 99, one value for the two-channel volume, 65536 in a volume, 2
    // for the mute, and two values for the mono microphone. For the selector they are two items
    // on, none on, and an entry of 2. Together they show a selector must have exactly one entry at
    // 1 and the rest at 0.
    for (const Case& c :
         {Case{99, {0}}, Case{1, {1}}, Case{1, {0, 65536}}, Case{2, {2}}, Case{8, {1, 1}},
          Case{20, {1, 1, 0}}, Case{20, {0, 0, 0}}, Case{20, {0, 2, 0}}}) {
        std::string error;
        EXPECT_FALSE(model.Write(c.id, c.values, error)) << "control " << c.id;
        EXPECT_FALSE(error.empty());
    }
    std::vector<std::uint32_t> v;
    ASSERT_TRUE(model.Read(20, v));
    // After all these refusals the selector still holds its initial {0, 0, 1}.
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0, 0, 1})) << "refused writes change nothing";
    EXPECT_FALSE(model.Read(99, v));
}

TEST_F(MixerModelTest, ListenersAreKeptPerDevice) {
    auto m = Open();
    vhw::MixerModel model(m->profile().mixers, m->db());
    EXPECT_TRUE(model.Listeners(0).empty()) << "a fresh machine has no table yet";
    // Listeners are added per device index, 0 and 1, and each add must return a nonzero handle.
    // RemoveListener takes that handle and must leave device 1's listener in place.
    const auto first = model.AddListener(0, 0x1234'0000'0001ull, 42);
    const auto second = model.AddListener(1, 0x1234'0000'0002ull, 42);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_EQ(model.Listeners(0).size(), 1u);
    EXPECT_EQ(model.Listeners(0)[0].window, 0x1234'0000'0001ull);
    EXPECT_EQ(model.Listeners(0)[0].process, 42);
    EXPECT_TRUE(model.RemoveListener(first));
    EXPECT_TRUE(model.Listeners(0).empty());
    EXPECT_EQ(model.Listeners(1).size(), 1u);
}

} // namespace
