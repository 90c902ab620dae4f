#include "controls/TColorText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

namespace controls {

TColorText::TColorText(const QString& name, QWidget* parent, const QString& caption)
    : ClickableCaption(name, parent, caption) {
    setMouseTracking(true);
    normalColor_ = FontColor();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this)
            focusBefore_ = old;
    });
}

void TColorText::SetActiveMode(bool active) {
    activeMode_ = active;
    // An ordinary static text is no tab stop; a link is.
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
    if (!active && hovering_)
        LeaveHover();
}

void TColorText::EnterHover() {
    hovering_ = true;
    setCursor(Qt::PointingHandCursor);
    SetFontColor(activeColor_);
    repaint();
}

void TColorText::LeaveHover() {
    hovering_ = false;
    unsetCursor();
    SetFontColor(normalColor_);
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
    ClickableCaption::mouseMoveEvent(event);
}

void TColorText::leaveEvent(QEvent* event) {
    // Qt reports the pointer leaving, so no mouse capture is needed to notice it.
    if (hovering_)
        LeaveHover();
    ClickableCaption::leaveEvent(event);
}

void TColorText::focusInEvent(QFocusEvent* event) {
    focusByClick_ = event->reason() == Qt::MouseFocusReason;
    ClickableCaption::focusInEvent(event);
}

void TColorText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The press has already moved the focus here; the owner is the one before it.
        focusOwner_ = focusByClick_ ? focusBefore_.data() : QApplication::focusWidget();
        focusByClick_ = false;
    }
    ClickableCaption::mousePressEvent(event);
}

void TColorText::mouseReleaseEvent(QMouseEvent* event) {
    // A link's press lasts until its own button comes up.
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (focusOwner_ && focusOwner_ != this && hasFocus())
        focusOwner_->setFocus(Qt::OtherFocusReason);
    focusOwner_.clear();
    ClickableCaption::mouseReleaseEvent(event);
}

} // namespace controls
