#pragma once
// Common ground of the skinned pressable controls: mouse press and release inside, space and
// enter from the keyboard, the pressed and hovered looks, the focus mark.
#include <QWidget>

namespace controls {

class SkinButton : public QWidget {
    Q_OBJECT
  public:
    SkinButton(const QString& name, QWidget* parent);

    bool IsPressed() const { return pressed_ && (pointerInside_ || keyDown_); }
    bool IsHovered() const { return hovered_; }

    // A click from elsewhere (a screen reader's press): as the user's, unless disabled.
    void Press();

  signals:
    // The user clicked the control (mouse, space or enter), after its state changed.
    void Click();

  protected:
    // The user's click: change the state, emit the control's signals, then Click().
    virtual void Activate() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool pressed_ = false;
    bool pointerInside_ = false;
    bool keyDown_ = false;
    bool hovered_ = false;
};

} // namespace controls
