#pragma once
// The sound-effect page's 10-band equalizer: the sliders, the on/off switch, reset, the four
// named presets and the eight "Others" (a pop-up menu, or a combo box in one edition), and the
// user presets. The driver holds the state; the group keeps a copy of its 120-byte block for the
// run and writes it back whole, or one band at a time.
#include "driver/Records.h"
#include "effects/PresetDialogs.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QMenu;
class QWidget;

namespace controls {
class TepBMPRadioButton;
class TepBMPSlider;
class TepBMPSwitch;
class TepLabel;
} // namespace controls
namespace driver {
class Operations;
}
namespace pagekit::text {
class LanguageState;
}

namespace effects {

class EqualizerGroup : public QObject {
    Q_OBJECT
  public:
    static constexpr int kBands = 10;

    // The controls are made on `page`, in the area to the right of the environment.
    EqualizerGroup(QWidget* page, driver::Operations& driver,
                   pagekit::text::LanguageState& language, std::function<std::string()> caption);

    // The panel initialisation's equalizer part: captions, the preset lists, the block.
    void SetUp(bool firstTime);
    // Later in the same initialisation: the on/off switch from the block's mask.
    void ShowPowerState();
    // Re-reads the block into the controls without writing anything.
    void Refresh();
    // The KX edition on HD audio: the combo box instead of "Others", its own reset and save
    // pictures.
    void UseKxHdLook();

    const driver::EqualizerBlock& Block() const { return block_; }
    controls::TepBMPSlider* Slider(int band) const { return sliders_[band]; }
    QMenu* OthersMenu() const { return menu_; }

    // Handlers.
    void SoundEffectPanel_epBMPSliderChange(QObject* sender);
    void SoundEffectPanel_epLabelClick(QObject* sender);
    void SoundEffectPanel_epBMPSwitchOnOff(QObject* sender);
    void SoundEffectPanel_EQReset_BitBtnClick() { Reset(); }
    void SoundEffectPanel_Equalizer_ComboBoxChange();

  private:
    void Build(QWidget* page);
    void RefreshCaptions();
    void ShowPreset(int preset);
    void Reset();
    // The block's gains on the sliders, nothing written.
    void ShowGains();
    void ClearPresetMarks();
    void SetPowerHint(bool on);
    void OpenDialog(PresetDialog* dialog);
    void ApplyUserPreset(const PresetRecord& record);

    QWidget* page_;
    driver::Operations& driver_;
    pagekit::text::LanguageState& language_;
    std::function<std::string()> caption_;
    driver::EqualizerBlock block_;
    bool suppressBandStore_ = false;

    controls::TepLabel* title_;
    std::array<controls::TepBMPSlider*, kBands> sliders_{};
    std::array<controls::TepLabel*, kBands> bandLabels_{};
    controls::TepBMPSwitch *power_, *reset_, *load_, *save_, *delete_, *resetButton_;
    std::array<controls::TepBMPRadioButton*, 5> presetButtons_{};
    std::array<controls::TepLabel*, 5> presetLabels_{};
    QComboBox* combo_;
    QMenu* menu_;
};

} // namespace effects
