/*
 * Tracks a press through three flags: pressed_ while the left button or space is down,
 * pointerInside_ while a mouse press stays over the control, and keyDown_ while space holds it;
 * IsPressed combines them for the pressed look. Activate, which each subclass supplies, runs on a
 * left release inside, on the release of space, at once on return or enter, or through Press when
 * enabled. Hovering follows enter and leave events.
 */
#include "controls/SkinButton.h"

#include "controls/SkinAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {

SkinButton::SkinButton(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Takes the focus by tab and by click.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    InstallSkinAccessibility();
}

void SkinButton::Press() {
    if (isEnabled())
        Activate();
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pointerInside_ = true;
    update();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_) {
        const bool inside = rect().contains(event->position().toPoint());
        // Repaints only when the pointer crosses the edge, flipping between the pressed and raised
        // looks.
        if (inside != pointerInside_) {
            pointerInside_ = inside;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release without this control's own left press goes to the base.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // State is cleared before Activate, so its signal handlers see an unpressed button.
    pressed_ = false;
    pointerInside_ = false;
    update();
    if (inside)
        Activate();
}

void SkinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            keyDown_ = true;
            pressed_ = true;
            update();
        }
        // Returns without the base, so the key does not go on to the parent.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and enter click on the press itself, with no pressed look.
        if (!event->isAutoRepeat())
            Activate();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SkinButton::keyReleaseEvent(QKeyEvent* event) {
    // keyDown_ makes sure a space pressed before the focus came here gives no click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && keyDown_) {
        keyDown_ = false;
        pressed_ = false;
        update();
        Activate();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void SkinButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void SkinButton::focusOutEvent(QFocusEvent* event) {
    // A space held while the focus leaves is no click.
    if (keyDown_) {
        keyDown_ = false;
        pressed_ = false;
    }
    // Repaints to drop the focus mark.
    update();
    QWidget::focusOutEvent(event);
}

} // namespace controls
