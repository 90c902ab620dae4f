#pragma once
// A static text that behaves like a link. In active mode, while the mouse is over it (and a window
// of the program is active) its text takes the active colour and the hand cursor shows; leaving
// restores the colour it had when it was made. A click never keeps the keyboard focus: whoever
// had it before the button went down gets it back when the button comes up, and the click still
// fires.
#include "controls/ClickableCaption.h"

#include <QPointer>

namespace controls {

class TColorText : public ClickableCaption {
    Q_OBJECT
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(bool ActiveMode READ ActiveMode WRITE SetActiveMode)
  public:
    explicit TColorText(const QString& name, QWidget* parent = nullptr,
                        const QString& caption = {});

    QColor ActiveColor() const { return activeColor_; }
    // Stores the colour; the text shows it the next time the mouse comes over.
    void SetActiveColor(const QColor& colour) { activeColor_ = colour; }

    bool ActiveMode() const { return activeMode_; }
    void SetActiveMode(bool active);

    bool Hovering() const { return hovering_; }

  signals:
    void MouseMove(QPoint position);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void EnterHover();
    void LeaveHover();

    QColor activeColor_{0, 0, 255};
    bool activeMode_ = false;
    QColor normalColor_;
    bool hovering_ = false;
    // Focus bookkeeping: who had the focus before a click gave it to us.
    QPointer<QWidget> focusBefore_;
    bool focusByClick_ = false;
    QPointer<QWidget> focusOwner_;
};

} // namespace controls
