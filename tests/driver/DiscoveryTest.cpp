// Finding the device, the codec model table, the INI identity overrides and the driver data file.
#include "driver/DriverClient.h"
#include "driver/IdentityTables.h"

#include "platform/File.h"
#include "platform/Paths.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;
using testing_support::TempMachine;

namespace {

// Each row gives a vendor, device and revision, and the model number and name CodecModelFor must
// return for them; unknown combinations give model 0 and an empty name. Revision matters: vendor
// 0x4F53 with device 0x4745 maps revisions 9, 8 and 7 to models 7, 6 and 8. The vendor matters
// too: device 0x4761 is model 12 under 0x4F53 but 0 under the other two vendors.
TEST(CodecModel, MappingTable) {
    struct Case {
        std::uint16_t vendor, device, revision, model;
        const char* name;
    } cases[] = {
        {0x4F53, 0x4745, 9, 7, "VKM05A"},    {0x4F53, 0x4745, 8, 6, "VKM05"},
        {0x4F53, 0x4745, 7, 8, "VKM05A"},    {0x4F53, 0x474F, 0x0D, 7, "VKM05A"},
        {0x4F53, 0x4712, 0x13, 5, "VKM04A"}, {0x4F53, 0x4712, 0x0F, 3, "VKM03"},
        {0x4F53, 0x4712, 0x10, 4, "VKM04"},  {0x4F53, 0x4321, 0, 1, "VKM01/P"},
        {0x4F53, 0x4761, 2, 12, "VKM12"},    {0x4F53, 0x4799, 0, 14, "VKM14"},
        {0x4F53, 0x4800, 0, 0, ""},          {0x1F3A, 0x0B35, 0, 15, "VKM35"},
        {0x1F3A, 0x0C41, 1, 16, "VKM41"},    {0x1F3A, 0x0A2B, 1, 17, "VKM41M"},
        {0x1F3A, 0x0C43, 1, 24, "VKM43"},    {0x1F3A, 0x0C44, 1, 0, ""},
        {0x1F3A, 0x4761, 1, 0, ""},          {0x8086, 0x4761, 1, 0, ""},
    };
    for (const auto& c : cases) {
        auto r = driver::CodecModelFor(c.vendor, c.device, c.revision);
        EXPECT_EQ(r.model, c.model) << std::hex << c.vendor << " " << c.device << " " << c.revision;
        EXPECT_EQ(r.name, c.name);
    }
}

// Each test builds a temporary machine from a JSON profile through Use; a DriverClient made
// afterwards sees that machine's devices, files and driver sets.
class DiscoveryTest : public ::testing::Test {
  protected:
    // Assigning a new TempMachine releases the one before, so a test can call Use again to switch
    // profiles; a machine that failed to build is reported as a fatal failure with its error.
    void Use(const json& p) {
        machine_ = std::make_unique<TempMachine>(p);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
    }
    // A device entry holds its instance id, a single interface name ("wave" by default) and
    // whether it answers.
    static json Device(const std::string& id, const std::string& itf = "wave",
                       bool answers = true) {
        return {{"instanceId", id}, {"interfaces", {itf}}, {"answers", answers}};
    }
    std::unique_ptr<TempMachine> machine_;
};

TEST_F(DiscoveryTest, RowsAreTriedInTableOrderAndTheFirstDeviceWins) {
    json p = testing_support::MinimalAc97Profile();
    // An HD codec (row 25), an ICH4 (row 4) and an ICH5 (row 5): row 4 wins over the earlier HD
    // device; the foreign device first in the list answers nothing.
    p["devices"] = {
        Device("ROOT\\MEDIA\\0000", "wave", false),
        Device("HDAUDIO\\FUNC_01&VEN_1F3A&DEV_0C41&SUBSYS_1A330001\\4&1", "rearlineoutwave"),
        Device("PCI\\VEN_8086&DEV_24C5&SUBSYS_00011A4C\\3&1"),
        Device("PCI\\VEN_8086&DEV_24D5&SUBSYS_00021A4C\\3&2")};
    Use(p);
    driver::DriverClient client;
    // DiscoverDevice returns 1 once a device is chosen; ControllerIndex below is the table row of
    // that device, 4 here, not its place in the device list.
    ASSERT_EQ(client.identity.DiscoverDevice(), 1);
    EXPECT_EQ(client.identity.ControllerIndex(), 4);
    EXPECT_EQ(client.identity.GetControllerName(), "INTEL(ICH4)");
    ASSERT_EQ(client.transport.EnsureInterfacePaths(), 1);
    // The interface path is matched on the lowercase "dev_24c5", while the instance id spells it
    // DEV_24C5.
    EXPECT_NE(client.transport.WaveInterfacePath().find("dev_24c5"), std::string::npos);
    // For AC'97 rows both searches find the same wave interface.
    EXPECT_EQ(client.transport.FrontWaveInterfacePath(), client.transport.WaveInterfacePath());
}

TEST_F(DiscoveryTest, HdRowsPickTheRearAndFrontInterfaces) {
    // The minimal HD profile's device sits on row 25, where the rear line-out and front-panel
    // headphone interfaces are looked up separately and so give different paths.
    Use(testing_support::MinimalHdProfile());
    driver::DriverClient client;
    ASSERT_EQ(client.identity.DiscoverDevice(), 1);
    EXPECT_EQ(client.identity.ControllerIndex(), 25);
    ASSERT_EQ(client.transport.EnsureInterfacePaths(), 1);
    EXPECT_NE(client.transport.WaveInterfacePath().find("\\rearlineoutwave"), std::string::npos);
    EXPECT_NE(client.transport.FrontWaveInterfacePath().find("\\frontpanelheadphonewave"),
              std::string::npos);
    // GatherIdentity returns the codec name from the model table: the 0x1F3A, 0x0C41 row gives
    // VKM41 and model 16.
    EXPECT_EQ(client.identity.GatherIdentity(), "VKM41");
    EXPECT_EQ(client.identity.CodecModel(), 16);
    EXPECT_EQ(client.identity.SubsystemVendorId(), 0x8086);
    EXPECT_EQ(client.identity.SubsystemId(), 0xE204);
    EXPECT_EQ(client.identity.ControllerVendorId(), 0x1F3A);
    EXPECT_EQ(client.identity.ControllerDeviceId(), 0x0C41);
    EXPECT_TRUE(client.transport.AlternateGeneralSet());
}

// Two failures are checked. First the instance id is changed to device 0x0B35, which
// DiscoverDevice does not accept: it returns 0, the controller name falls back to "N/A" and
// GetControllerIds returns 0. Then an AC'97 profile without entry "0" in driver set "I" makes the
// identity unreadable, and discovery again returns 0.
TEST_F(DiscoveryTest, UndiscoverableCodecAndFailedIdentityRead) {
    json p = testing_support::MinimalHdProfile();
    p["devices"][0]["instanceId"] = "HDAUDIO\\FUNC_01&VEN_1F3A&DEV_0B35&SUBSYS_8086E204\\4&1";
    Use(p);
    driver::DriverClient client;
    EXPECT_EQ(client.identity.DiscoverDevice(), 0) << "no table row names codec 0x0B35";
    EXPECT_EQ(client.identity.GetControllerName(), "N/A");
    std::uint16_t vid = 7, did = 7;
    EXPECT_EQ(client.identity.GetControllerIds(vid, did), 0);

    p = testing_support::MinimalAc97Profile();
    p["driver"]["sets"]["I"].erase("0");
    Use(p);
    // The same client object is reused against the new machine, so DiscoverDevice runs afresh
    // here.
    EXPECT_EQ(client.identity.DiscoverDevice(), 0)
        << "a device whose identity cannot be read is not ours";
}

// The override file holds one line under [ID]. Worked rows: "8a1F" reads as 0x8A1F whatever the
// letter case; "10DEx" stops at the x and gives 0x10DE; "x10" has no leading digit and gives 0. An
// empty value or another key leaves the subsystem id at 0xC0A0, and a lowercase key with spaces
// around '=' still applies. The vendor stays 0x1A4C throughout.
TEST_F(DiscoveryTest, IniOverridesReadHexUpToTheFirstOtherCharacter) {
    struct Case {
        const char* line;
        std::uint16_t expectedSubsystemId;
    } cases[] = {{"SSID=8a1F", 0x8A1F}, {"SSID=10DEx", 0x10DE}, {"SSID=x10", 0},
                 {"SSID=", 0xC0A0},     {"OTHER=1", 0xC0A0},    {"ssid = 81bb", 0x81BB}};
    for (const auto& c : cases) {
        json p = testing_support::MinimalAc97Profile();
        p["files"] = {{{"path", "C:\\WINDOWS\\ossndmgr.ini"},
                       {"text", std::string("[ID]\r\n") + c.line + "\r\n"}}};
        Use(p);
        driver::DriverClient client;
        ASSERT_EQ(client.identity.DiscoverDevice(), 1);
        // GatherIdentity runs first, so the INI values are applied over an identity already read
        // from the device.
        client.identity.GatherIdentity();
        client.identity.ApplyIniIdentityOverrides(platform::GetWindowsDirectory() +
                                                  "\\ossndmgr.ini");
        EXPECT_EQ(client.identity.SubsystemId(), c.expectedSubsystemId) << c.line;
        EXPECT_EQ(client.identity.SubsystemVendorId(), 0x1A4C) << c.line;
    }
}

// Data file tests run on the minimal HD profile and read and write the file at DriverDataFilePath
// directly.
class DataFileTest : public DiscoveryTest {
  protected:
    void SetUp() override { Use(testing_support::MinimalHdProfile()); }
    // Replaces the whole file with the given bytes.
    static void Write(const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(
            platform::WriteWholeFile(driver::DriverDataFilePath(), bytes.data(), bytes.size()));
    }
    // A missing or unreadable file reads back as an empty vector.
    static std::vector<std::uint8_t> Read() {
        return platform::ReadWholeFile(driver::DriverDataFilePath())
            .value_or(std::vector<std::uint8_t>{});
    }
    // One 8-byte record, all little-endian: a 16-bit tag, a 16-bit id and a 32-bit value;
    // Record(0x0713, 12, 1) is 13 07 0C 00 01 00 00 00.
    static std::vector<std::uint8_t> Record(std::uint16_t tag, std::uint16_t id,
                                            std::uint32_t value) {
        return {std::uint8_t(tag),         std::uint8_t(tag >> 8),   std::uint8_t(id),
                std::uint8_t(id >> 8),     std::uint8_t(value),      std::uint8_t(value >> 8),
                std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    }
    // Concatenates records, or raw bytes, in the given order.
    static std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    driver::DriverClient client_;
};

// With no file, loading with false reports 0, while loading with true reports 1 and sets the flag
// to 1. The flag is stored inverted: flag 0 is saved as value 1 in record 12, the only record of
// the new file.
TEST_F(DataFileTest, MissingFileMeansDualFlagOneAndSavingCreatesOneRecord) {
    EXPECT_EQ(client_.ops.LoadDualStateFromFile(false), 0);
    client_.ops.DualState()[0] = 0;
    EXPECT_EQ(client_.ops.LoadDualStateFromFile(true), 1);
    EXPECT_EQ(client_.ops.DualState()[0], 1);
    client_.ops.DualState()[0] = 0; // dual output on
    ASSERT_EQ(client_.ops.SaveDualStateToFile(), 1);
    EXPECT_EQ(Read(), Record(0x0713, 12, 1));
}

// Record 12 sits between two others. Saving rewrites only its value, from 0 to 1, and leaves
// records 3 and 14 as they were. Loading the saved file turns the flag back to 0, though it was
// set to 1 in between.
TEST_F(DataFileTest, RecordTwelveIsFoundUpdatedAndOthersKept) {
    Write(Join({Record(0x0713, 3, 77), Record(0x0713, 12, 0), Record(0x0713, 14, 5)}));
    ASSERT_EQ(client_.ops.LoadDualStateFromFile(true), 1);
    EXPECT_EQ(client_.ops.DualState()[0], 1) << "file value 0: dual output off";
    client_.ops.DualState()[0] = 0;
    ASSERT_EQ(client_.ops.SaveDualStateToFile(), 1);
    EXPECT_EQ(Read(), Join({Record(0x0713, 3, 77), Record(0x0713, 12, 1), Record(0x0713, 14, 5)}));
    client_.ops.DualState()[0] = 1;
    ASSERT_EQ(client_.ops.LoadDualStateFromFile(true), 1);
    EXPECT_EQ(client_.ops.DualState()[0], 0);
}

// A record with tag 0x9999 ends the scan, so the record 12 after it is unseen and loading gives
// flag 1, as for a missing file. Saving flag 0 writes value 1 right after the foreign record,
// where those same bytes already were, so the file comes out unchanged.
TEST_F(DataFileTest, ForeignAndTruncatedRecordsStopTheScan) {
    // A foreign record hides what follows it; the new record goes right after it.
    Write(Join({Record(0x0713, 3, 1), Record(0x9999, 12, 1), Record(0x0713, 12, 1)}));
    ASSERT_EQ(client_.ops.LoadDualStateFromFile(true), 1);
    EXPECT_EQ(client_.ops.DualState()[0], 1);
    client_.ops.DualState()[0] = 0;
    ASSERT_EQ(client_.ops.SaveDualStateToFile(), 1);
    EXPECT_EQ(Read(), Join({Record(0x0713, 3, 1), Record(0x9999, 12, 1), Record(0x0713, 12, 1)}));

    // A truncated last record is overwritten by the new one, never misaligned.
    Write(Join({Record(0x0713, 3, 1), {0x13, 0x07, 0x0C}}));
    ASSERT_EQ(client_.ops.LoadDualStateFromFile(true), 1);
    EXPECT_EQ(client_.ops.DualState()[0], 1);
    client_.ops.DualState()[0] = 1;
    ASSERT_EQ(client_.ops.SaveDualStateToFile(), 1);
    EXPECT_EQ(Read(), Join({Record(0x0713, 3, 1), Record(0x0713, 12, 0)}));
}

} // namespace

namespace {

// DiscoverDevice is asserted first for each named profile, so a wrong version text cannot come
// from a failed discovery.
TEST(DriverVersionText, FromTheDriverFileOrTheUtilityOn64BitWindows) {
    struct Case {
        const char* profile;
        const char* expected;
    } cases[] = {{"hd-m16-intel-e204", "5.10.0.5020"}, // CvnHDAud.sys (newer general set)
                 {"ac97-m12-ich5", "5.10.0.5020"},     // vkmxwdm.sys
                 {"hd-m16-lumo-81a0", "5.10.0.5020"}}; // 64-bit: through DEZOdo64 and the registry
    for (const auto& c : cases) {
        TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        driver::DriverClient client;
        ASSERT_EQ(client.identity.DiscoverDevice(), 1) << c.profile;
        EXPECT_EQ(client.identity.GetDriverVersionText(), c.expected) << c.profile;
    }
}

// Both cases expect an empty string rather than a failure; only the version text is checked, not
// discovery's result.
TEST(DriverVersionText, EmptyWhenNothingCanBeRead) {
    json p = testing_support::MinimalAc97Profile(); // no driver file at all
    TempMachine machine(p);
    ASSERT_TRUE(machine.ok());
    driver::DriverClient client;
    client.identity.DiscoverDevice();
    EXPECT_EQ(client.identity.GetDriverVersionText(), "");

    // The same profile with wow64 set builds a second machine, and a new client is made for it.
    p["os"] = {{"wow64", true}}; // 64-bit, but the utility is missing
    TempMachine machine64(p);
    ASSERT_TRUE(machine64.ok());
    driver::DriverClient client64;
    client64.identity.DiscoverDevice();
    EXPECT_EQ(client64.identity.GetDriverVersionText(), "");
}

} // namespace
