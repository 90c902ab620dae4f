#pragma once
// The speaker configuration page: the speaker mode (applied to DirectSound, the driver and the
// mixer), the speakers of the mode with their test tones, the shared and retaskable jacks, and
// the swap, sync, sensing and rear shut-off switches. One page for the AC'97 codecs (with the
// Nerid and Pelor back panels) and the HD-audio codecs, whose jacks ConnectorGroups draws.
#include "pagekit/PagePanel.h"
#include "speakers/ConnectorGroups.h"
#include "speakers/DigitalOutputLink.h"
#include "speakers/ModeChangeRoute.h"
#include "speakers/SharedJackGroup.h"
#include "speakers/SpeakerModeWriter.h"
#include "speakers/SpeakerPicture.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
namespace spdif {
class SpdifPanel;
}

namespace controls {
class TepBMPCheckBox;
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace speakers {

struct SpeakerTestPlayers;
class NeridGroup;
class PelorGroup;
class UioConnectorGroup;
class KxSpeakerPage;
class UniversalJackPage;

class SpeakerConfigPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    SpeakerConfigPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                       const QString& name, QWidget* parent);
    ~SpeakerConfigPanel() override;

    // Construction step 11: the page's set-up (the HD connector set-up alone on codec 17).
    void SetUp() override;
    // Construction step 13.2.4: the HD jacks and their layout. True when a front panel is fitted.
    bool SetUpJackInventory();
    // Construction steps 13.3 to 13.6: the AC'97 editions' jack group (Nerid, Pelor five-jack or
    // the standard group).
    void SetUpBoardGroup();
    // Construction step 13.3: the KX AC'97 edition's own speaker group, which also readies the
    // S/PDIF page's KX group (null: the page is not offered).
    void SetUpKx(spdif::SpdifPanel* spdif);
    // The "-C2" start: the two-channel setting, as if the user chose it.
    void ApplyTwoChannel();
    void SaveAtExit() override;
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;

    // SpeakerConfigPanel_ComboBoxChange: the user chose the list's item `index`.
    void ModeChange(int index);
    // Another page brings the setter of a route this page does not own (the universal-jack codec's
    // page, the KX AC'97 edition); it gets the chosen index.
    void SetModeChangeHandler(ModeChangeRoute route, std::function<void(int index)> handler);
    ModeChangeRoute Route() const;
    // The S/PDIF page, which some boards' speaker modes switch (construction links it first).
    void LinkDigitalOutput(DigitalOutputLink link) { digital_ = std::move(link); }

    // A speaker test is running (the menu does not switch pages meanwhile).
    bool TestRunning() const { return testRunning_; }
    // The automatic test has speakers left to play.
    bool AutoTestRunning() const { return autoStepsLeft_ > 0; }
    // The test of a speaker, as a click on its picture starts it.
    void SpeakerClicked(SpeakerPosition position);
    void StartAutoTest();

    QComboBox* ModeCombo() const { return combo_; }
    SpeakerPicture* Speakers() const { return picture_; }
    ConnectorGroups* Connectors() const { return connectors_; }
    SharedJackGroup* SharedJacks() const { return sharedJacks_; }
    controls::TepBMPCheckBox* TrayCheckBox() const { return tray_; }
    // The universal-jack codec's page; null on other codecs.
    UniversalJackPage* UniversalJack() const { return universal_; }
    // The KX AC'97 edition's page; null in other editions.
    KxSpeakerPage* Kx() const { return kx_; }
    // The universal-jack codec's connector buttons and boxes; null on other codecs.
    UioConnectorGroup* UioConnectors() const { return uioConnectors_; }
    const JackInventory& Jacks() const { return connectors_->Jacks(); }
    std::uint32_t CurrentMode() const { return currentMode_; }

  protected:
    void ReadState() override;
    // The page shown by the menu: on the front device, the information dialog first.
    bool event(QEvent* event) override;

  private:
    // Set-up.
    void SetUpSpeakerPage();
    void RefreshCaptions();
    void HideTrayCheckBox();
    void ReadSwapFlag();
    void RefreshSwapVisibility();
    void RefreshSharedJackButtons();
    void SetUpJackSensing();
    void SetUpShutOff();
    bool HdAudio() const;
    // The mode list, and selecting the item of a mode or tag without acting on it.
    void FillModeList();
    void SelectTag(std::uint32_t tag);
    std::uint32_t SelectedTag() const;
    int IndexOfTag(std::uint32_t tag) const;
    std::optional<std::uint32_t> ReadMode();

    // The universal-jack codec's own page (SpeakerConfigUniversal.cpp).
    void SetUpUniversalJackPage();

    // The Nerid and Pelor back panels (SpeakerConfigVariants.cpp).
    void SetUpNerid();
    void SetUpPelor();
    void NeridOptionClicked(int option);
    void NeridBracketClicked(bool on);
    void EnableNeridOptions(bool enabled);

    // Mode changes (SpeakerConfigModes.cpp).
    void GenericModeChange(int index);
    void NeridModeChange(int index);
    void PelorModeChange(int index);
    void HdModeChange(std::uint32_t tag, bool model17);
    void ShowModePicture(std::uint32_t mode);
    void ReapplyStoredMode();
    void SharedJackClicked(SharedJack jack);
    void ConnectorCaptionClicked(boards::ConnectorSlot slot);
    void SyncClicked();
    void JackSensingClicked();
    void SwapClicked();
    void ShutOffClicked();
    void MixerChanged(std::uint32_t controlId);
    void IntelChangeDevice(platform::WPARAM which, platform::LPARAM output);

    // The S/PDIF page around a mode change (SpeakerConfigDigital.cpp).
    void DigitalOutputAtSetUp();
    void DigitalOutputAfterModeChange(std::uint32_t modeBefore, std::uint32_t tag);

    // Speaker tests (SpeakerConfigTests.cpp).
    void StartTest(SpeakerPosition position, std::uint32_t mode);
    void StopAutoTest();
    void TestStepEnded(platform::LPARAM mask);
    void NextAutoStep();
    std::uint32_t ModeForTest();
    void PostToOwner(platform::UINT message);
    SpeakerPosition PositionOfMask(std::uint32_t mask, std::uint32_t mode) const;

    SpeakerTestPlayers& tests_;
    SpeakerModeWriter writer_;
    SpeakerPicture* picture_;
    QComboBox* combo_;
    controls::TepBMPCheckBox* autoTest_;
    controls::TepLabel* autoTestLabel_;
    controls::TepBMPCheckBox* swap_;
    controls::TepLabel* swapLabel_;
    controls::TepBMPCheckBox* sync_;
    controls::TepLabel* syncLabel_;
    controls::TepBMPCheckBox* jackSensing_;
    controls::TepLabel* jackSensingLabel_;
    controls::TepBMPSwitch* shutOff_;
    controls::TepLabel* shutOffLabel_;
    controls::TepBMPCheckBox* tray_;
    controls::TepLabel* trayCaption_;
    SharedJackGroup* sharedJacks_;
    ConnectorGroups* connectors_;
    NeridGroup* nerid_ = nullptr;
    PelorGroup* pelor_ = nullptr;
    std::array<std::function<void(int)>, 7> handlers_{};
    DigitalOutputLink digital_;

    // Page state.
    std::uint32_t currentMode_ = 0;
    bool pageSetUp_ = false;
    bool directSoundWorks_ = false;
    bool testRunning_ = false;
    int autoStepsLeft_ = 0;
    std::uint32_t autoMode_ = 0;
    bool comboLockedByClick_ = false;
    std::optional<std::int32_t> savedEffect_; // property set B item 0 while a test plays
    std::optional<int> savedEnvironment_;     // the sound-effect page's environment
    bool eightChannelActive_ = false;
    std::int32_t swapFlag_ = 0;
    std::int32_t speakerSync_ = 1;
    int lastComboIndex_ = -1;
    pagekit::ControlCenter& state_;
    UioConnectorGroup* uioConnectors_ = nullptr;
    KxSpeakerPage* kx_ = nullptr;
    UniversalJackPage* universal_ = nullptr;
};

} // namespace speakers
