#include "controls/TColorText.h"

#include "controls/ColorRef.h"
#include "controls/SkinPictures.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

TColorText::TColorText(const QString& name, QWidget* parent, const QString& caption)
    : QLabel(caption, parent) {
    setObjectName(name);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, FromColorRef(kDisabledCaption));
    setPalette(pal);
    normalColor_ = FontColor();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this)
            focusBefore_ = old;
    });
    adjustSize();
}

void TColorText::SetActiveMode(bool active) {
    activeMode_ = active;
    // An ordinary static text is no tab stop; a link is.
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
    if (!active && hovering_)
        LeaveHover();
}

QColor TColorText::FontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TColorText::SetFontColor(const QColor& colour) {
    ShowColour(colour);
}

void TColorText::ShowColour(const QColor& colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(pal);
}

void TColorText::EnterHover() {
    hovering_ = true;
    setCursor(Qt::PointingHandCursor);
    ShowColour(activeColor_);
    repaint();
}

void TColorText::LeaveHover() {
    hovering_ = false;
    unsetCursor();
    ShowColour(normalColor_);
    repaint();
}

void TColorText::mouseMoveEvent(QMouseEvent* event) {
    if (activeMode_) {
        if (!hovering_ && QApplication::activeWindow() != nullptr)
            EnterHover();
        else if (hovering_ && !rect().contains(event->position().toPoint()))
            LeaveHover();
    }
    emit MouseMove(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void TColorText::leaveEvent(QEvent* event) {
    // Qt reports the pointer leaving, so no mouse capture is needed to notice it.
    if (hovering_)
        LeaveHover();
    QLabel::leaveEvent(event);
}

void TColorText::focusInEvent(QFocusEvent* event) {
    focusByClick_ = event->reason() == Qt::MouseFocusReason;
    QLabel::focusInEvent(event);
}

void TColorText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // The press has already moved the focus here; the owner is the one before it.
        focusOwner_ = focusByClick_ ? focusBefore_.data() : QApplication::focusWidget();
        focusByClick_ = false;
    }
    QLabel::mousePressEvent(event);
}

void TColorText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (focusOwner_ && focusOwner_ != this && hasFocus())
        focusOwner_->setFocus(Qt::OtherFocusReason);
    focusOwner_.clear();
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}

void TColorText::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TColorText::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusMark(p, *this);
    }
}

} // namespace controls
