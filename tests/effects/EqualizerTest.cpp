// The equalizer of the sound-effect page: presets, bands, the switch, reset, and the user
// presets kept in the registry through the save, load and delete dialogs.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "effects/EqualizerPresets.h"
#include "effects/PresetDialogs.h"
#include "effects/SoundEffectPanel.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace effects_tests {
namespace {

// User presets are values under this key of the current user, one value per preset name.
constexpr const char* kEqKey = "Software\\Ostrel\\AC97 Audio\\EQ";

class EqualizerTest : public EffectsFixture {
  protected:
    effects::EqualizerGroup& Eq() const {
        return Page<effects::SoundEffectPanel>(app::Page::SoundEffect)->Equalizer();
    }
    // Reads the equalizer block straight from the driver, apart from the page's own copy returned
    // by Eq().Block().
    driver::EqualizerBlock Driver() {
        return Item<driver::EqualizerBlock>(driver::item::kEqualizerBlock);
    }
    // Switches are found by name, so "Power" gives SoundEffectPanel_EQPower_epBMPSwitch.
    controls::TepBMPSwitch* Switch(const char* name) {
        return Find<controls::TepBMPSwitch>(QString("SoundEffectPanel_EQ%1_epBMPSwitch").arg(name));
    }
    // A preset counts as fully applied when the driver block has word 0 at 1023 and the preset's
    // ten gains, each slider shows its gain divided by 100, and the power switch is in state 0.
    void ExpectPreset(int p, const char* how) {
        const auto& preset = effects::kEqualizerPresets[static_cast<std::size_t>(p)];
        const auto block = Driver();
        EXPECT_EQ(block.words[0], 1023) << preset.name << " " << how;
        for (std::size_t k = 0; k < 10; ++k) {
            EXPECT_EQ(block.BandGain(k), preset.gains[k]) << preset.name << " band " << k;
            // Integer division truncates toward zero, so a gain of 580 shows as 5 and -350 as -3.
            EXPECT_EQ(Eq().Slider(static_cast<int>(k))->Position(), preset.gains[k] / 100)
                << preset.name << " band " << k;
        }
        EXPECT_EQ(Switch("Power")->State(), 0) << "on";
    }
    // Collects item texts in list order so whole lists can be compared.
    std::vector<std::string> Listed(QListWidget* list) {
        std::vector<std::string> names;
        for (int i = 0; i < list->count(); ++i)
            names.push_back(list->item(i)->text().toStdString());
        return names;
    }
    // Emitting the switch's On signal opens the dialog, which is then found by its object name.
    effects::TSaveEQ* OpenSave() {
        emit Switch("Save")->On();
        return Find<effects::TSaveEQ>("TSaveEQ");
    }
    effects::TLoadEQ* OpenLoad() {
        emit Switch("Load")->On();
        return Find<effects::TLoadEQ>("TLoadEQ");
    }
    effects::TDeleteEQ* OpenDelete() {
        emit Switch("Delete")->On();
        return Find<effects::TDeleteEQ>("TDeleteEQ");
    }
    void SaveAs(const QString& name) {
        effects::TSaveEQ* save = OpenSave();
        save->Edit->setText(name);
        save->Btn_Save->click();
    }
    // The name must match an item's text exactly; a fatal failure here returns only from this
    // helper, and the calling test goes on.
    void LoadNamed(const std::string& name) {
        effects::TLoadEQ* load = OpenLoad();
        const auto names = Listed(load->ListBox);
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        load->ListBox->setCurrentRow(static_cast<int>(at - names.begin()));
        load->Btn_Load->click();
    }
};

// Every built-in preset, the way the page offers it: the four buttons, the "Others" menu, and
// (in the KX edition) the combo box.
TEST_F(EqualizerTest, EveryPresetSendsItsGains) {
    Build("ac97-m12-ich5");
    const char* named[] = {"Pop", "Live", "Club", "Rock"};
    // The first four presets, indices 0 to 3, are offered by labels; clicking one must also check
    // its radio button and paint its label red.
    for (int p = 0; p < 4; ++p) {
        emit Find<controls::TepLabel>(QString("SoundEffectPanel_EQ%1_epLabel").arg(named[p]))
            ->Click();
        ExpectPreset(p, "label");
        EXPECT_TRUE(Find<controls::TepBMPRadioButton>(
                        QString("SoundEffectPanel_EQ%1_epBMPRadioButton").arg(named[p]))
                        ->Checked());
        EXPECT_EQ(Find<controls::TepLabel>(QString("SoundEffectPanel_EQ%1_epLabel").arg(named[p]))
                      ->FontColor(),
                  QColor(255, 0, 0));
    }
    // The Others menu holds the remaining eight presets in table order, indices 4 to 11.
    const auto items = Eq().OthersMenu()->actions();
    ASSERT_EQ(items.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(items[i]->text().toStdString(), effects::kEqualizerPresets[4 + i].name);
        items[i]->trigger();
        ExpectPreset(4 + i, "menu");
    }
}

TEST_F(EqualizerTest, TheKxEditionOffersTheOthersInACombo) {
    Build("hd-m16-kx-2a0f");
    auto* combo = Find<QComboBox>("SoundEffectPanel_Equalizer_ComboBox");
    // In the KX edition the combo takes the Others label's place, and the reset button is shown.
    ASSERT_FALSE(combo->isHidden());
    EXPECT_TRUE(Find<QWidget>("SoundEffectPanel_EQOthers_epLabel")->isHidden());
    EXPECT_FALSE(Find<QWidget>("SoundEffectPanel_EQReset_BitBtn")->isHidden());
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->itemText(0), "<Others>");
    // Combo entry i maps to preset 3 + i: entry 1 is preset 4 and entry 8 is preset 11.
    for (int i = 1; i <= 8; ++i) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        ExpectPreset(3 + i, "combo");
    }
    // "<Others>" at entry 0 is not a preset: it clears word 0 and puts the power switch in state
    // 1, which is off.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(Driver().words[0], 0) << "entry 0 resets";
    EXPECT_EQ(Switch("Power")->State(), 1);
}

TEST_F(EqualizerTest, ABandMovedByHandSendsItsItem) {
    Build("ac97-m12-ich5");
    // Rock is applied first so the bands left alone have known gains to compare with.
    emit Find<controls::TepLabel>("SoundEffectPanel_EQRock_epLabel")->Click();
    struct Case {
        int band;
        int position;
        std::uint32_t item;
    } cases[] = {{3, 5, 12}, {0, -12, 1}, {9, 12, 36}, {5, 0, 20}};
    for (const Case& c : cases) {
        Eq().Slider(c.band)->SetPosition(c.position);
        EXPECT_EQ(Item<std::int32_t>(driver::item::EqualizerValue(c.item)), c.position * 100);
        EXPECT_EQ(Driver().BandGain(static_cast<std::size_t>(c.band)), c.position * 100)
            << "the block follows";
        // After a move, the per-band item, the driver block and the page's copy must all agree.
        EXPECT_EQ(Eq().Block().BandGain(static_cast<std::size_t>(c.band)), c.position * 100);
    }
    // Band 1 still holds Rock's gain of 200.
    EXPECT_EQ(Driver().BandGain(1), 200) << "other bands keep the preset";
}

TEST_F(EqualizerTest, TheSwitchWritesTheMaskAndKeepsTheGains) {
    Build("ac97-m12-ich5");
    emit Find<controls::TepLabel>("SoundEffectPanel_EQRock_epLabel")->Click();
    auto* power = Switch("Power");
    // C 0 is cleared first so the switch's write to it can be seen.
    ASSERT_EQ(Tool({"set", "C", "0", "00000000"}).exitCode, 0);
    // State 1 is off: word 0 drops to 0 while band 3 keeps Rock's -530, and the tooltip offers to
    // turn it back on.
    power->SetState(1);
    emit power->OnOff(1);
    auto block = Driver();
    EXPECT_EQ(block.words[0], 0);
    EXPECT_EQ(block.BandGain(3), -530);
    EXPECT_EQ(power->toolTip(), "Enable EQ");
    EXPECT_EQ(ToolGet("C", 0), "00 00 00 00\n");
    // State 0 is on: word 0 returns to 1023 and C 0 reads 01 00 00 00.
    power->SetState(0);
    emit power->OnOff(0);
    block = Driver();
    EXPECT_EQ(block.words[0], 1023);
    EXPECT_EQ(block.BandGain(3), -530);
    EXPECT_EQ(ToolGet("C", 0), "01 00 00 00\n") << "the effect engaged";
    EXPECT_EQ(power->toolTip(), "Disable EQ");
}

TEST_F(EqualizerTest, ResetLeavesEverythingFlatAndOff) {
    Build("ac97-m12-ich5");
    emit Find<controls::TepLabel>("SoundEffectPanel_EQLive_epLabel")->Click();
    // Reset after Live sets every gain and slider to 0 and leaves the switch off.
    emit Switch("Reset")->On();
    const auto block = Driver();
    EXPECT_EQ(block.words[0], 0);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(block.BandGain(k), 0);
        EXPECT_EQ(Eq().Slider(static_cast<int>(k))->Position(), 0);
    }
    EXPECT_EQ(Switch("Power")->State(), 1);
}

// The driver's words between the gains are the driver's own: the page sends them back as read.
TEST_F(EqualizerTest, TheDriversOwnWordsAreKept) {
    Build("ac97-m12-ich5");
    // Words 2 and 29 are not gains; they get marked values and are written through the driver's
    // own operation before Start(), so the page reads them in.
    driver::EqualizerBlock seeded = Driver();
    seeded.words[2] = 0x12345;
    seeded.words[29] = -7;
    ASSERT_EQ(state_->driver.ops.SetEqualizer(seeded), 1);
    Start();
    // Applying Club must send those words back unchanged.
    emit Find<controls::TepLabel>("SoundEffectPanel_EQClub_epLabel")->Click();
    EXPECT_EQ(Driver().words[2], 0x12345);
    EXPECT_EQ(Driver().words[29], -7);
}

// Starting does not round the driver's gains to the sliders' whole decibels.
TEST_F(EqualizerTest, StartingShowsTheGainsWithoutRewritingThem) {
    Build("ac97-m12-ich5");
    emit Find<controls::TepLabel>("SoundEffectPanel_EQPop_epLabel")->Click();
    // After the restart the driver still holds Pop's exact gains of 580 and -350, and only the
    // sliders show them rounded.
    Start();
    const auto block = Driver();
    EXPECT_EQ(block.BandGain(3), 580);
    EXPECT_EQ(block.BandGain(6), -350);
    EXPECT_EQ(Eq().Slider(3)->Position(), 5);
    EXPECT_EQ(Eq().Slider(6)->Position(), -3);
    EXPECT_EQ(Switch("Power")->State(), 0);
}

TEST_F(EqualizerTest, UserPresetsSurviveARestart) {
    Build("ac97-m12-ich5");
    emit Find<controls::TepLabel>("SoundEffectPanel_EQRock_epLabel")->Click();
    Eq().Slider(4)->SetPosition(7);
    // Rock with band 4 at 700, as the driver holds it, is what Mine must store.
    const driver::EqualizerBlock saved = Driver();
    SaveAs("Mine");
    EXPECT_TRUE(Find<effects::TSaveEQ>("TSaveEQ")->isHidden()) << "closes after saving";
    Bytes stored;
    platform::DWORD type = 0;
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, kEqKey, "Mine", stored, &type));
    EXPECT_EQ(type, platform::REG_BINARY);
    EXPECT_EQ(stored, BytesOf(saved));

    // Off, and saved that way.
    auto* power = Switch("Power");
    // Saved with the switch off, so Quiet stores word 0 as 0 next to the same gains.
    power->SetState(1);
    emit power->OnOff(1);
    SaveAs("Quiet");

    Start();
    // Reset after the restart makes sure each load below produces a visible change.
    emit Switch("Reset")->On();
    LoadNamed("Mine");
    // Loading Mine must restore the driver block, the switch, the slider and the page's copy.
    EXPECT_EQ(BytesOf(Driver()), BytesOf(saved));
    EXPECT_EQ(Switch("Power")->State(), 0);
    EXPECT_EQ(Eq().Slider(4)->Position(), 7);
    EXPECT_EQ(BytesOf(Eq().Block()), BytesOf(saved)) << "the page's copy is the loaded block";
    EXPECT_TRUE(Find<effects::TLoadEQ>("TLoadEQ")->isHidden());

    // Quiet's band 4 is still 700, since turning the switch off only cleared word 0.
    LoadNamed("Quiet");
    EXPECT_EQ(Switch("Power")->State(), 1) << "a preset saved while off loads off";
    EXPECT_EQ(Driver().words[0], 0);
    EXPECT_EQ(Driver().BandGain(4), 700);
}

TEST_F(EqualizerTest, PresetNamesOddLongEmptyAndTwice) {
    Build("ac97-m12-ich5");
    platform::ScopedMessageBoxAnswerer answers;
    // A name holding a backslash, quotes, a printf specifier and a non-ASCII letter must be stored
    // and listed as typed.
    const QString odd = QString::fromUtf8("Bass \\ boost \"q\" %s ü");
    // 32 characters is the longest name accepted.
    const QString longest(32, QChar('x'));
    SaveAs(odd);
    SaveAs(longest);
    SaveAs("");
    EXPECT_TRUE(answers.Requests().empty()) << "an empty name writes nothing, silently";
    EXPECT_TRUE(Find<effects::TSaveEQ>("TSaveEQ")->isHidden());

    // Names longer than 32 bring a message, and the dialog stays open until it is cancelled.
    for (int length : {33, 300}) {
        effects::TSaveEQ* save = OpenSave();
        save->Edit->setText(QString(length, QChar('y')));
        save->Btn_Save->click();
        ASSERT_FALSE(answers.Requests().empty()) << length;
        EXPECT_EQ(answers.Requests().back().text,
                  "A preset name can be at most 32 characters long.");
        EXPECT_TRUE(save->isVisible()) << "stays open for another name";
        save->Btn_Cancel->click();
    }

    // The same name again (in other letter case) replaces the preset.
    emit Find<controls::TepLabel>("SoundEffectPanel_EQPop_epLabel")->Click();
    // The upper-case copy of the 32-x name replaces the original instead of adding an entry, and
    // the list keeps the original spelling.
    SaveAs(longest.toUpper());
    effects::TLoadEQ* load = OpenLoad();
    const auto names = Listed(load->ListBox);
    ASSERT_EQ(names.size(), 2u) << "no empty, long or second entry";
    EXPECT_EQ(names[0], odd.toStdString());
    EXPECT_EQ(names[1], longest.toStdString());
    load->Btn_Cancel->click();
    Bytes stored;
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, kEqKey, longest.toStdString(), stored));
    // The value under the long name now holds Pop's block.
    EXPECT_EQ(stored, BytesOf(Driver())) << "the second save replaced the first";

    emit Switch("Reset")->On();
    // The odd name was saved right after Build, before any preset was applied.
    LoadNamed(odd.toStdString());
    EXPECT_EQ(Driver().words[0], 0) << "saved flat and off";
}

// Values that are not presets of this equalizer: said so, nothing loaded, nothing lost.
TEST_F(EqualizerTest, DamagedPresetsAreNotLoaded) {
    MakeMachine("ac97-m12-ich5");
    // Records of 100 and 121 bytes and a text value must each be refused when loaded.
    const std::vector<std::uint8_t> shortRecord(100, 1), longRecord(121, 1);
    const char text[] = "not a preset";
    WriteValue(platform::RootKey::CurrentUser, kEqKey, "Short", platform::REG_BINARY,
               shortRecord.data(), shortRecord.size());
    WriteValue(platform::RootKey::CurrentUser, kEqKey, "Long", platform::REG_BINARY,
               longRecord.data(), longRecord.size());
    WriteValue(platform::RootKey::CurrentUser, kEqKey, "Text", platform::REG_SZ, text, sizeof text);
    // A 40-character name is longer than the 32 the list holds.
    const std::string tooLong(40, 'z');
    driver::EqualizerBlock block{};
    WriteValue(platform::RootKey::CurrentUser, kEqKey, tooLong, platform::REG_BINARY, &block,
               sizeof block);
    Start();
    emit Find<controls::TepLabel>("SoundEffectPanel_EQPop_epLabel")->Click();
    const auto before = Driver();
    // Created after Start() and the Pop click, so only the messages from loading are counted.
    platform::ScopedMessageBoxAnswerer answers;
    for (const char* name : {"Short", "Long", "Text"}) {
        LoadNamed(name);
        ASSERT_FALSE(answers.Requests().empty()) << name;
        EXPECT_EQ(answers.Requests().back().text,
                  std::string("The preset \"") + name +
                      "\" is not a preset of this equalizer and was not loaded.");
        // Each refusal leaves the driver's block as it was.
        EXPECT_EQ(BytesOf(Driver()), BytesOf(before)) << name;
    }
    effects::TLoadEQ* load = OpenLoad();
    EXPECT_EQ(Listed(load->ListBox), (std::vector<std::string>{"Short", "Long", "Text"}))
        << "a name the list cannot hold is passed over";
    load->Btn_Cancel->click();
    Bytes kept;
    // Refused values stay in the registry, including the unlisted long name.
    EXPECT_TRUE(ReadValue(platform::RootKey::CurrentUser, kEqKey, "Short", kept));
    EXPECT_TRUE(ReadValue(platform::RootKey::CurrentUser, kEqKey, tooLong, kept));
}

TEST_F(EqualizerTest, DeleteRemovesUntilNoneIsLeft) {
    Build("ac97-m12-ich5");
    SaveAs("One");
    SaveAs("Two");
    effects::TDeleteEQ* del = OpenDelete();
    EXPECT_EQ(Listed(del->ListBox), (std::vector<std::string>{"One", "Two"}));
    // Row 1 is Two; deleting it removes that value from the registry and leaves the dialog open.
    del->ListBox->setCurrentRow(1);
    del->Btn_Delete->click();
    EXPECT_TRUE(del->isVisible()) << "stays open";
    EXPECT_EQ(Listed(del->ListBox), (std::vector<std::string>{"One"}));
    Bytes gone;
    EXPECT_FALSE(ReadValue(platform::RootKey::CurrentUser, kEqKey, "Two", gone));
    // A second delete empties the list, after which both the list and the delete button are
    // disabled.
    del->Btn_Delete->click();
    EXPECT_EQ(del->ListBox->count(), 0);
    EXPECT_FALSE(del->Btn_Delete->isEnabled());
    EXPECT_FALSE(del->ListBox->isEnabled());
    del->Btn_Cancel->click();
    effects::TLoadEQ* load = OpenLoad();
    // With no presets the load button is disabled, and QAbstractButton::click does nothing on a
    // disabled button, so the dialog stays open.
    EXPECT_FALSE(load->Btn_Load->isEnabled());
    load->Btn_Load->click(); // nothing selected, nothing done
    EXPECT_TRUE(load->isVisible());
}

TEST_F(EqualizerTest, AnUnansweredBlockSaysSoAtStart) {
    // The profile is built on ac97-m12-ich5, with the driver giving no answer to set E item 39.
    nlohmann::json p = {{"base", "ac97-m12-ich5"},
                        {"name", "no-eq-block"},
                        {"driver", {{"sets", {{"E", {{"39", nullptr}}}}}}}};
    MakeMachine(p);
    platform::ScopedMessageBoxAnswerer answers;
    Start();
    ASSERT_EQ(answers.Requests().size(), 1u);
    // This is the only message at start.
    EXPECT_EQ(answers.Requests()[0].text, "EQ Initial Fail!!!");
    // The page goes on with what it holds.
    emit Find<controls::TepLabel>("SoundEffectPanel_EQPop_epLabel")->Click();
    // A Pop click still updates the page's copy even though the driver's block never answered.
    EXPECT_EQ(Eq().Block().BandGain(3), 580);
    Eq().Slider(2)->SetPosition(-4);
    // A moved slider still sends its own item, so position -4 writes -400 to item 8.
    EXPECT_EQ(Item<std::int32_t>(driver::item::EqualizerValue(8)), -400);
}

} // namespace
} // namespace effects_tests
