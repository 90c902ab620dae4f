/*
 * Holds the given picture in picture_ and the pixmap it paints in shown_, which Prepare rebuilds
 * whenever the picture or the transparency changes. paintEvent draws shown_ at its own size or
 * stretched over the control, then the focus mark. Mouse presses, moves and releases become
 * signals, and a left press released inside also emits Click. While nothing is connected to any of
 * these signals, mouse events go on to the parent.
 */
#include "controls/ImageControl.h"

#include "controls/SkinAccessible.h"
#include "controls/SkinPictures.h"

#include <QKeyEvent>

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

ImageControl::ImageControl(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    InstallSkinAccessibility();
}

bool ImageControl::Clickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::Click));
}

void ImageControl::connectNotify(const QMetaMethod& signal) {
    // Only a control still at NoFocus becomes a tab stop, so a focus policy the page set is kept.
    if (signal == QMetaMethod::fromSignal(&ImageControl::Click) && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    QWidget::connectNotify(signal);
}

void ImageControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is skipped so a held key clicks once; other keys go to the base.
    if (Clickable() && !event->isAutoRepeat() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageControl::SetPicture(const QImage& picture) {
    picture_ = picture;
    Prepare();
    // The size comes from PictureSize rather than the image's own size; a stretching control keeps
    // the size it has.
    if (!stretch_ && !picture_.isNull())
        resize(PictureSize(picture_));
    updateGeometry();
    update();
}

bool ImageControl::LoadBitmap(const QString& name) {
    const QPixmap pixmap = SkinBitmap(name);
    if (pixmap.isNull())
        return false;
    SetPicture(pixmap.toImage());
    return true;
}

void ImageControl::Clear() {
    picture_ = QImage();
    shown_ = QPixmap();
    update();
}

void ImageControl::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void ImageControl::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Prepare();
    update();
}

void ImageControl::Prepare() {
    if (picture_.isNull()) {
        shown_ = QPixmap();
        return;
    }
    // A picture with its own alpha channel, or a control not asked for transparency, is shown
    // unchanged.
    if (!transparent_ || picture_.hasAlphaChannel()) {
        shown_ = QPixmap::fromImage(picture_);
        return;
    }
    // Pictures without an alpha channel mark their background by the bottom-left pixel.
    QImage keyed = picture_.convertToFormat(QImage::Format_ARGB32);
    // In a 32x32 picture the key is pixel (0, 31). Every pixel whose RGB matches it, whatever its
    // alpha, becomes 0, fully transparent.
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    // Keying works on the converted copy, so turning transparency off again shows the original
    // picture.
    shown_ = QPixmap::fromImage(keyed);
}

QSize ImageControl::sizeHint() const {
    return picture_.isNull() ? QSize(0, 0) : PictureSize(picture_);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!shown_.isNull()) {
        if (stretch_)
            p.drawPixmap(rect(), shown_);
        else
            p.drawPixmap(0, 0, shown_);
    }
    // Keeps the mark to the focused control itself.
    if (hasFocus())
        DrawFocusMark(p, *this);
}

bool ImageControl::Listened() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::Click)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageControl::MouseDown)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageControl::MouseMove)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ImageControl::MouseUp));
}

// A picture nobody listens to is part of the surface behind it: the mouse goes on to the
// window, which is moved by dragging its background.
void ImageControl::mousePressEvent(QMouseEvent* event) {
    // A press with any button is signalled, but only a left one can become a Click.
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit MouseDown(event->button(), event->position().toPoint());
    // Ignored, the event goes on to the parent.
    if (!Listened())
        event->ignore();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->buttons(), event->position().toPoint());
    if (!Listened())
        event->ignore();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the left press to have started here and the release to land inside the rect:
    // dragging off before releasing cancels it.
    const bool click = event->button() == Qt::LeftButton && pressed_ &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signals, so a handler already sees the press finished.
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    emit MouseUp(event->button(), event->position().toPoint());
    if (click)
        emit Click();
    if (!Listened())
        event->ignore();
}

} // namespace controls
