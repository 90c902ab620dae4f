/*
 * Draws a push button from one picture strip cut into equal frames. SetGlyph loads the strip and
 * sizes the control to one frame, and paintEvent picks the frame from the pressed, hovered and
 * enabled state.
 */
#include "controls/TepBMPButton.h"

#include "controls/SkinPictures.h"

#include <QPainter>

#include <algorithm>

namespace controls {

TepBMPButton::TepBMPButton(const QString& name, QWidget* parent) : SkinButton(name, parent) {
    SetGlyph(QStringLiteral("BTN_PLUS"));
}

void TepBMPButton::SetGlyph(const QString& name, int frames) {
    glyph_ = SkinBitmap(name);
    // Zero or negative counts become 1, so sizeHint never divides by zero.
    frames_ = std::max(1, frames);
    resize(sizeHint()); // a new picture brings its own size
    updateGeometry();
    update();
}

QSize TepBMPButton::sizeHint() const {
    // A 60x20 strip of 3 frames gives 20x20.
    return glyph_.isNull()
               ? QSize(20, 20)
               : QSize(PictureSize(glyph_).width() / frames_, PictureSize(glyph_).height());
}

void TepBMPButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPixmap frame =
        GlyphFrame(glyph_, frames_, ButtonFrame(frames_, IsPressed(), IsHovered(), isEnabled()));
    // Strips of four or more frames carry their own disabled picture; shorter ones get the
    // disabled look applied to the chosen frame.
    if (!isEnabled() && frames_ < 4)
        frame = DisabledLook(frame);
    DrawStretched(p, rect(), frame, 6);
    DrawFocusMark(p, *this);
}

} // namespace controls
