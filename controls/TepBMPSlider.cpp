/*
 * A picture slider whose position_ every setter clamps into min_..max_; Change fires only when the
 * clamped value actually moves. Two mappings carry it: ThumbRect and PositionAt convert between
 * position and pixels along the track, honouring reversed_. Level maps position to a value that
 * grows towards the top or right, and the keys, the wheel and the accessible value go through it.
 * A drag keeps grabOffset_ so the thumb does not jump under the pointer.
 */
#include "controls/TepBMPSlider.h"

#include "controls/SkinAccessible.h"
#include "controls/SkinPictures.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace controls {

TepBMPSlider::TepBMPSlider(const QString& name, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), orientation_(orientation) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    // Loads the orientation's default skin before the resize, so sizeHint sees the thumb picture.
    SetOrientation(orientation);
    resize(sizeHint());
    InstallSkinAccessibility();
}

void TepBMPSlider::SetRange(int min, int max) {
    // Swapped bounds are accepted: SetRange(10, 0) gives 0..10.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    const int clamped = std::clamp(position_, min_, max_);
    update();
    if (clamped != position_) {
        position_ = clamped;
        emit Change(position_);
    }
}

void TepBMPSlider::SetPosition(int position) {
    const int clamped = std::clamp(position, min_, max_);
    if (clamped == position_)
        return;
    position_ = clamped;
    update();
    // The value event is built only while an accessibility client is active, and it carries Level,
    // not the raw position.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, Level());
        QAccessible::updateAccessibility(&event);
    }
    emit Change(position_);
}

void TepBMPSlider::SetOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    if (orientation_ == Qt::Vertical)
        SetSkin(QStringLiteral("SLIDER_TRACK_V"), QStringLiteral("SLIDER_THUMB_V"));
    else
        SetSkin(QStringLiteral("SLIDER_TRACK_H"), QStringLiteral("SLIDER_THUMB_H"));
}

void TepBMPSlider::SetReversed(bool reversed) {
    // Only where the thumb is drawn changes; the position and Change stay as they are.
    reversed_ = reversed;
    update();
}

void TepBMPSlider::SetSkin(const QString& track, const QString& thumb) {
    track_ = SkinBitmap(track);
    thumb_ = SkinBitmap(thumb);
    updateGeometry();
    update();
}

QSize TepBMPSlider::sizeHint() const {
    // The cross size is the thumb picture's, with no picture 24, and never under 16.
    const int across =
        std::max(thumb_.isNull() ? 24
                                 : (orientation_ == Qt::Vertical ? PictureSize(thumb_).width()
                                                                 : PictureSize(thumb_).height()),
                 16);
    return orientation_ == Qt::Vertical ? QSize(across, 120) : QSize(120, across);
}

int TepBMPSlider::Length() const {
    return orientation_ == Qt::Vertical ? height() : width();
}

int TepBMPSlider::ThumbLength() const {
    if (thumb_.isNull())
        return 12;
    return orientation_ == Qt::Vertical ? PictureSize(thumb_).height()
                                        : PictureSize(thumb_).width();
}

// Where the thumb sits for the current position.
QRect TepBMPSlider::ThumbRect() const {
    // Pixels the thumb's start can travel: a 120 length with a 12 thumb gives 108.
    const int travel = std::max(0, Length() - ThumbLength());
    // An empty range uses span 1, so the fraction is 0 instead of a division by zero.
    const double span = max_ > min_ ? static_cast<double>(max_ - min_) : 1.0;
    double fraction = (position_ - min_) / span;
    if (reversed_)
        fraction = 1.0 - fraction;
    // In 0..10 with travel 108, position 2 gives 0.2*108=21.6, rounded to 22; reversed it gives
    // 86.
    const int offset = static_cast<int>(std::lround(fraction * travel));
    if (orientation_ == Qt::Vertical) {
        const int w = thumb_.isNull() ? width() : std::min(width(), PictureSize(thumb_).width());
        return QRect((width() - w) / 2, offset, w, ThumbLength());
    }
    const int h = thumb_.isNull() ? height() : std::min(height(), PictureSize(thumb_).height());
    return QRect(offset, (height() - h) / 2, ThumbLength(), h);
}

int TepBMPSlider::PositionAt(QPoint point) const {
    // At least 1, so a thumb filling the whole control does not divide by zero.
    const int travel = std::max(1, Length() - ThumbLength());
    // Subtracting grabOffset_ maps the pointer to where the thumb's start should be.
    const int along = (orientation_ == Qt::Vertical ? point.y() : point.x()) - grabOffset_;
    double fraction = std::clamp(static_cast<double>(along) / travel, 0.0, 1.0);
    if (reversed_)
        fraction = 1.0 - fraction;
    // With along 54 of travel 108 in 0..10, the result is position 5.
    return min_ + static_cast<int>(std::lround(fraction * (max_ - min_)));
}

int TepBMPSlider::LineStep() const {
    // The 0..65535 master volume moves 2 % a step, a 0..10 slider one position.
    return lineSize_ > 0 ? lineSize_ : std::max(1, (max_ - min_) / 50);
}

int TepBMPSlider::PageStep() const {
    // In 0..10 this is 1; in 0..100 it is 10. A page size of zero or less falls back to this
    // default.
    return pageSize_ > 0 ? pageSize_ : std::max(1, (max_ - min_) / 10);
}

bool TepBMPSlider::Inverted() const {
    // True for an unreversed vertical slider, whose positions grow downward. There, position 2 in
    // 0..10, near the top, is level 8.
    return (orientation_ == Qt::Vertical) != reversed_;
}

int TepBMPSlider::Level() const {
    return Inverted() ? min_ + max_ - position_ : position_;
}

void TepBMPSlider::SetLevel(int level) {
    level = std::clamp(level, min_, max_);
    // The level is clamped first, then mapped back to a position.
    SetPosition(Inverted() ? min_ + max_ - level : level);
}

void TepBMPSlider::StepLines(int lines) {
    SetLevel(Level() + lines * LineStep());
}

void TepBMPSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPixmap track = isEnabled() ? track_ : DisabledLook(track_);
    QPixmap thumb = isEnabled() ? thumb_ : DisabledLook(thumb_);
    const int half = ThumbLength() / 2;
    if (orientation_ == Qt::Vertical) {
        const int w = track.isNull() ? 8 : std::min(width(), PictureSize(track).width());
        // The track runs from 4 px before the thumb's first centre to 4 px past its last. Height
        // 120 with a 12 thumb gives y 2 and height 116.
        DrawStretched(p, QRect((width() - w) / 2, half - 4, w, height() - 2 * half + 8), track, 8);
    } else {
        const int h = track.isNull() ? 8 : std::min(height(), PictureSize(track).height());
        DrawStretched(p, QRect(half - 4, (height() - h) / 2, width() - 2 * half + 8, h), track, 8);
    }
    DrawStretched(p, ThumbRect(), thumb, 4);
    if (hasFocus())
        DrawFocusMark(p, *this);
}

void TepBMPSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const QRect thumb = ThumbRect();
    const int along = orientation_ == Qt::Vertical ? at.y() : at.x();
    const int thumbStart = orientation_ == Qt::Vertical ? thumb.top() : thumb.left();
    // A press on the thumb keeps its offset and leaves the position unchanged.
    if (thumb.contains(at))
        grabOffset_ = along - thumbStart;
    else {
        // A press on the track brings the thumb's middle under the pointer.
        grabOffset_ = ThumbLength() / 2;
        SetPosition(PositionAt(at));
    }
    // Set in both cases, so a press on the track continues as a drag.
    dragging_ = true;
}

void TepBMPSlider::mouseMoveEvent(QMouseEvent* event) {
    // Follows the pointer only between a left press and its release.
    if (dragging_)
        SetPosition(PositionAt(event->position().toPoint()));
}

void TepBMPSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void TepBMPSlider::wheelEvent(QWheelEvent* event) {
    // One notch is 120. Smaller deltas give 0 and are ignored, so the event can go on to the
    // parent; -240 gives two steps back.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    // Wheel up moves the thumb up (or right), as the up key does.
    StepLines(notches);
    event->accept();
}

void TepBMPSlider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        // Keys step the level, so up moves towards the top or right whether or not the slider is
        // reversed.
        StepLines(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        StepLines(-1);
        break;
    case Qt::Key_PageUp:
        SetLevel(Level() + PageStep());
        break;
    case Qt::Key_PageDown:
        SetLevel(Level() - PageStep());
        break;
    case Qt::Key_Home:
        // Home goes to the bottom or left end, End to the top or right end.
        SetLevel(min_);
        break;
    case Qt::Key_End:
        SetLevel(max_);
        break;
    default:
        // Unhandled keys go to QWidget, and the early return skips accepting them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace controls
