#pragma once
// The universal audio jack page: what each of the two connectors is set to (line in, microphone,
// headphone / speaker) and whether something is plugged into it, chosen by hand or detected by
// the driver, with a volume slider and a mute button for each connector's function through the
// mixer, and the plug-in preferences of TAdvance_Form.
#include "mixer/MixerRecords.h"
#include "pagekit/PagePanel.h"
#include "speakers/UajFunctions.h"

#include <array>
#include <cstdint>

class QGroupBox;

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepBMPRadioButton;
class TepBMPSlider;
class TepLabel;
} // namespace controls

namespace speakers {

class TAdvance_Form;
class TickSteps;

class UajPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    UajPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
    ~UajPanel() override;

    // Construction step 10.6 and every language change.
    void SetUp() override;
    // The tray program's plug notices (re-detection, the conditional and the full refresh) and
    // the mixer's change notices.
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;

    // --- Published handlers -----------------------------------------------------------------
    // The six function buttons, Automatic, Manual and the two mute buttons.
    void UAJPanel_epBMPRadioButtonClick(QObject* sender);
    void UAJPanel_epBMPSliderChange(QObject* sender);
    // Both open TAdvance_Form.
    void UAJPanel_epBMPCheckBoxClick();
    void UAJPanel_LabelClick();

    // --- What the window's notices run ------------------------------------------------------
    void StatusRefresh();
    void VolumeRefresh();
    void MuteRefresh();
    // A device was plugged in: detect it when the automatic mode (or the user's wish for the
    // next plug-in) says so.
    void PlugInCheck();

    // Detecting, or waiting for the driver (the page's waits run while the window answers).
    bool Busy() const;
    bool Ready() const { return ready_; }
    std::int16_t Function(int connector) const { return function_[Index(connector)]; }
    TAdvance_Form* AdvanceForm() const { return advance_; }

  protected:
    // The window came to the front: what the driver and the mixer have now.
    void ReadState() override;
    // Leaving the page ends its waits and polls.
    void hideEvent(QHideEvent* event) override;

  private:
    struct Connector {
        QGroupBox* group = nullptr;
        controls::TepBMPRadioButton* headphone = nullptr;
        controls::TepBMPRadioButton* aux = nullptr;
        controls::TepBMPRadioButton* micIn = nullptr;
        std::array<controls::TepLabel*, 3> captions{};
        controls::ImageControl* image = nullptr;
        controls::TepBMPRadioButton* mute = nullptr;
        controls::TepBMPSlider* slider = nullptr;
        controls::TepLabel* status = nullptr;
    };
    static std::size_t Index(int connector) { return connector == 2 ? 1 : 0; }
    void BuildConnector(int n, QPoint at);
    void RefreshCaptions();
    void CheckFunctionButtons();
    void EnableFunctionButtons(bool enabled, bool uncheck);
    void StatusRefresh(int connector);
    void VolumeRefresh(int connector);
    void MuteRefresh(int connector);
    void RefreshAll();
    void FunctionClicked(int connector, UajButton button);
    void MuteClicked(int connector);
    void SliderChanged(int connector);
    void AutomaticClicked();
    void ManualClicked();
    // The driver looks at each connector that holds something (steps appended to the waits).
    void DetectionRun();
    void ShowInfo(const QString& text);
    void OpenAdvanceForm();
    void MixerChanged(std::uint32_t controlId);
    // The mixer controls of a connector's function (absent ones when it has none).
    const mixer::MixerControlRecord& VolumeControl(int connector) const;
    const mixer::MixerControlRecord& MuteControl(int connector) const;
    bool OneChannel(int connector) const;
    bool ConnectorPlugged(int connector);
    void WriteOutput(int connector, bool plugged);

    std::array<Connector, 2> connectors_;
    controls::ImageControl* optionImage_;
    controls::TepLabel* optionLabel_;
    controls::TepBMPRadioButton* automatic_;
    controls::TepLabel* automaticCaption_;
    controls::TepBMPRadioButton* manual_;
    controls::TepLabel* manualCaption_;
    controls::TepBMPCheckBox* advanced_;
    controls::TepLabel* advancedCaption_;
    controls::TepLabel* informationLabel_;
    controls::ImageControl* informationImage_;
    controls::TepLabel* infoText_;
    TAdvance_Form* advance_;
    TickSteps* steps_;

    std::array<std::int16_t, 2> function_{kUajHeadphone, kUajHeadphone};
    std::int32_t automaticMode_ = 0;
    bool autoModeReadable_ = false;
    bool ready_ = false;
};

} // namespace speakers
