// Profiles are refused with a message naming the bad field, and values fill items exactly.
#include "vhw/Profile.h"
#include "tests/support/TempMachine.h"
#include "vhw/JackRoles.h"
#include "vhw/Machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using nlohmann::json;
using testing_support::MinimalAc97Profile;

namespace {

struct BadCase {
    const char* patch; // merged over a valid profile
    const char* field; // must appear in the message
};

class BadProfile : public ::testing::TestWithParam<BadCase> {};

// merge_patch follows JSON Merge Patch: objects merge key by key, a null deletes the key, and an
// array replaces the old one whole. So {"name": null} tests a missing name.
TEST_P(BadProfile, IsRefusedNamingTheField) {
    json j = MinimalAc97Profile();
    j.merge_patch(json::parse(GetParam().patch));
    vhw::Profile p;
    std::string error;
    EXPECT_FALSE(vhw::ParseProfile(j, p, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

// 4294967300 is 2^32 + 4, and "0x100000004" is the same number in hex; cut to 32 bits, either
// would become 4. 4294967309 is 2^32 + 13 in the same way. 70000 and 65536 are both past 65535
// where a field holds 16 bits. " 4" shows that a number string with a leading space is refused.
// For sets, an unknown set name, an item number the set lacks, or a name that is not a number are
// each refused with that path.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadProfile,
    ::testing::Values(
        BadCase{R"({"name": null})", "name"}, BadCase{R"({"name": 7})", "name"},
        BadCase{R"({"devices": null})", "devices"},
        BadCase{R"({"devices": [{"interfaces": ["wave"]}]})", "devices[0].instanceId"},
        BadCase{R"({"devices": [{"instanceId": "X", "interfaces": ["a\\b"]}]})",
                "devices[0].interfaces[0]"},
        BadCase{R"({"os": {"major": "five"}})", "os.major"},
        BadCase{R"({"os": {"uiLanguage": 70000}})", "os.uiLanguage"},
        BadCase{R"({"os": {"wow64": "yes"}})", "os.wow64"},
        BadCase{R"({"folders": {"windows": "D:\\WINDOWS"}})", "folders.windows"},
        BadCase{R"({"folders": {"temp": "C:\\..\\..\\etc"}})", "folders.temp"},
        BadCase{R"({"driver": {"sets": {"Z": {"0": 1}}}})", "driver.sets.Z"},
        BadCase{R"({"driver": {"sets": {"R": {"9": 1}}}})", "driver.sets.R.9"},
        BadCase{R"({"driver": {"sets": {"R": {"zero": 1}}}})", "driver.sets.R.zero"},
        BadCase{R"({"driver": {"sets": {"G": {"18": 70000}}}})", "driver.sets.G.18"},
        BadCase{R"({"driver": {"sets": {"I": {"0": {"u16": [1, 2]}}}}})", "driver.sets.I.0"},
        BadCase{R"({"driver": {"sets": {"I": {"0": {"u16": [1, 2, 65536]}}}}})",
                "driver.sets.I.0.u16[2]"},
        BadCase{R"({"driver": {"sets": {"R": {"1": {"text": "x"}, "2": {"hex": "zz"}}}}})",
                "driver.sets.R.2.hex"},
        BadCase{R"({"driver": {"sets": {"G": {"18": {"value": 1, "access": "rw"}}}}})",
                "driver.sets.G.18.access"},
        BadCase{R"({"driver": {"sets": {"EAX": {"2": 0}}}})", "driver.sets.EAX.2"},
        BadCase{R"({"driver": {"privateStatus": {"u32": [1]}}})", "driver.privateStatus"},
        BadCase{R"({"registry": [{"hive": "HKCR", "key": "a", "type": "REG_SZ", "value": "x"}]})",
                "registry[0].hive"},
        BadCase{R"({"registry": [{"hive": "HKCU", "key": "a", "type": "REG_DWORD", "value": -1}]})",
                "registry[0].value"},
        BadCase{R"({"files": [{"path": "C:\\a.dll", "version": "1.2.3"}]})", "files[0].version"},
        BadCase{R"({"files": [{"path": "relative.txt", "text": ""}]})", "files[0].path"},
        // Paths that validate must resolve: no second colon, NUL or name of dots and spaces.
        BadCase{R"({"files": [{"path": "C:\\WINDOWS\\a:b.txt", "text": ""}]})", "files[0].path"},
        BadCase{R"({"files": [{"path": "C:\\WINDOWS\\a\u0000b", "text": ""}]})", "files[0].path"},
        BadCase{R"({"files": [{"path": "C:\\WINDOWS\\. .\\x.ini", "text": ""}]})", "files[0].path"},
        BadCase{R"({"files": [{"path": "C:\\WINDOWS\\x?.ini", "text": ""}]})", "files[0].path"},
        BadCase{R"({"folders": {"temp": "C:\\TEMP:x"}})", "folders.temp"},
        // Numbers wider than their field are refused, not cut.
        BadCase{R"({"audio": {"render": [{"description": "d", "speakerConfig": 4294967300}]}})",
                "audio.render[0].speakerConfig"},
        BadCase{R"({"audio": {"render": [{"description": "d", "speakerConfig": "0x100000004"}]}})",
                "audio.render[0].speakerConfig"},
        BadCase{R"({"audio": {"render": [{"description": "d", "speakerConfig": " 4"}]}})",
                "audio.render[0].speakerConfig"},
        BadCase{R"({"audio": {"jacks": {"lineout": {"sourceOhms": 100,
                                                    "presenceItem": 4294967309}}}})",
                "audio.jacks.lineout.presenceItem"}));

// I.0 is three 16-bit values: 0x4F53 gives 53 4f, 4961 = 0x1361 gives 61 13, and 2 gives 02 00.
// The hex string "0x1A4CC0A0" fills I.4 low byte first. -1 fills all four bytes of I.8 with ff.
// The text "ab" is padded with zero bytes to R.1's 80 bytes.
TEST(Profile, ValuesFillTheItemLittleEndian) {
    json j = MinimalAc97Profile();
    j.merge_patch(json::parse(R"({"driver": {"sets": {
        "I": {"0": {"u16": ["0x4F53", 4961, 2]}, "4": "0x1A4CC0A0", "8": -1},
        "R": {"1": {"text": "ab"}}}}})"));
    vhw::Profile p;
    std::string error;
    ASSERT_TRUE(vhw::ParseProfile(j, p, error)) << error;
    // Returns the first matching item's bytes, or empty bytes, so a missing item fails the
    // comparison instead of crashing.
    auto find = [&](const std::string& set, std::uint32_t item) {
        for (const auto& it : p.items)
            if (it.set == set && it.item == item)
                return it.value;
        return vhw::Bytes{};
    };
    EXPECT_EQ(vhw::ToHex(find("I", 0)), "53 4f 61 13 02 00");
    EXPECT_EQ(vhw::ToHex(find("I", 4)), "a0 c0 4c 1a");
    EXPECT_EQ(vhw::ToHex(find("I", 8)), "ff ff ff ff");
    ASSERT_EQ(find("R", 1).size(), 80u);
    EXPECT_EQ(find("R", 1)[0], 'a');
    EXPECT_EQ(find("R", 1)[2], 0);
}

// The instance id is lowercased with its backslashes turned to '#', then set after a "\\?\"
// prefix. A fixed brace-enclosed GUID follows, then a backslash and the interface name.
TEST(Profile, InterfacePathsAreDerivedFromTheInstanceId) {
    EXPECT_EQ(vhw::MakeInterfacePath("PCI\\VEN_8086&DEV_24D5\\3&AB", "wave"),
              "\\\\?\\pci#ven_8086&dev_24d5#3&ab#{6994ad04-93ef-11d0-a3cc-00a0c9223196}\\wave");
}

// Every name from ShippedProfileNames must load, and the loaded name field must equal that name.
TEST(Profile, EveryShippedProfileLoads) {
    const auto names = vhw::ShippedProfileNames();
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        vhw::Profile p;
        std::string error;
        EXPECT_TRUE(vhw::LoadProfile(name, p, error)) << name << ": " << error;
        EXPECT_EQ(p.name, name);
    }
}

// Applies to each shipped profile that has H items 32 to 39 and at least one render endpoint.
// Items 32 to 39 stand for positions 0 to 7. A connected pin word needs exactly one present jack
// role at its position, and an unconnected one needs none.
TEST(Profile, HdJacksAreThoseThePinWordsConnect) {
    for (const auto& name : vhw::ShippedProfileNames()) {
        vhw::Profile p;
        std::string error;
        ASSERT_TRUE(vhw::LoadProfile(name, p, error)) << name << ": " << error;
        std::map<std::uint32_t, std::uint32_t> words; // by position
        for (const auto& item : p.items)
            if (item.set == "H" && item.item >= 32 && item.item <= 39)
                words[item.item - 32] = vhw::ReadU32(item.value, 0);
        if (words.empty() || p.audio.render.empty())
            continue;
        std::map<std::uint32_t, int> jacks; // present jacks by position
        for (const auto& role : vhw::kJackRoles)
            if (role.hdPosition && p.audio.Jack(role.jack))
                ++jacks[*role.hdPosition];
        for (const auto& [position, word] : words) {
            // Port connectivity 1: nothing is wired to the pin.
            const bool connected = (word >> 30) != 1;
            // operator[] on jacks gives 0 for a position no role claimed.
            EXPECT_EQ(jacks[position], connected ? 1 : 0) << name << " position " << position;
        }
    }
}

} // namespace

namespace {

// Each case overwrites machine.json with bad JSON text, a few non-text bytes, or valid JSON that
// fails the profile check at devices[0].instanceId. Open must then fail and name the cause.
// Removing machine.json altogether must make Open point the user at cvmachine create.
TEST(MachineRoot, DamagedMachineFilesAreReportedNotTrusted) {
    testing_support::TempMachine machine(MinimalAc97Profile());
    ASSERT_TRUE(machine.ok()) << machine.error();
    const auto file = machine.root() / "machine.json";
    struct Case {
        const char* content;
        const char* mention;
    } cases[] = {{"{ not json", "not valid JSON"},
                 {"\x01\x02\xff\xfe", "not valid JSON"},
                 {R"({"name": "x", "devices": [{"instanceId": ""}]})", "devices[0].instanceId"}};
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        std::string error;
        EXPECT_FALSE(vhw::Machine::Open(machine.root(), error));
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
    std::filesystem::remove(file);
    std::string error;
    EXPECT_FALSE(vhw::Machine::Open(machine.root(), error));
    EXPECT_NE(error.find("cvmachine create"), std::string::npos) << error;
}

} // namespace
