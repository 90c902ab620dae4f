#pragma once
// TEditEnv, the environment property editor: the twelve properties of the current environment in
// a list, one track bar that changes the chosen property live, and a preset to start from. Save
// and Cancel only set the result; the sound-effect page keeps or undoes the changes.
#include "driver/Records.h"
#include "effects/DirectSoundReverb.h"
#include "effects/EnvEditorTables.h"
#include "effects/EnvironmentEffect.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace pagekit::text {
class LanguageState;
}

namespace effects {

class TEditEnv : public QDialog {
    Q_OBJECT
  public:
    TEditEnv(EnvironmentServices services, EnvironmentRoute route,
             pagekit::text::LanguageState& language, QWidget* parent);
    ~TEditEnv() override;

    // 1 after Save, 0 otherwise.
    int Result() const { return result_; }

    // Published methods.
    void FormActivate();
    void InitEnvEditor();
    void ShowAllPropertiesValue();
    void ListViewData();
    void ListViewEdited(int row);
    void UpdatePropSliderPosition(int position);
    void ComboBoxChange();
    void ListViewClick();
    void TrackBarChange();
    void UpdatePropSliderStatus();
    bool PropertiesChanged() const;
    void Btn_SaveClick();
    void Btn_CancelClick();

    QLabel* Label_Load;
    QComboBox* ComboBox;
    QTableWidget* ListView;
    QSlider* TrackBar;
    QPushButton* Btn_Save;
    QPushButton* Btn_Cancel;

  protected:
    // However it closes, the dialog lets its sound device go.
    void done(int result) override;

  private:
    const std::array<EditorRow, 12>& Rows() const;
    int SelectedRow() const;
    double ValueOf(int row) const;
    // Sends a row's new value on the route; false when the route refused it.
    bool SendValue(int row, double value);
    bool SendRecord();
    void SetControlsEnabled(bool enabled);
    void RefreshText(int row);

    EnvironmentServices services_;
    EnvironmentRoute route_;
    pagekit::text::LanguageState& language_;
    int result_ = 0;
    std::array<QString, 12> names_, values_;
    driver::EaxListenerBlock working_, starting_, preset_;
    ReverbBuffer record_, startingRecord_, spareRecord_;
    int lastPosition_ = 0;
    bool filled_ = false;
    // The sound-buffer route keeps a device open while the dialog is up.
    std::unique_ptr<CDSnd> sound_;
};

} // namespace effects
