#pragma once
// The 3D sound page: a looping sound (music or a buzzing bee) moves around the listener's head on
// one of five paths, drawn as a small picture over a scene, while the sound system places it at
// the matching 3D position; an environment group puts it in one of four rooms. The demo falls
// silent whenever the page is left.
#include "pagekit/PagePanel.h"
#include "sound/HrtfDemo.h"
#include "sound/HrtfMotion.h"

class QTimer;

namespace controls {
class ImageControl;
class TepBMPRadioButton;
class TRadioGroup;
} // namespace controls

namespace sound {

class HrtfPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    HrtfPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
    ~HrtfPanel() override;

    // Construction (with the driver's global reverb): pictures, captions, the demo's waves.
    void SetUp() override;
    // The window closes: the demo's sound device goes.
    void SaveAtExit() override;

    // The user's actions.
    void HRTFPanel_RadioGroupClick(controls::TRadioGroup* sender);
    void HRTFPanel_Play_epBMPRadioButtonClick();
    void HRTFPanel_Stop_epBMPRadioButtonClick();
    void HRTFPanel_TimerTimer();
    void HRTFPanel_ManualMove_ImageMouseDown(Qt::MouseButton button);
    void HRTFPanel_ManualMove_ImageMouseMove(QPoint position);
    void HRTFPanel_ManualMove_ImageMouseUp();

    const HrtfDemo& Demo() const { return demo_; }
    const hrtf::Motion& Motion() const { return motion_; }
    const hrtf::Scene& Scene() const { return scene_; }
    hrtf::Path CurrentPath() const;

  protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildControls();
    void RefreshTexts();
    QString Bitmap(const char* fullColour, const char* eightBit) const;
    void ShowSourcePictures();
    void ShowScene();
    void PlaceHeadFront();
    bool StartDemo();
    void StopDemo();
    void Leave();
    void ManualUpdate();

    const hrtf::Scene scene_;
    controls::ImageControl *sceneImage_, *head_, *moving_, *manual_;
    controls::TRadioGroup *sourceGroup_, *pathGroup_, *environmentGroup_;
    controls::TepBMPRadioButton *play_, *stop_;
    QTimer* timer_;

    HrtfDemo demo_;
    hrtf::Motion motion_;
    bool dragging_ = false;
    bool setUpDone_ = false;
};

} // namespace sound
