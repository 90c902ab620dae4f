#include "controls/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace controls {

bool IsDragSurface(const QWidget& window, QPoint position) {
    for (const QWidget* w = window.childAt(position); w && w != &window; w = w->parentWidget())
        if (w->focusPolicy() != Qt::NoFocus)
            return false;
    return true;
}

WindowDrag::WindowDrag(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return Press(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return Move(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton)
            grab_.reset();
        return false;
    default:
        return false;
    }
}

bool WindowDrag::Press(const QMouseEvent& event) {
    grab_.reset();
    if (event.button() != Qt::LeftButton ||
        !IsDragSurface(window_, window_.mapFromGlobal(event.globalPosition().toPoint())))
        return false;
    // The window system's move ends with the button's release, which it keeps for itself.
    if (QWindow* handle = window_.windowHandle(); handle && handle->startSystemMove())
        return true;
    grab_ = event.globalPosition().toPoint() - window_.frameGeometry().topLeft();
    return true;
}

bool WindowDrag::Move(const QMouseEvent& event) {
    if (!grab_ || !(event.buttons() & Qt::LeftButton))
        return false;
    window_.move(event.globalPosition().toPoint() - *grab_);
    return true;
}

} // namespace controls
