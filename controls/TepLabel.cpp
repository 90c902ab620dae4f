#include "controls/TepLabel.h"

#include "controls/ColorRef.h"
#include "controls/SkinPictures.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

TepLabel::TepLabel(const QString& name, QWidget* parent, const QString& caption)
    : QLabel(caption, parent) {
    setObjectName(name);
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, FromColorRef(kDisabledCaption));
    setPalette(pal);
    adjustSize();
}

QColor TepLabel::FontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TepLabel::SetFontColor(const QColor& colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(pal);
}

void TepLabel::connectNotify(const QMetaMethod& signal) {
    // Only clickable labels are tab stops; the many value labels stay out of the way.
    if (signal == QMetaMethod::fromSignal(&TepLabel::Click) && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    QLabel::connectNotify(signal);
}

void TepLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TepLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && pressed_ &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}

void TepLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TepLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusMark(p, *this);
    }
}

} // namespace controls
