// The threshold store: defaults per codec, settings-file overrides, registry values, reset.
#include "jacksense/JackThresholds.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace jacksense;

class JackThresholdsTest : public ::testing::Test {
  protected:
    // Every test needs the temporary machine; a failed setup stops the test here and prints why.
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    void WriteIni(const std::string& text) {
        ASSERT_TRUE(platform::WriteWholeFile(
            ini_, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // Loads one row into thresholds_ and returns it. The defaults are model 12, revision 2, and
    // the settings file is the one at ini_. With reset true, the row's registry values are also
    // dropped, as the test below checks.
    ThresholdTriple Load(ThresholdRow row, bool reset = false, std::uint16_t model = 12,
                         std::uint16_t revision = 2) {
        LoadThresholdRow(thresholds_, row, reset, model, revision, ini_);
        return thresholds_[row];
    }
    // Returns false both when the key cannot be opened and when the value is absent.
    bool RegistryHas(const std::string& name) {
        platform::RegistryKey key;
        return platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                           "Software\\Corvane\\Jack Sense", key) == 0 &&
               key.ValueExists(name);
    }

    // Declared first, so it is constructed before ini_ and thresholds_, since members initialize
    // in declaration order.
    testing_support::TempMachine machine_{testing_support::MinimalAc97Profile()};
    std::string ini_ = platform::GetWindowsDirectory() + "\\ossndmgr.ini";
    JackThresholds thresholds_;
};

TEST_F(JackThresholdsTest, DefaultsFollowTheCodecColumn) {
    const struct {
        ThresholdRow row;
        std::uint16_t model, revision;
        ThresholdTriple expected;
    } cases[] = {
        {ThresholdRow::Front, 13, 2, {-2.0, -5.0, -40.0}}, // VKM13 whatever its revision
        {ThresholdRow::Front, 12, 2, {-2.9, -8.0, -20.0}},
        {ThresholdRow::Rear, 12, 3, {-2.19, -6.5, -20.0}},
        {ThresholdRow::CenLfe, 10, 4, {-3.471, -7.521, -20.0}},
        {ThresholdRow::SCenLfe, 12, 9, {-5.59, -9.3, -20.0}},
        {ThresholdRow::SRear, 13, 0, {-1.2, -5.0, -30.0}},
        {ThresholdRow::SFrontMicIn, 13, 3, {-2.0, -6.0, -20.0}},
    };
    // RowPrefix in the message names the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(Load(c.row, false, c.model, c.revision), c.expected) << RowPrefix(c.row);
}

TEST_F(JackThresholdsTest, SettingsFileThenRegistryOverrideAndResetForgetsTheRegistry) {
    WriteIni("[Jack Sense]\r\nFrontM=-7.5\r\nfronth=junk\r\nFrontL=-1.23456789012345678\r\n");
    const ThresholdTriple fromIni{0.0, -7.5, -1.234567890123};
    // The triple is ordered H, M, L. The lower-case "fronth" is still read, since its 0.0 replaces
    // the row's default of -2.9. The long FrontL keeps 15 characters: "-1.234567890123".
    EXPECT_EQ(Load(ThresholdRow::Front), fromIni) << "a bad number reads as 0; 15 characters";

    // Values saved to the registry take precedence over both the defaults and the settings file.
    thresholds_[ThresholdRow::Front] = {-1.0, -2.0, -3.0};
    SaveThresholdRow(thresholds_, ThresholdRow::Front);
    thresholds_[ThresholdRow::Front] = {};
    EXPECT_EQ(Load(ThresholdRow::Front), (ThresholdTriple{-1.0, -2.0, -3.0}));
    EXPECT_EQ(Load(ThresholdRow::Rear), DefaultThresholds(ThresholdRow::Rear, 12, 2))
        << "other rows keep their defaults";

    // A value that is not an 8-byte double is not a threshold.
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                          "Software\\Corvane\\Jack Sense", key),
              0);
    ASSERT_EQ(key.SetDword("FrontH", 5), 0);
    // The DWORD FrontH is ignored, so H falls back to the settings file's 0.0, while M and L keep
    // their registry doubles.
    EXPECT_EQ(Load(ThresholdRow::Front), (ThresholdTriple{0.0, -2.0, -3.0}));

    // A reset load deletes the row's three registry values and returns the settings-file values.
    EXPECT_EQ(Load(ThresholdRow::Front, true), fromIni);
    for (const char* name : {"FrontH", "FrontM", "FrontL"})
        EXPECT_FALSE(RegistryHas(name)) << name;
    // With the registry values gone, a later ordinary load again ends at the defaults plus the
    // settings file.
    EXPECT_EQ(Load(ThresholdRow::Front), fromIni) << "the next start uses the defaults";
}

} // namespace
