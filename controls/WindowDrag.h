#pragma once
// A frameless window moves when its surface is dragged: a band, a background, a caption,
// anything that is not a control. The window system moves it where it
// can (the only way on Wayland, and it lets a window manager snap it); without a window manager
// the window follows the pointer by itself.
#include <QObject>
#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

namespace controls {

// True when a press at `position` (in the window's coordinates) lands on no control: nothing
// under it, or only widgets that take no keyboard focus. Every control of the program is a
// keyboard stop, so a clickable caption stays clickable.
bool IsDragSurface(const QWidget& window, QPoint position);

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

    QWidget& window_;
    // The pointer's offset from the window's corner while the window follows it by itself.
    std::optional<QPoint> grab_;
};

} // namespace controls
