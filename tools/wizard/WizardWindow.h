#pragma once
// The audio wizard's window: three steps on the program's skin. The user picks how the speakers
// are connected, hears each speaker in turn, and ends with the mode written to the machine.
#include "platform/WindowMessages.h"
#include "speakers/SpkTest.h"
#include "tools/wizard/WizardSteps.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;

namespace controls {
class TepBMPRadioButton;
class TepLabel;
class TRzBmpButton;
} // namespace controls

namespace wizard {

// Other programs find the wizard by this class (and may close it with WM_CLOSE).
inline constexpr const char* kWizardWindowClass = "TAudioWizardForm";

class WizardWindow : public QWidget {
    Q_OBJECT
  public:
    enum Step { ChooseMode, TestSpeakers, Done };

    explicit WizardWindow(SpeakerSetup& setup, QWidget* parent = nullptr);
    ~WizardWindow() override;

    Step CurrentStep() const;
    // The mode the speaker step offers; -1 when none is chosen.
    int ChosenMode() const { return chosen_; }
    const std::vector<ModeChoice>& Modes() const { return modes_; }
    platform::HWND Handle() const { return window_->Handle(); }

  signals:
    // A speaker's test sound started (mask) or the sequence ran out.
    void SpeakerPlaying(unsigned mask);
    void TestsFinished();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* BuildModeStep();
    QWidget* BuildTestStep();
    QWidget* BuildDoneStep();
    void ChooseModeAt(int index);
    void GoTo(Step step);
    void Next();
    void Back();
    void FillSpeakerButtons();
    void PlaySpeaker(std::size_t index, bool sequence);
    void TestEnded();
    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);

    SpeakerSetup& setup_;
    std::vector<ModeChoice> modes_;
    int chosen_ = -1;
    std::vector<Speaker> speakers_;
    speakers::SpeakerTestContext testContext_;
    speakers::CSpkTest player_{testContext_};
    bool playerOpen_ = false;
    // The speaker now playing, and whether the others follow it.
    std::optional<std::size_t> playing_;
    bool sequence_ = false;

    QStackedWidget* steps_;
    std::vector<controls::TepBMPRadioButton*> modeRadios_;
    QWidget* speakerBox_;
    std::vector<controls::TRzBmpButton*> speakerButtons_;
    controls::TepLabel* status_;
    controls::TepLabel* summary_;
    controls::TRzBmpButton* back_;
    controls::TRzBmpButton* next_;
    controls::TRzBmpButton* cancel_;
    std::unique_ptr<platform::MessageWindow> window_;
};

} // namespace wizard
