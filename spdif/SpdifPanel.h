#pragma once
// The S/PDIF page: digital output modes and rates, the input's lock, rate and validity, the
// real-time monitor of the input, and the status service that another program's window
// registers with.
#include "pagekit/PagePanel.h"
#include "spdif/MonitorProgram.h"
#include "spdif/SpdifGroups.h"
#include "spdif/SpdifModes.h"
#include "spdif/SpdifStatusService.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace spdif {

class TSPDIF_PassThroughWarning_Form;

class SpdifPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SpdifPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
    ~SpdifPanel() override;

    // Construction step 10.4: the groups the board flags choose, read from the driver and mixer.
    void SetUp() override;
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;
    // The registered status window learns that the program closes.
    void SaveAtExit() override;

    // --- Published handlers ----------------------------------------------------------------
    void SPDIFPanel_epBMPRadioButtonClick(QObject* sender);
    void SPDIFPanel_epBMPSwitchOnOff(QObject* sender);
    void SPDIFPanel_epLabelClick();
    void SPDIFPanel_AutoSampleRate_CheckBoxClick(QObject* sender);
    void SPDIFPanel_UpdateKHZStatus(bool outputOff);
    void SPDIFPanel_KX_Enable_CheckBoxClick();
    void SPDIFPanel_KX_OutputDigitalOnly_epBMPRadioButtonClick();
    void SPDIFPanel_KX_OutputDigitalAnalog_epBMPRadioButtonClick();

    // --- What the speaker pages ask of this page ---------------------------------------------
    // Clicks a mode as the user would (Tamso 8-channel interplay).
    void ClickMode(OutputMode mode);
    bool IsModeSelected(OutputMode mode) const;
    void EnableMode(OutputMode mode, bool enabled);
    // The speaker page's 8-channel mode is chosen (Tamso notebooks keep "no output" across it).
    void SetEightChannelSpeakerMode(bool eightChannels) { eightChannelMode_ = eightChannels; }
    // "Dolby Digital 5.1" on the front-hole notebooks holds the rate at 48 kHz until left.
    void HoldDolbyRate(bool dolby);

    // --- What the KX speaker page's set-up asks of this page -------------------------------
    // The AC'97 rate buttons the KX edition does not offer.
    void HideAc97RateButtons();
    // The KX digital-output group: the output mode's buttons as the driver has the mode, and
    // the enable box by the output's mute; the box's own handling runs when that changes it.
    void SetUpKxOutputGroup(bool outputMuted);
    // The output's mute cannot be read: the group has nothing to control.
    void HideKxOutputGroup();
    // The mixer's digital output was switched elsewhere: the enable box follows it.
    void ShowKxOutputEnabled(bool enabled);

    // Construction step 9.6: how mixer discovery installs and ends the monitor program.
    mixer::MonitorProgramHooks MonitorHooks() { return monitor_.Hooks(); }
    MonitorProgram& Monitor() { return monitor_; }

    const SpdifGroups& Groups() const { return groups_; }
    OutputMode Mode() const { return mode_; }
    std::uint32_t RateHz() const { return rate_; }
    TSPDIF_PassThroughWarning_Form* WarningForm() const { return warning_; }

  signals:
    // The KX digital-output group changed the output: the KX speaker page refreshes.
    void KxDigitalOutputChanged();

  protected:
    // The window came to the front: modes and rates as the driver has them, and the input.
    void ReadState() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void PlaceGroups();
    void ReduceToRateButtons();
    void RefreshCaptions();
    void ShowInputStatus();
    void ShowInputStatus(const InputControls& in, const InputStatus& status);
    void ReadMonitorSwitches();
    void ShowMonitorState(bool on);
    void ReadOutputState(); // building steps 5 to 8
    void ReadHdRates();     // building step 10
    void ReadAutoRate();    // building step 11
    void SetUpMuteAnalog(); // building step 13
    void SelectModeButton(OutputMode mode);
    void CheckRate(std::uint32_t hz);
    void CheckAc97Rate(std::int32_t flag);
    bool RereadAc97Rate();
    void ModeClicked(OutputMode mode);
    void RateClicked(std::uint32_t hz);
    void AfterModeOrRate();
    void SwitchPassThrough(bool on);
    void ShowWarning();
    void SelectMicRecordingSource();
    void MixerChanged(std::uint32_t controlId);
    void RecordingSourceChanged(std::uint32_t controlId);
    bool MonitorProgramInUse() const;

    // The output groups shown (the InOut group's half, or the output group).
    std::vector<OutputControls*> OutputGroups();
    std::vector<InputControls*> InputGroups();
    std::vector<Toggle*> MonitorSwitches();
    void ForRates(const std::function<void(const Choice&, const RateRow&)>& f) const;

    bool Hd() const;
    bool KxHdEdition() const;

    SpdifGroups groups_;
    TSPDIF_PassThroughWarning_Form* warning_ = nullptr;
    QTimer inputPoll_;

    OutputMode mode_ = OutputMode::DigitalOnly;
    std::uint32_t rate_ = 48000;
    std::uint16_t modeRegister_ = 1;
    bool passThroughSupported_ = false;
    bool passThroughOn_ = false;
    bool modeRegisterReadable_ = false;
    bool rateRegisterReadable_ = false;
    std::int32_t ac97RateFlag_ = 0;
    bool muteAnalogAvailable_ = false;
    bool built_ = false;
    bool eightChannelMode_ = false;
    bool dolbyHold_ = false;
    std::uint32_t rateBeforeDolby_ = 0;

    StatusService status_;
    MonitorProgram monitor_;
};

} // namespace spdif
