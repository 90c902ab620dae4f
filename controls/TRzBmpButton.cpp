/*
 * Paints a push button from two skin bitmaps, RZ_BUTTON_UP and RZ_BUTTON_DOWN unless SetBitmaps
 * names others, stretched over the button's size, with the caption centred on top. The pressed
 * state comes from SkinButton through IsPressed, which chooses the picture and the caption's
 * offset.
 */
#include "controls/TRzBmpButton.h"

#include "controls/ColorRef.h"
#include "controls/SkinPictures.h"

#include <QPainter>

namespace controls {

TRzBmpButton::TRzBmpButton(const QString& name, QWidget* parent, const QString& caption)
    : SkinButton(name, parent), caption_(caption) {
    SetBitmaps(QStringLiteral("RZ_BUTTON_UP"), QStringLiteral("RZ_BUTTON_DOWN"));
}

void TRzBmpButton::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TRzBmpButton::SetFontColor(const QColor& colour) {
    fontColor_ = colour;
    update();
}

void TRzBmpButton::SetBitmaps(const QString& up, const QString& down) {
    up_ = SkinBitmap(up);
    down_ = SkinBitmap(down);
    resize(sizeHint()); // a new picture brings its own size
    updateGeometry();
    update();
}

QSize TRzBmpButton::sizeHint() const {
    // Without an up picture the hint falls back to 120 by 24.
    return up_.isNull() ? QSize(120, 24) : PictureSize(up_);
}

void TRzBmpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = IsPressed();
    // A button with no down picture shows its up picture while pressed.
    QPixmap picture = down && !down_.isNull() ? down_ : up_;
    if (!isEnabled())
        picture = DisabledLook(picture);
    // A margin of 8 keeps the rims unscaled when the button is forced to another size, such as the
    // message box's fixed 96 by 26.
    DrawStretched(p, rect(), picture, 8);
    p.setFont(font());
    p.setPen(isEnabled() ? fontColor_ : FromColorRef(kDisabledCaption));
    // While pressed, the caption moves one pixel right and down.
    p.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, caption_);
    if (hasFocus())
        DrawFocusMark(p, *this);
}

} // namespace controls
