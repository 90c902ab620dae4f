#pragma once
// The General page: driver, DirectX, controller and codec information, the language choice and
// the tray icon switch.
#include "pagekit/PagePanel.h"

class QComboBox;

namespace controls {
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace sysinfo {

class GeneralPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    GeneralPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    // Construction: the language list (and first-run language files) and the information values.
    void SetUp();
    // The captions, at construction and after a language change.
    void RefreshTexts();
    // The tray switch as the tray program and the stored choice say.
    void ShowTrayState(bool shown);
    // Hides both tray switches' controls of this page (no tray program).
    void HideTraySwitch();

    QComboBox* LanguageCombo() const { return language_; }
    controls::TepBMPSwitch* TraySwitch() const { return tray_; }

  private:
    controls::TepLabel* Caption(const QString& name, int top);
    controls::TepLabel* Value(const QString& name, int top);

    controls::TepLabel *driverCaption_, *directXCaption_, *controllerCaption_, *codecCaption_;
    controls::TepLabel *driverValue_, *directXValue_, *controllerValue_, *codecValue_;
    controls::TepLabel *languageCaption_, *trayCaption_;
    QComboBox* language_;
    controls::TepBMPSwitch* tray_;
};

} // namespace sysinfo
