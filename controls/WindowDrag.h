#pragma once
// A frameless window moves when its surface is dragged: a band, a background, a plain caption,
// anything that is not a control. A clickable caption (a menu entry's) is clicked when the
// pointer stays put and drags the window once the pointer moves on with the button held. The
// window system moves the window where it can (the only way on Wayland, and it lets a window
// manager snap it); without a window manager the window follows the pointer by itself.
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QMouseEvent;
class QWidget;

namespace controls {

enum class PressTarget {
    Surface, // drags at once
    Caption, // a clickable caption: clicks, or drags once the pointer moves on
    Control, // keeps its presses
};

// What a press at `position` (in the window's coordinates) lands on. Every control of the program
// takes the keyboard focus, so what takes none is surface; a caption that does is clickable.
PressTarget PressTargetAt(const QWidget& window, QPoint position);

// Watches the presses that reach the window itself, those that no child took.
class WindowDrag : public QObject {
    Q_OBJECT
  public:
    explicit WindowDrag(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Press(const QMouseEvent& event);
    bool Move(const QMouseEvent& event);
    void StartMove(QPoint globalPosition);

    QWidget& window_;
    // The pointer's offset from the window's corner while the window follows it by itself.
    std::optional<QPoint> grab_;
    // A clickable caption pressed, where, and whether the press became a drag.
    QPointer<QWidget> caption_;
    QPoint captionPress_;
    bool captionDragged_ = false;
};

} // namespace controls
