#pragma once
// The front speaker page of the HD-audio codec: the front-panel jacks as a second playback
// device (headphone or two speakers) with its own mode, speaker test and automatic test.
#include "pagekit/PagePanel.h"

#include <array>
#include <optional>

class QComboBox;

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepEfButton;
class TepLabel;
} // namespace controls

namespace speakers {

struct SpeakerTestPlayers;

class FrontSpeakerPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    FrontSpeakerPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests, const QString& name,
                      QWidget* parent);

    // Construction, when the jacks include a present front jack.
    void SetUp() override;
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;

    // AzFrontSpkPanel_SpkChannel_ComboBoxChange: 0 headphone, 1 two speakers.
    void ModeChange(int index);
    // A click on the left (false) or right (true) picture.
    void SideClicked(bool right);
    void StartAutoTest();
    bool TestRunning() const { return running_; }
    QComboBox* ModeCombo() const { return combo_; }
    controls::ImageControl* Image(bool speaker, bool right, bool on) const;

  protected:
    void ReadState() override;

  private:
    // The process-wide front-output flag: the speaker node answers on the front interface and
    // the players play on the front device.
    void SetFrontOutput(bool on);
    void RefreshCaptions();
    void ShowMode(int index);
    std::optional<int> ReadMode();
    void Play(bool right);
    void StepEnded(platform::LPARAM mask);
    void NextStep();
    void FrontJackToggled(bool headphoneJack);
    void ShowFrontJacks();

    SpeakerTestPlayers& tests_;
    QComboBox* combo_;
    controls::TepBMPCheckBox* autoTest_;
    controls::TepLabel* autoTestLabel_;
    controls::TepLabel* headphoneLabel_;
    controls::TepLabel* micInLabel_;
    controls::TepLabel* lineInLabel_;
    controls::TepEfButton* headphoneButton_;
    controls::TepEfButton* micInButton_;
    // [speaker][right][on]
    std::array<std::array<std::array<controls::ImageControl*, 2>, 2>, 2> images_{};
    int mode_ = 0;
    bool playerOpen_ = false;
    bool running_ = false;
    int countdown_ = 0;
    bool clickTest_ = false;
    bool playingRight_ = false;
    std::optional<std::int32_t> savedEffect_;
};

} // namespace speakers
