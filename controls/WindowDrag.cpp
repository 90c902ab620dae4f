/*
 * Decides what a left press on a frameless window lands on, and moves the window for presses on
 * its surface or for drags that start on a clickable caption. The window's filter hands presses to
 * Press, which classifies them with PressTargetAt and either starts a move or remembers the
 * caption and filters it as well. Move then follows the pointer or turns the caption press into a
 * drag, and a left release clears the state.
 */
#include "controls/WindowDrag.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace controls {

PressTarget PressTargetAt(const QWidget& window, QPoint position) {
    QWidget* hit = window.childAt(position);
    // Walks from the hit child up to the window, and the first widget that takes focus decides.
    // Only the hit widget itself being a label makes a caption, so a label inside a focusable
    // control counts as that control.
    for (const QWidget* w = hit; w && w != &window; w = w->parentWidget())
        if (w->focusPolicy() != Qt::NoFocus)
            return w == hit && qobject_cast<QLabel*>(hit) ? PressTarget::Caption
                                                          : PressTarget::Control;
    return PressTarget::Surface;
}

WindowDrag::WindowDrag(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == caption_ && watched != &window_) {
        // The pressed caption keeps the pointer's movements, and its release after a drag is no
        // click.
        if (type == QEvent::MouseMove)
            return Move(static_cast<const QMouseEvent&>(*event)) && captionDragged_;
        if (type == QEvent::MouseButtonRelease &&
            static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const bool dragged = captionDragged_;
            caption_->removeEventFilter(this);
            caption_ = nullptr;
            grab_.reset();
            return dragged;
        }
        return false;
    }
    if (watched != &window_)
        return false;
    switch (type) {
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
    // Clears what an earlier press left behind, in case its release was never seen.
    grab_.reset();
    if (caption_)
        caption_->removeEventFilter(this);
    caption_ = nullptr;
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint global = event.globalPosition().toPoint();
    const QPoint at = window_.mapFromGlobal(global);
    switch (PressTargetAt(window_, at)) {
    case PressTarget::Surface:
        StartMove(global);
        return true;
    case PressTarget::Caption:
        // The caption has the press too: it clicks unless the pointer moves on.
        caption_ = window_.childAt(at);
        caption_->installEventFilter(this);
        captionPress_ = global;
        captionDragged_ = false;
        return false;
    case PressTarget::Control:
        return false;
    }
    return false;
}

void WindowDrag::StartMove(QPoint globalPosition) {
    // The window system's move ends with the button's release, which it keeps for itself.
    if (QWindow* handle = window_.windowHandle(); handle && handle->startSystemMove())
        return;
    // Fallback: a press at (500,300) with the frame's corner at (400,250) keeps (100,50), and a
    // pointer at (520,310) then moves the window to (420,260).
    grab_ = globalPosition - window_.frameGeometry().topLeft();
}

bool WindowDrag::Move(const QMouseEvent& event) {
    if (!(event.buttons() & Qt::LeftButton))
        return false;
    const QPoint global = event.globalPosition().toPoint();
    if (caption_ && !captionDragged_ &&
        (global - captionPress_).manhattanLength() >= QApplication::startDragDistance()) {
        captionDragged_ = true;
        // The window moves from where the press was, not from where the drag was noticed.
        StartMove(captionPress_);
    }
    if (!grab_)
        return caption_ != nullptr;
    window_.move(global - *grab_);
    return true;
}

} // namespace controls
