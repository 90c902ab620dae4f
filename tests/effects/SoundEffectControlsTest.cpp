// Karaoke key, loudness, voice cancellation and the playback buttons of the sound-effect page:
// each click writes its item, and the page reads them back after a restart.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "effects/SoundEffectPanel.h"

#include <QComboBox>

namespace effects_tests {
namespace {

using SoundEffectControlsTest = EffectsFixture;

// Each Karaoke key click writes the item even when the key is already at ±4; the range is −4..4.
TEST_F(SoundEffectControlsTest, KaraokeKeyStepsWithinFourAndAlwaysSends) {
    Build("ac97-m12-ich5");
    auto* inc = Find<controls::TepBMPButton>("SoundEffectPanel_KaraokeKeyInc_epBMPButton");
    auto* dec = Find<controls::TepBMPButton>("SoundEffectPanel_KaraokeKeyDec_epBMPButton");
    auto* label = Find<controls::TepLabel>("SoundEffectPanel_KaraokeKey_epLabel");
    // The key starts at +0, so five Inc clicks send 1, 2, 3, 4, 4, and nine Dec clicks then send 3
    // down to −4, then −4 again.
    EXPECT_EQ(label->text(), "+0");
    struct Step {
        controls::TepBMPButton* button;
        std::int32_t sent;
        const char* shown;
    };
    std::vector<Step> steps;
    for (int i = 1; i <= 5; ++i)
        steps.push_back({inc, std::min(i, 4), i >= 4 ? "+4" : nullptr});
    for (int i = 3; i >= -5; --i)
        steps.push_back({dec, std::max(i, -4), i <= -4 ? "-4" : nullptr});
    for (const Step& s : steps) {
        // Clear the item so an unsent click shows.
        ASSERT_EQ(state_->driver.ops.SetKaraokeKey(99), 1);
        emit s.button->Click();
        EXPECT_EQ(Item<std::int32_t>(driver::item::kKaraokeKey), s.sent);
        if (s.shown) {
            EXPECT_EQ(label->text(), s.shown);
        }
    }
    Start();
    // After the restart, the label shows the last value sent, −4.
    EXPECT_EQ(Find<controls::TepLabel>("SoundEffectPanel_KaraokeKey_epLabel")->text(), "-4");
}

TEST_F(SoundEffectControlsTest, LoudnessLevelAndSwitch) {
    Build("ac97-m12-ich5");
    auto* inc = Find<controls::TepBMPButton>("SoundEffectPanel_LoundessKeyInc_epBMPButton");
    auto* dec = Find<controls::TepBMPButton>("SoundEffectPanel_LoundessKeyDec_epBMPButton");
    auto* level = Find<controls::TepLabel>("SoundEffectPanel_20dB_epLabel");
    auto* on = Find<controls::TepBMPSwitch>("SoundEffectPanel_Loundess_epBMPSwitch");
    // The level label starts from the driver's value, shown as "N dB".
    const auto start = Item<std::uint16_t>(driver::item::kLoudnessLevel);
    EXPECT_EQ(level->text(), QString::number(start) + " dB");
    // Clicks 22 − start times, which is always at least two more than reaching 20 needs, to show
    // that the level stops at 20.
    for (int i = start; i < 22; ++i)
        emit inc->Click();
    EXPECT_EQ(Item<std::uint16_t>(driver::item::kLoudnessLevel), 20);
    // The driver is changed behind the page. A click at 20 must still send 20, which shows that
    // the page steps from its own value, not the driver's.
    ASSERT_EQ(state_->driver.ops.SetLoudnessLevel(7), 1);
    emit inc->Click(); // at 20 it stays 20 and still sends it
    EXPECT_EQ(Item<std::uint16_t>(driver::item::kLoudnessLevel), 20);
    EXPECT_EQ(level->text(), "20 dB");
    // 25 clicks exceed the 0..20 range, so the level must stop at 0.
    for (int i = 0; i < 25; ++i)
        emit dec->Click();
    EXPECT_EQ(Item<std::uint16_t>(driver::item::kLoudnessLevel), 0);
    EXPECT_EQ(level->text(), "0 dB");
    // State 0 is "on".
    const int before = on->State();
    on->SetState(1 - before);
    emit on->OnOff(on->State());
    // Switch state 0 means on, so the item is 1 when the state is 0. The switch is then put back
    // and checked again.
    EXPECT_EQ(Item<std::uint16_t>(driver::item::kLoudnessSwitch), on->State() == 0 ? 1 : 0);
    on->SetState(before);
    emit on->OnOff(before);
    EXPECT_EQ(Item<std::uint16_t>(driver::item::kLoudnessSwitch), before == 0 ? 1 : 0);
}

TEST_F(SoundEffectControlsTest, LoudnessHidesWhenTheDriverLacksIt) {
    nlohmann::json p = {{"base", "ac97-m12-ich5"},
                        {"name", "no-loudness"},
                        {"driver", {{"sets", {{"I", {{"17", nullptr}}}}}}}};
    Build(p);
    for (const char* name :
         {"SoundEffectPanel_Loundess_epBMPSwitch", "SoundEffectPanel_LoundessKeyInc_epBMPButton",
          "SoundEffectPanel_LoundessKeyDec_epBMPButton", "SoundEffectPanel_20dB_epLabel",
          "SoundEffectPanel_VoiceKey_Image", "SoundEffectPanel_Loudness_epLabel"})
        EXPECT_TRUE(Find<QWidget>(name)->isHidden()) << name;
}

TEST_F(SoundEffectControlsTest, VoiceCancellationSwitchStateOneIsOn) {
    Build("ac97-m12-ich5");
    auto* voice = Find<controls::TepBMPSwitch>("SoundEffectPanel_Voice_epBMPSwitch");
    // Unlike loudness, the voice switch's state is written as is, so 1 means on. The last state,
    // 1, must come back after the restart.
    for (int state : {1, 0, 1}) {
        voice->SetState(state);
        emit voice->OnOff(state);
        EXPECT_EQ(Item<std::int32_t>(driver::item::kVoiceCancel), state);
    }
    Start();
    EXPECT_EQ(Find<controls::TepBMPSwitch>("SoundEffectPanel_Voice_epBMPSwitch")->State(), 1);
}

// Boards without a speaker page: the buttons write the speaker mode and the two general items,
// clear the AC-3 flag, and are read back from the hardware at the next start.
TEST_F(SoundEffectControlsTest, PlaybackButtonsWriteAndReadBack) {
    // This profile has no speaker page, so the headphone and speaker buttons show here and the
    // AC-3 button is hidden.
    Build("ac97-m11-win98fe");
    auto* headphone =
        Find<controls::TepBMPRadioButton>("SoundEffectPanel_HeadPhone_epBMPRadioButton");
    auto* speaker = Find<controls::TepBMPRadioButton>("SoundEffectPanel_Speaker_epBMPRadioButton");
    auto* ac3 = Find<controls::TepBMPRadioButton>("SoundEffectPanel_AC3_epBMPRadioButton");
    ASSERT_FALSE(headphone->isHidden());
    ASSERT_FALSE(speaker->isHidden());
    EXPECT_TRUE(ac3->isHidden());
    // Setting the AC-3 flag first makes its clearing by the first click visible.
    ASSERT_EQ(state_->driver.ops.SetDolbyDigitalOutput(1), 1);
    struct Case {
        controls::TepBMPRadioButton* button;
        std::int32_t mask, subMode;
        const char* name;
    } cases[] = {{headphone, 3, -1, "SoundEffectPanel_HeadPhone_epBMPRadioButton"},
                 {speaker, 3, 20, "SoundEffectPanel_Speaker_epBMPRadioButton"}};
    for (const Case& c : cases) {
        emit c.button->Click();
        EXPECT_EQ(Item<std::int32_t>(driver::item::kSpeakerChannelMask), c.mask);
        EXPECT_EQ(Item<std::int32_t>(driver::item::kStereoGeometry), c.subMode);
        EXPECT_EQ(Item<std::uint16_t>(driver::item::kDolbyDigitalOutput), 0);
        Start();
        EXPECT_TRUE(Find<controls::TepBMPRadioButton>(c.name)->Checked()) << c.name;
        // After Start() the pointers are looked up again, and the speaker case is updated, so the
        // next click reaches the current widget.
        headphone =
            Find<controls::TepBMPRadioButton>("SoundEffectPanel_HeadPhone_epBMPRadioButton");
        speaker = Find<controls::TepBMPRadioButton>("SoundEffectPanel_Speaker_epBMPRadioButton");
        cases[1].button = speaker;
    }
}

// A playback button applies the environment again, as the list would.
TEST_F(SoundEffectControlsTest, PlaybackButtonsApplyTheEnvironmentAgain) {
    Build("ac97-m11-win98fe");
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    // Choosing an environment from the list writes the Settings value under the environment key.
    panel->EnvironmentCombo()->setCurrentIndex(11);
    emit panel->EnvironmentCombo()->activated(11);
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(platform::RootKey::LocalMachine,
                                          "Software\\Sensaura\\Environment", key),
              platform::ERROR_SUCCESS);
    // Deleting the value shows whether the speaker click writes it again.
    ASSERT_EQ(key.DeleteValue("Settings"), platform::ERROR_SUCCESS);
    emit Find<controls::TepBMPRadioButton>("SoundEffectPanel_Speaker_epBMPRadioButton")->Click();
    EXPECT_TRUE(key.ValueExists("Settings"));
}

} // namespace
} // namespace effects_tests

namespace effects_tests {
namespace {

// The KX edition on AC'97 chooses its language on this page.
TEST_F(SoundEffectControlsTest, TheLanguageComboOfTheKxEdition) {
    Build("ac97-m13-kx-front");
    auto* combo = Find<QComboBox>("SoundEffectPanel_Language_ComboBox");
    ASSERT_FALSE(combo->isHidden());
    EXPECT_FALSE(Find<QWidget>("SoundEffectPanel_Language_epLabel")->isHidden());
    // The KX edition's language list has 17 entries.
    EXPECT_EQ(combo->count(), 17);
    // Picks an index other than the current one (2 if the current index is 1, otherwise 1), so
    // activation is a real change.
    const int other = combo->currentIndex() == 1 ? 2 : 1;
    combo->setCurrentIndex(other);
    emit combo->activated(other);
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    // After the language change, the environment list is filled again with its 27 entries, and the
    // chosen language is kept.
    EXPECT_EQ(panel->EnvironmentCombo()->count(), 27) << "the page was set up again";
    EXPECT_EQ(Find<QComboBox>("SoundEffectPanel_Language_ComboBox")->currentIndex(), other);
    // Rebuilding with a non-KX profile hides the language combo.
    Build("ac97-m12-ich5");
    EXPECT_TRUE(Find<QWidget>("SoundEffectPanel_Language_ComboBox")->isHidden());
}

} // namespace
} // namespace effects_tests
