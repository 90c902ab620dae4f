#pragma once
// A two-state picture switch. What state 0 and 1 mean is the page's: each page says which state
// is "on". By default state 0 shows the lit switch picture and state 1 the dark one; a page whose
// switch means the reverse swaps the pictures with SetGlyphs, and the lit picture's state is then
// the one a screen reader calls on.
#include "controls/SkinButton.h"

#include <QPixmap>

namespace controls {

class TepBMPSwitch : public SkinButton {
    Q_OBJECT
    Q_PROPERTY(int State READ State WRITE SetState)
  public:
    explicit TepBMPSwitch(const QString& name, QWidget* parent = nullptr);

    int State() const { return state_; }
    // Sets the state without raising any event (a page re-reading the driver).
    void SetState(int state);

    // The pictures of state 0 and state 1 (bitmap resource names); the switch takes their size.
    void SetGlyphs(const QString& stateZero, const QString& stateOne);

    // The state a screen reader reads as "on" (checked); the lit picture's unless a page says.
    int OnState() const { return onState_; }
    void SetOnState(int state) { onState_ = state != 0 ? 1 : 0; }
    bool IsOn() const { return state_ == onState_; }

    // A momentary switch springs back: it shows its state-1 picture only while held, keeps state
    // 0 and raises On() for each click.
    void SetMomentary(bool momentary) { momentary_ = momentary; }
    bool Momentary() const { return momentary_; }

    QSize sizeHint() const override;

  signals:
    // The user switched it; the new state.
    void OnOff(int state);
    // The user switched it to state 1 (or clicked a momentary switch).
    void On();
    // The user switched it to state 0.
    void Off();

  protected:
    void Activate() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int state_ = 0;
    int onState_ = 0;
    bool momentary_ = false;
    QPixmap glyphs_[2];
};

} // namespace controls
