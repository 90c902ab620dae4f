// The environment editor opened from the sound-effect page on each route: the track bar and the
// list change the driver (or the sound device) live, Save keeps the result as the customized
// environment, Cancel puts everything back.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPButton.h"
#include "effects/EnvEditor.h"
#include "effects/EnvironmentTables.h"
#include "effects/SoundEffectPanel.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>

namespace effects_tests {
namespace {

using effects::kEnvironmentPresets;

// Every test builds a machine, chooses an entry on the sound-effect page and then works the editor
// through WithEditor. The helpers below drive the table and combo boxes the way the editor expects
// to receive user input.
class EnvEditorTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // The US English locale fixes the texts the tests compare, for example "5,000.0 Hz" with a
        // comma for thousands and a point for decimals.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    effects::SoundEffectPanel* Panel() const {
        return Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    }
    void Choose(int entry) {
        // Qt emits activated only on user interaction, not from setCurrentIndex, so it is emitted
        // by hand to make the page react as it would to a choice.
        Panel()->EnvironmentCombo()->setCurrentIndex(entry);
        emit Panel()->EnvironmentCombo()->activated(entry);
    }
    // Opens the editor from the page and runs `inside` while it is up; `inside` closes it (if it
    // does not, Cancel does).
    void WithEditor(const std::function<void(effects::TEditEnv&)>& inside) {
        // ran records whether the timer found the editor at all. The timer is queued before the
        // Click, since that emission returns only once the editor has closed, so the lambda runs
        // while the editor is shown.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* editor = form_->findChild<effects::TEditEnv*>("TEditEnv");
            ran = editor != nullptr;
            if (!editor)
                return;
            inside(*editor);
            // If inside left the editor open, Cancel closes it so that the Click emission can
            // return.
            if (editor->isVisible())
                editor->Btn_Cancel->click();
        });
        emit Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton")->Click();
        EXPECT_TRUE(ran) << "the editor was shown";
    }
    static void Select(effects::TEditEnv& e, int row) {
        // cellClicked is emitted by hand because setCurrentCell does not emit it. The click is
        // what binds the track bar to the row, so later TrackBar moves change that row's property.
        e.ListView->setCurrentCell(row, 0);
        emit e.ListView->cellClicked(row, 0);
    }
    static QString Shown(effects::TEditEnv& e, int row) { return e.ListView->item(row, 1)->text(); }
    // Setting the item's text is the commit that the editor checks and applies; a rejected text is
    // put back to the previous one.
    static void Edit(effects::TEditEnv& e, int row, const QString& text) {
        e.ListView->item(row, 1)->setText(text); // as the in-place editor commits it
    }
    driver::ReverbSettings Record() {
        return Item<driver::ReverbSettings>(driver::item::kReverbSettings);
    }
};

TEST_F(EnvEditorTest, TheRoomSliderAndSaveMakeACustomizedEnvironment) {
    Build("ac97-m10-pelor-me");
    Choose(4);
    WithEditor([&](effects::TEditEnv& e) {
        EXPECT_EQ(e.windowTitle(), "Properties Editor");
        // On this route the editor offers 23 entries. Save stays disabled until something differs
        // from the loaded entry.
        EXPECT_EQ(e.ComboBox->count(), 23);
        EXPECT_EQ(e.ComboBox->currentText(), "Bathroom");
        EXPECT_FALSE(e.Btn_Save->isEnabled());
        EXPECT_EQ(e.ListView->item(11, 0)->text(), "HF Reference");
        EXPECT_EQ(Shown(e, 11), "5,000.0 Hz");
        EXPECT_EQ(Shown(e, 3), "1.500 s") << "1.49 to two significant digits";
        Select(e, 0);
        // The room scale is linear from position 0 = -10000 to 30000 = 0. So 15000 gives -5000,
        // and 27000 gives -1000 on the next row.
        e.TrackBar->setValue(15000);
        EXPECT_EQ(Record().room, -5000) << "live, as the slider moves";
        EXPECT_EQ(Shown(e, 0), "-5000 mB");
        Select(e, 1);
        e.TrackBar->setValue(27000);
        EXPECT_EQ(Record().roomHF, -1000);
        EXPECT_TRUE(e.Btn_Save->isEnabled());
        e.Btn_Save->click();
    });
    const driver::ReverbSettings saved = Record();
    EXPECT_EQ(saved.room, -5000);
    QComboBox* combo = Panel()->EnvironmentCombo();
    // The page had 24 entries before the Save; the Save adds "<Customized>" as entry 24, for 25 in
    // all.
    ASSERT_EQ(combo->count(), 25);
    EXPECT_EQ(combo->currentIndex(), 24);
    EXPECT_EQ(combo->currentText(), "<Customized>");
    Bytes stored;
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio",
                          "Custom Global Reverb", stored));
    // The registry value holds the driver record byte for byte.
    EXPECT_EQ(stored, BytesOf(saved));
    // And a later start offers and shows it.
    Start();
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 24);
}

TEST_F(EnvEditorTest, CancelLeavesTheDriverAsItWas) {
    // Each route is compared as raw bytes of what it edits: the reverb record for one profile, and
    // the listener block for the other.
    struct Case {
        const char* profile;
        bool listener;
    } cases[] = {{"ac97-m10-pelor-me", false}, {"ac97-m12-ich5", true}};
    for (const Case& c : cases) {
        Build(c.profile);
        Choose(10);
        const Bytes before =
            c.listener ? BytesOf(Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters))
                       : BytesOf(Record());
        WithEditor([&](effects::TEditEnv& e) {
            Select(e, 2);
            e.TrackBar->setValue(123);
            Select(e, 8);
            e.TrackBar->setValue(29000);
            const Bytes during =
                c.listener
                    ? BytesOf(Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters))
                    : BytesOf(Record());
            // Edits reach the driver while the editor is still open, which is what makes restoring
            // on Cancel necessary.
            EXPECT_NE(during, before) << c.profile << ": changed while the editor is up";
            e.Btn_Cancel->click();
        });
        const Bytes after =
            c.listener ? BytesOf(Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters))
                       : BytesOf(Record());
        EXPECT_EQ(after, before) << c.profile;
        EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 10);
        Bytes none;
        // Cancel stores nothing under either route's custom value name.
        EXPECT_FALSE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio",
                               c.listener ? "Custom Properties" : "Custom Global Reverb", none));
    }
}

// Typed values: numbers only, within the property's limits; the track bar follows.
TEST_F(EnvEditorTest, TypedValuesAreCheckedAndAgreeWithTheSlider) {
    Build("ac97-m10-pelor-me");
    Choose(7);
    // The answerer collects every message-box request, so the test can check how many were made
    // and what their texts say.
    platform::ScopedMessageBoxAnswerer answers;
    WithEditor([&](effects::TEditEnv& e) {
        Select(e, 0);
        const QString before = Shown(e, 0);
        struct Bad {
            const char* text;
            const char* message;
        } bad[] = {{"abc", "Please enter a valid number"},
                   {"12x", "Please enter a valid number"},
                   {"", "Please enter a valid number"},
                   {"-5.5", "Please enter a valid number"},
                   {"500", "Please enter a number from -10000 to 0"},
                   {"-20000", "Please enter a number from -10000 to 0"}};
        for (const Bad& b : bad) {
            // Each rejected text must add exactly one message, keep the old text and send nothing
            // to the driver.
            const std::size_t seen = answers.Requests().size();
            Edit(e, 0, b.text);
            ASSERT_EQ(answers.Requests().size(), seen + 1) << b.text;
            EXPECT_EQ(answers.Requests().back().text, b.message) << b.text;
            EXPECT_EQ(Shown(e, 0), before) << "the previous text again";
            EXPECT_EQ(Record().room, 0) << "nothing sent";
        }
        Edit(e, 0, "-2500");
        // On the linear room scale, -2500 lies three quarters of the way from -10000 to 0, so the
        // slider goes to 22500.
        EXPECT_EQ(Record().room, -2500);
        EXPECT_EQ(Shown(e, 0), "-2500 mB");
        EXPECT_EQ(e.TrackBar->value(), 22500) << "the slider shows the typed value";
        Edit(e, 3, "7.26 s");
        // The decay time is kept as typed, 7.26, but it is shown to two significant digits as
        // "7.300 s".
        EXPECT_FLOAT_EQ(Record().decayTime, 7.26f);
        EXPECT_EQ(Shown(e, 3), "7.300 s");
        EXPECT_EQ(e.TrackBar->value(), 22500) << "the slider stays with the selected row";
        Select(e, 3);
        // Selecting the row moves the slider to the position of the stored value, not to that of
        // the rounded text.
        EXPECT_EQ(e.TrackBar->value(), effects::TrackPosition(effects::kRecordRows[3], 7.26f));
        e.Btn_Save->click();
    });
}

// The listener route: Save only once the block differs from both its start and its preset, and
// the air absorption snaps small values to -0.001.
TEST_F(EnvEditorTest, TheListenerRouteEditsSinglePropertiesLive) {
    Build("ac97-m12-ich5");
    Choose(4);
    WithEditor([&](effects::TEditEnv& e) {
        // The listener route offers 26 entries. The editor's index is one less than the page's
        // entry here, so page entry 4 becomes editor index 3.
        EXPECT_EQ(e.ComboBox->count(), 26);
        EXPECT_EQ(e.ComboBox->currentIndex(), 3) << "Bathroom";
        EXPECT_FALSE(e.Btn_Save->isEnabled());
        EXPECT_FALSE(e.PropertiesChanged());
        Select(e, 5); // air absorption HF
        // Each of these positions lies above 29700, so each snaps to -0.001. Position 15000 later
        // gives -50.0.
        for (int position : {29999, 29800, 29701}) {
            e.TrackBar->setValue(position);
            EXPECT_FLOAT_EQ(Item<float>(driver::item::kEaxAirAbsorptionHF), -0.001f) << position;
        }
        e.TrackBar->setValue(15000);
        EXPECT_FLOAT_EQ(Item<float>(driver::item::kEaxAirAbsorptionHF), -50.0f);
        EXPECT_TRUE(e.Btn_Save->isEnabled());
        Select(e, 2);
        e.TrackBar->setValue(0);
        EXPECT_EQ(Item<std::int32_t>(driver::item::kEaxRoom), -10000);
        EXPECT_EQ(Shown(e, 2), "-10000 mB");
        // Loading a preset starts over.
        e.ComboBox->setCurrentIndex(22);
        emit e.ComboBox->activated(22);
        EXPECT_EQ(Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters).environment, 22u);
        EXPECT_FALSE(e.Btn_Save->isEnabled());
        Select(e, 8);
        // Moving between 0 and 1 guarantees the position changes, whatever the slider held before.
        e.TrackBar->setValue(e.TrackBar->value() == 0 ? 1 : 0);
        EXPECT_TRUE(e.Btn_Save->isEnabled());
        e.Btn_Save->click();
    });
    const auto block = Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters);
    Bytes stored;
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio",
                          "Custom Properties", stored));
    EXPECT_EQ(stored, BytesOf(block));
    // The listener route's page grows to 28 entries, with the customized one at 27.
    EXPECT_EQ(Panel()->EnvironmentCombo()->count(), 28);
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 27);
    Start();
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 27)
        << "the driver holds the stored block";
}

TEST_F(EnvEditorTest, LoadingUnderWaterSendsItsRow) {
    Build("ac97-m10-pelor-me");
    Choose(2);
    WithEditor([&](effects::TEditEnv& e) {
        e.ComboBox->setCurrentIndex(22);
        emit e.ComboBox->activated(22);
        // Editor entry 22 sends preset 23 unchanged, which keeps the one-step offset between the
        // editor and the page.
        EXPECT_EQ(BytesOf(Record()), BytesOf(kEnvironmentPresets[23]));
        EXPECT_FALSE(e.Btn_Save->isEnabled()) << "a loaded preset is not a change yet";
        Select(e, 9); // diffusion, already at a slider step: sent again, the same
        e.TrackBar->setValue(30000);
        e.Btn_Save->click();
    });
    // Because nothing ended up different from the preset, Save keeps preset 23 and adds no
    // "<Customized>" entry, so the count stays 24.
    EXPECT_EQ(Panel()->Environment().State().index, 23) << "a preset, not <Customized>";
    EXPECT_EQ(Panel()->EnvironmentCombo()->count(), 24);
}

TEST_F(EnvEditorTest, WithTheEnvironmentOffEverythingIsDisabled) {
    Build("ac97-m10-pelor-me");
    Choose(5);
    // Reverb is turned off through the driver after the entry was chosen, so the editor opens with
    // only Cancel enabled.
    ASSERT_EQ(state_->driver.ops.SetReverbOn(0), 1); // another program turned it off
    WithEditor([&](effects::TEditEnv& e) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{e.ListView, e.TrackBar, e.Btn_Save, e.ComboBox})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.Btn_Cancel->isEnabled());
        e.Btn_Cancel->click();
    });
}

// A record the driver makes no sense of is shown and can be set right.
TEST_F(EnvEditorTest, NonsenseFromTheDriverDoesNotStopTheEditor) {
    Build("ac97-m10-pelor-me");
    Choose(5);
    // NaN, 1e30 and -2000000000 go into the record through the driver. The editor must still open,
    // show "? s" for the NaN decay and place the slider at the nearest end for the other two
    // values.
    driver::ReverbSettings nonsense = Record();
    nonsense.decayTime = std::nanf("");
    nonsense.density = 1e30f;
    nonsense.room = -2000000000;
    ASSERT_EQ(state_->driver.ops.SetReverbSettings(nonsense), 1);
    WithEditor([&](effects::TEditEnv& e) {
        EXPECT_EQ(Shown(e, 3), "? s");
        Select(e, 3);
        EXPECT_EQ(e.TrackBar->value(), 0);
        Select(e, 10);
        EXPECT_EQ(e.TrackBar->value(), 30000) << "held at the end";
        Select(e, 0);
        EXPECT_EQ(e.TrackBar->value(), 0);
        Select(e, 3);
        e.TrackBar->setValue(3000);
        // Position 3000 is a tenth of 30000. On the decay scale from 0.1 to 20 that gives 0.1 +
        // 19.9 × 0.1 = 2.09 s.
        EXPECT_NEAR(Record().decayTime, 0.1 + 19.9 * 0.1, 1e-4);
        e.Btn_Cancel->click();
    });
}

TEST_F(EnvEditorTest, TheSoundBufferRouteEditsTheDeviceAndItsMirror) {
    Build("ac97-m11-win98fe");
    Choose(10);
    WithEditor([&](effects::TEditEnv& e) {
        EXPECT_TRUE(e.ListView->isEnabled());
        Select(e, 7);
        // On this route a move changes the sound device and also its mirror record in
        // LocalMachine. Row 7 at the end reads back as reverb 2000 in the mirror.
        e.TrackBar->setValue(30000);
        Bytes settings;
        ASSERT_TRUE(ReadValue(platform::RootKey::LocalMachine, "Software\\Sensaura\\Environment",
                              "Settings", settings));
        driver::ReverbSettings mirrored;
        std::memcpy(&mirrored, settings.data(), sizeof mirrored);
        EXPECT_EQ(mirrored.reverb, 2000);
        e.Btn_Save->click();
    });
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 24);
    Bytes stored;
    ASSERT_TRUE(ReadValue(platform::RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio",
                          "Custom Global Reverb", stored));
    driver::ReverbSettings custom;
    std::memcpy(&custom, stored.data(), sizeof custom);
    EXPECT_EQ(custom.reverb, 2000);
    // Cancel after changing applies the chosen entry again.
    WithEditor([&](effects::TEditEnv& e) {
        Select(e, 7);
        e.TrackBar->setValue(0);
        e.Btn_Cancel->click();
    });
    Bytes settings;
    ASSERT_TRUE(ReadValue(platform::RootKey::LocalMachine, "Software\\Sensaura\\Environment",
                          "Settings", settings));
    EXPECT_EQ(settings, stored);
}

// The close box is not a Save, even after an earlier Save.
TEST_F(EnvEditorTest, TheCloseBoxCancels) {
    Build("ac97-m10-pelor-me");
    Choose(6);
    // The first editor session saves with no change. The second one must still restore the record
    // it found, even though a Save happened before.
    WithEditor([](effects::TEditEnv& e) { e.Btn_Save->click(); });
    const Bytes before = BytesOf(Record());
    WithEditor([](effects::TEditEnv& e) {
        Select(e, 0);
        e.TrackBar->setValue(100);
        e.close();
    });
    EXPECT_EQ(BytesOf(Record()), before);
}

} // namespace
} // namespace effects_tests

namespace effects_tests {
namespace {

// The sound device refuses a record the mirror held damaged: the editor says so.
TEST_F(EnvEditorTest, TheDeviceRefusingTheEditorsRecordSaysSo) {
    Build("ac97-m11-win98fe");
    Choose(10);
    driver::ReverbSettings damaged = kEnvironmentPresets[10];
    // A room value of 500 lies outside -10000..0. It is written straight into the mirror, and the
    // editor sends it along with its own record.
    damaged.room = 500;
    WriteValue(platform::RootKey::LocalMachine, "Software\\Sensaura\\Environment", "Settings",
               platform::REG_BINARY, &damaged, sizeof damaged);
    platform::ScopedMessageBoxAnswerer answers;
    WithEditor([&](effects::TEditEnv& e) {
        Select(e, 1);
        // Moving any row sends the whole record. The device refuses it, and the refusal comes up
        // as a message with this text.
        e.TrackBar->setValue(1500);
        ASSERT_FALSE(answers.Requests().empty());
        EXPECT_EQ(answers.Requests().back().text,
                  "Could not Set Global Reverb in Set Global Reverb");
        e.Btn_Cancel->click();
    });
}

} // namespace
} // namespace effects_tests
