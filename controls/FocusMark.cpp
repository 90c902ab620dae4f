/*
 * Keeps one application-wide flag, set by an event filter on qApp: a key press or shortcut
 * override sets it, and a mouse press or double click clears it. Each change repaints the focused
 * widget, so DrawFocusMark, which paints only while the flag is set, shows or drops its ring.
 * TrackKeyboardUse needs the QApplication to exist; called before that, it does nothing and can be
 * called again later.
 */
#include "controls/FocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace controls {
namespace {

bool keyboardInUse = false;

class KeyboardUseFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        const bool key = t == QEvent::KeyPress || t == QEvent::ShortcutOverride;
        const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
        // Only a change of the flag repaints: further key presses while it is already set do
        // nothing.
        if ((key && !keyboardInUse) || (mouse && keyboardInUse)) {
            keyboardInUse = key;
            // The focused control shows or drops its ring now.
            if (QWidget* focus = QApplication::focusWidget())
                focus->update();
        }
        // Only watches: every event goes on to its target.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TrackKeyboardUse() {
    static QObject* filter = nullptr;
    if (filter || !qApp)
        return;
    // Parented to qApp, which owns and deletes it; the static pointer keeps a second call from
    // adding another filter.
    filter = new KeyboardUseFilter(qApp);
    qApp->installEventFilter(filter);
}

bool KeyboardInUse() {
    return keyboardInUse;
}

void DrawFocusMark(QPainter& p, const QWidget& widget) {
    const QWidget* whole = widget.parentWidget();
    const bool partOfFocused =
        widget.focusPolicy() == Qt::NoFocus && whole && !whole->isWindow() && whole->hasFocus();
    if ((!widget.hasFocus() && !partOfFocused) || !keyboardInUse)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Inset by 1.5 so the 3-pixel dark pen, centred on the path, ends exactly at the widget's
    // edge.
    const QRectF r = QRectF(widget.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(0x0b, 0x12, 0x1f), 3.0));
    p.drawRoundedRect(r, 4, 4);
    // The bright 1.6 pen over the same path leaves (3.0 - 1.6) / 2 = 0.7 of dark on either side.
    p.setPen(QPen(QColor(0xff, 0xc8, 0x1e), 1.6));
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}

} // namespace controls
