/*
 * Keeps a position within [min_, max_] and two arrow buttons stacked one above the other. Arrow
 * clicks and the Up and Down keys all go through Step, the only path that emits Changing, while
 * SetRange and SetPosition clamp without a signal. The arrows never take focus, so the control is
 * the tab stop and repaints them when its focus changes.
 */
#include "controls/TUpDown.h"

#include "controls/TepBMPButton.h"

#include <QKeyEvent>

#include <algorithm>

namespace controls {

TUpDown::TUpDown(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    up_ = new TepBMPButton(name + "_Up", this);
    up_->SetGlyph(QStringLiteral("BTN_UP"));
    down_ = new TepBMPButton(name + "_Down", this);
    down_->SetGlyph(QStringLiteral("BTN_DOWN"));
    for (TepBMPButton* arrow : {up_, down_})
        arrow->setFocusPolicy(Qt::NoFocus);
    // The arrows stand one above the other; the control takes their size.
    down_->move(0, up_->height());
    // The control is as wide as the wider arrow and as tall as both together.
    resize(std::max(up_->width(), down_->width()), up_->height() + down_->height());
    connect(up_, &TepBMPButton::Click, this, [this] { Step(+1); });
    connect(down_, &TepBMPButton::Click, this, [this] { Step(-1); });
}

void TUpDown::SetRange(int minimum, int maximum) {
    min_ = minimum;
    // A maximum below the minimum collapses the range: SetRange(10, 5) gives 10 to 10 and pulls
    // the position to 10.
    max_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void TUpDown::Step(int direction) {
    // Only the sign of direction counts, so Step(5) moves by one. At the maximum, the clamped step
    // equals the position and nothing is emitted; a disabled control ignores steps too.
    const int next = std::clamp(position_ + (direction > 0 ? 1 : -1), min_, max_);
    if (next == position_ || !isEnabled())
        return;
    position_ = next;
    emit Changing(position_);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        Step(+1);
    else if (event->key() == Qt::Key_Down)
        Step(-1);
    else
        QWidget::keyPressEvent(event);
}

void TUpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The arrows are repainted so whatever they draw from the control's focus catches up.
    up_->update();
    down_->update();
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    up_->update();
    down_->update();
}

} // namespace controls
