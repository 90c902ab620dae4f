// Pictures of the effect pages' dialogs (screenshots/<profile>/<dialog>.png under the build
// folder), for people to look at, as the window test does for the pages.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPButton.h"
#include "controls/TepBMPSwitch.h"
#include "effects/EnvEditor.h"
#include "effects/PresetDialogs.h"
#include "effects/SoundEffectPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

namespace effects_tests {
namespace {

using DialogPicturesTest = EffectsFixture;

void Save(QWidget* w, const char* profile, const char* name) {
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / profile;
    std::filesystem::create_directories(dir);
    QApplication::processEvents();
    EXPECT_TRUE(
        w->grab().save(QString::fromStdString((dir / (std::string(name) + ".png")).string())));
}

// Each profile gets its own form and its own picture of the editor; the steps after the loop use
// the form of the last profile built.
TEST_F(DialogPicturesTest, EditorAndPresetDialogs) {
    for (const char* profile : {"ac97-m12-ich5", "ac97-m10-pelor-me"}) {
        Build(profile);
        form_->show();
        auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
        panel->EnvironmentCombo()->setCurrentIndex(16);
        emit panel->EnvironmentCombo()->activated(16);
        // The timer is queued before the Click at the end of the loop body, because that emission
        // returns only once the editor is closed. The lambda therefore runs while the editor is
        // up, finds it, takes its picture and cancels it, which lets the Click return.
        QTimer::singleShot(0, [&] {
            auto* editor = form_->findChild<effects::TEditEnv*>("TEditEnv");
            ASSERT_NE(editor, nullptr);
            editor->ListView->setCurrentCell(3, 0);
            // setCurrentCell does not emit cellClicked, so it is emitted by hand; the picture then
            // shows a row selected together with its track bar.
            emit editor->ListView->cellClicked(3, 0);
            Save(editor, profile, "TEditEnv");
            editor->Btn_Cancel->click();
        });
        emit Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton")->Click();
    }
    // These steps run on the form of "ac97-m10-pelor-me", the loop's last profile, which is why
    // their pictures are filed under that name.
    emit Find<controls::TepBMPSwitch>("SoundEffectPanel_EQSave_epBMPSwitch")->On();
    auto* save = Find<effects::TSaveEQ>("TSaveEQ");
    save->Btn_Save->click();
    emit Find<controls::TepBMPSwitch>("SoundEffectPanel_EQSave_epBMPSwitch")->On();
    Save(save, "ac97-m10-pelor-me", "TSaveEQ");
    save->close();
    emit Find<controls::TepBMPSwitch>("SoundEffectPanel_EQLoad_epBMPSwitch")->On();
    Save(Find<effects::TLoadEQ>("TLoadEQ"), "ac97-m10-pelor-me", "TLoadEQ");
    emit Find<controls::TepBMPSwitch>("SoundEffectPanel_EQDelete_epBMPSwitch")->On();
    Save(Find<effects::TDeleteEQ>("TDeleteEQ"), "ac97-m10-pelor-me", "TDeleteEQ");
}

} // namespace
} // namespace effects_tests
