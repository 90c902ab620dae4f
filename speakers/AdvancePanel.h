#pragma once
// The advanced device page of the HD-audio driver: dual audio device mode, the preferred playback
// and recording devices, the language and the tray icon.
#include "pagekit/PagePanel.h"

class QComboBox;

namespace controls {
class TepBMPButton;
class TepBMPCheckBox;
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace speakers {

// Where Windows keeps the preferred devices: HKCU "Software\Microsoft\Multimedia\Sound Mapper".
inline constexpr const char* kSoundMapperKey = "Software\\Microsoft\\Multimedia\\Sound Mapper";
// The values are written as this many bytes, zero-filled after the description.
inline constexpr std::size_t kSoundMapperValueBytes = 48;

class AdvancePanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    AdvancePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);

    void SetUp() override;
    // AzAdvancePanel_EnableDual_epBMPCheckBoxClick.
    void DualClicked();
    QComboBox* PlaybackCombo() const { return playback_; }
    QComboBox* RecordCombo() const { return record_; }
    QComboBox* LanguageCombo() const { return language_; }
    controls::TepBMPCheckBox* DualCheckBox() const { return dual_; }

  signals:
    // The information button: the main window shows the hardware-information dialog.
    void InfoClicked();

  protected:
    void ReadState() override;

  private:
    void RefreshCaptions();
    void FillDevices();
    void PreferredChanged(bool playback);
    void HideTraySwitch();

    controls::TepBMPButton* info_;
    controls::TepLabel* deviceTitle_;
    controls::TepBMPCheckBox* dual_;
    controls::TepLabel* dualLabel_;
    controls::TepLabel* dualInfo_;
    controls::TepLabel* playbackLabel_;
    controls::TepLabel* recordLabel_;
    controls::TepLabel* note_;
    QComboBox* playback_;
    QComboBox* record_;
    controls::TepLabel* languageLabel_;
    QComboBox* language_;
    controls::TepLabel* trayLabel_;
    controls::TepBMPSwitch* tray_;
};

// The description a preferred-device value holds: up to its first zero byte, within its size.
std::string SoundMapperText(const void* bytes, std::size_t size);

} // namespace speakers
