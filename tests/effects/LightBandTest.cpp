// The light-band page: band levels in the driver's encoding, the presets, reset, the two modes,
// the pulse duration, and the user presets through the equalizer's dialogs.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "effects/LightBandPanel.h"
#include "effects/LightBandPresets.h"
#include "effects/PresetDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace effects_tests {
namespace {

// Each test starts from this profile. The gaps test names it as the base of a modified profile.
constexpr const char* kProfile = "ac97-m14-tavimax-lb";

class LightBandTest : public EffectsFixture {
  protected:
    // Looked up again on every call rather than held, so tests can keep calling it after Start().
    effects::LightBandPanel* Panel() const {
        return Page<effects::LightBandPanel>(app::Page::LightBand);
    }
    // Returns the raw 32-bit value the driver holds for the band, not the slider position.
    std::uint32_t Level(int band) {
        return Item<std::uint32_t>(driver::item::LightBand(static_cast<std::uint32_t>(band)));
    }
    // Judging by the tests, n = 0 is the amplitude slider's value, 1 is the mode (1 for amplitude,
    // 0 for frequency), and 2 is the pulse duration in ms.
    std::uint32_t Setting(int n) {
        return Item<std::uint32_t>(driver::item::LightBandSetting(static_cast<std::uint32_t>(n)));
    }
    // The name is spliced into the object name; for example "Reset" becomes
    // TAVILightBandPanel_EQReset_epBMPSwitch.
    controls::TepBMPSwitch* Switch(const char* name) {
        return Find<controls::TepBMPSwitch>(
            QString("TAVILightBandPanel_EQ%1_epBMPSwitch").arg(name));
    }
    // The length is passed explicitly because a string_view need not be null-terminated.
    controls::TepLabel* PresetLabel(std::string_view name) {
        return Find<controls::TepLabel>(
            QString("TAVILightBandPanel_%1_Label")
                .arg(QString::fromUtf8(name.data(), static_cast<int>(name.size()))));
    }
};

// Band sliders and the driver's band levels map through level = (32767 − position) × 256, with the
// bottom position as the one exception. The test checks the initial read-back, several positions
// on band 3, and a restart.
TEST_F(LightBandTest, BandSlidersUseTheDriversEncoding) {
    Build(kProfile);
    ASSERT_TRUE(state_->flags.pages[app::Page::LightBand]);
    // The start-up level 0x800000 is 32768 × 256, so it shows at 32767 − 32768 = −1.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Panel()->BandSlider(k)->Position(), -1) << "0x800000 shows just above the middle";
    // Each position maps to (32767 − position) × 256. For example, 100 gives 32667 = 0x7F9B, which
    // is sent as 0x7F9B00. The bottom position −32768 would give 0xFFFF00 by this rule, but
    // 0xFFFF0000 is sent instead.
    struct Case {
        int position;
        std::uint32_t sent;
    } cases[] = {
        {-32768, 0xFFFF0000}, {32767, 0}, {0, 0x7FFF00}, {-32767, 0xFFFE00}, {100, 0x7F9B00}};
    for (const Case& c : cases) {
        Panel()->BandSlider(3)->SetPosition(c.position);
        EXPECT_EQ(Level(3), c.sent) << c.position;
    }
    // The driver's bottom level reads back at the bottom.
    Panel()->BandSlider(3)->SetPosition(-32768);
    // Band 7 checks that an ordinary position also survives the restart.
    Panel()->BandSlider(7)->SetPosition(1234);
    // Start() restarts the page, which must read every band level back from the driver.
    Start();
    EXPECT_EQ(Panel()->BandSlider(3)->Position(), -32768);
    EXPECT_EQ(Panel()->BandSlider(7)->Position(), 1234);
    EXPECT_EQ(Level(3), 0xFFFF0000u) << "reading it back sends nothing";
}

TEST_F(LightBandTest, EveryPresetSendsItsLevels) {
    Build(kProfile);
    for (const auto& preset : effects::kLightBandPresets) {
        // Resetting before each preset makes every preset start from the same levels.
        emit Switch("Reset")->On();
        emit PresetLabel(preset.name)->Click();
        for (int k = 0; k < 10; ++k) {
            const std::uint32_t v = preset.values[static_cast<std::size_t>(k)];
            // Presets use the same encoding as the sliders: raw value 65535 becomes 0xFFFF0000,
            // and any other value v becomes v × 256.
            EXPECT_EQ(Level(k), v == 65535 ? 0xFFFF0000u : v * 256u) << preset.name << " " << k;
            EXPECT_EQ(Panel()->BandSlider(k)->Position(), 32767 - static_cast<int>(v));
        }
        // The chosen preset's label turns red, and every other preset's label must be black.
        EXPECT_EQ(PresetLabel(preset.name)->FontColor(), QColor(255, 0, 0));
        for (const auto& other : effects::kLightBandPresets)
            if (other.name != preset.name) {
                EXPECT_EQ(PresetLabel(other.name)->FontColor(), QColor(0, 0, 0));
            }
    }
}

TEST_F(LightBandTest, ResetAfterDanceLeavesTheMiddleAndNoMark) {
    Build(kProfile);
    emit PresetLabel("Dance")->Click();
    // Dance is preset index 3, as SelectedPreset() reports it.
    ASSERT_EQ(Panel()->SelectedPreset(), 3);
    emit Switch("Reset")->On();
    for (int k = 0; k < 10; ++k) {
        // Reset sends 0x800000 and puts every slider at 0. Through the slider mapping, position 0
        // would send 0x7FFF00, and 0x800000 reads back as −1.
        EXPECT_EQ(Level(k), 0x800000u) << k;
        EXPECT_EQ(Panel()->BandSlider(k)->Position(), 0);
    }
    // −1 means no preset is marked.
    EXPECT_EQ(Panel()->SelectedPreset(), -1);
    EXPECT_EQ(PresetLabel("Dance")->FontColor(), QColor(0, 0, 0));
}

TEST_F(LightBandTest, PulseStepsWithinFiveAndAThousand) {
    // MakeMachine is used instead of Build so that the duration can be written into the driver
    // before the page first starts.
    MakeMachine(kProfile);
    struct Case {
        std::uint32_t start;
        const char* button;
        std::uint32_t result;
    } cases[] = {{998, "Up", 1000}, {1000, "Up", 1000}, {1200, "Up", 1000}, {30, "Up", 35},
                 {7, "Down", 5},    {5, "Down", 5},     {3, "Down", 5},     {30, "Down", 25}};
    for (const Case& c : cases) {
        char hex[8];
        // Writes the 16-bit duration low byte first; 998 = 0x03E6 becomes "e603". Each byte masked
        // with 0xFF gives exactly two hex digits, so 8 chars hold the 4 digits and the terminator.
        std::snprintf(hex, sizeof hex, "%02x%02x", c.start & 0xFF, (c.start >> 8) & 0xFF);
        // Item 13 of set Q backs the pulse controls; the gaps test disables them by leaving it
        // unanswered.
        ASSERT_EQ(Tool({"set", "Q", "13", std::string(hex) + "0000"}).exitCode, 0);
        // Restarts so that the page reads this case's start value before the click.
        Start();
        emit Find<controls::TepBMPButton>(
            QString("TAVILightBandPanel_%1Pulse_epBMPButton").arg(c.button))
            ->Click();
        EXPECT_EQ(Setting(2), c.result) << c.start << " " << c.button;
        // The label shows the same value that was sent, followed by "ms".
        EXPECT_EQ(Find<controls::TepLabel>("TAVILightBandPanel_TimerDuration_Label")->text(),
                  QString::number(c.result) + "ms");
    }
}

TEST_F(LightBandTest, TheModesSwitchWhatCanBeUsed) {
    Build(kProfile);
    auto* amplitude = Find<QRadioButton>("TAVILightBandPanel_Amplitude_RadioButton");
    auto* frequency = Find<QRadioButton>("TAVILightBandPanel_Frequency_RadioButton");
    EXPECT_TRUE(frequency->isChecked());
    // Choosing amplitude mode writes 1 to Setting(1).
    amplitude->click();
    EXPECT_EQ(Setting(1), 1u);
    // Amplitude mode disables a sample of the frequency-mode controls: band sliders, band and
    // scale labels, preset buttons and labels, and the user-preset switches.
    for (const char* name :
         {"TAVILightBandPanel_100_epBMPSlider", "TAVILightBandPanel_16K_Label",
          "TAVILightBandPanel_Min_Label", "TAVILightBandPanel_Hz_Label",
          "TAVILightBandPanel_Bass1_epBMPRadioButton", "TAVILightBandPanel_Vocal2_Label",
          "TAVILightBandPanel_EQLoad_epBMPSwitch", "TAVILightBandPanel_EQSave_epBMPSwitch",
          "TAVILightBandPanel_EQDelete_epBMPSwitch", "TAVILightBandPanel_EQReset_epBMPSwitch"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Panel()->AmplitudeSlider()->isEnabled());
    for (int position : {0, 32767, 10000}) {
        Panel()->AmplitudeSlider()->SetPosition(position);
        // The amplitude value is 32767 − position; for example, 10000 sends 22767.
        EXPECT_EQ(Setting(0), static_cast<std::uint32_t>(32767 - position));
    }
    // After the restart, both the mode and the amplitude position must come back from the driver.
    Start();
    EXPECT_TRUE(Find<QRadioButton>("TAVILightBandPanel_Amplitude_RadioButton")->isChecked());
    EXPECT_EQ(Panel()->AmplitudeSlider()->Position(), 10000);
    Find<QRadioButton>("TAVILightBandPanel_Frequency_RadioButton")->click();
    EXPECT_EQ(Setting(1), 0u);
    EXPECT_TRUE(Panel()->BandSlider(0)->isEnabled());
    EXPECT_FALSE(Panel()->AmplitudeSlider()->isEnabled());
}

TEST_F(LightBandTest, UserPresetsKeepTheDriversLevels) {
    Build(kProfile);
    emit PresetLabel("Vocal2")->Click();
    // Moving band 0 to the bottom puts the special 0xFFFF0000 level into the saved preset.
    Panel()->BandSlider(0)->SetPosition(-32768);
    std::vector<std::uint32_t> saved;
    for (int k = 0; k < 10; ++k)
        saved.push_back(Level(k));
    emit Switch("Save")->On();
    auto* save = Find<effects::TSaveEQ>("TSaveEQ");
    save->Edit->setText("Lights");
    save->Btn_Save->click();
    Bytes stored;
    // The preset is stored under its own LB key as the ten 4-byte levels, copied straight from the
    // vector's memory, so the byte order is the host's.
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio\\LB",
                          "Lights", stored));
    ASSERT_EQ(stored.size(), 40u);
    EXPECT_EQ(stored, Bytes(reinterpret_cast<const std::uint8_t*>(saved.data()),
                            reinterpret_cast<const std::uint8_t*>(saved.data()) + 40));
    Bytes eq;
    EXPECT_FALSE(
        ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio\\EQ", "Lights", eq))
        << "the equalizer's presets are apart";

    Start();
    // The reset makes the load visible: without it, the levels would already match.
    emit Switch("Reset")->On();
    emit Switch("Load")->On();
    auto* load = Find<effects::TLoadEQ>("TLoadEQ");
    ASSERT_EQ(load->ListBox->count(), 1);
    load->ListBox->setCurrentRow(0);
    load->Btn_Load->click();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Level(k), saved[static_cast<std::size_t>(k)]) << k;
        // Each slider must take the position that PositionOfLevel derives from the restored level.
        EXPECT_EQ(Panel()->BandSlider(k)->Position(),
                  effects::PositionOfLevel(saved[static_cast<std::size_t>(k)]));
    }
    emit Switch("Delete")->On();
    auto* del = Find<effects::TDeleteEQ>("TDeleteEQ");
    del->Btn_Delete->click();
    EXPECT_FALSE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio\\LB",
                           "Lights", stored));
}

TEST_F(LightBandTest, UnansweredItemsDisableTheirControls) {
    // A null entry makes the driver leave that item unanswered. Q 5 disables band slider 5 only,
    // and Q 13 disables the pulse controls.
    nlohmann::json p = {{"base", kProfile},
                        {"name", "lb-gaps"},
                        {"driver", {{"sets", {{"Q", {{"5", nullptr}, {"13", nullptr}}}}}}}};
    Build(p);
    EXPECT_FALSE(Panel()->BandSlider(5)->isEnabled());
    EXPECT_TRUE(Panel()->BandSlider(4)->isEnabled());
    for (const char* name :
         {"TAVILightBandPanel_UpPulse_epBMPButton", "TAVILightBandPanel_DownPulse_epBMPButton",
          "TAVILightBandPanel_TimerDuration_Label"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
}

} // namespace
} // namespace effects_tests
