/*
 * A captioned push button on a stretched face picture, with an optional glyph and word wrap. The
 * setters store a value and repaint; those that change the caption or glyph also call
 * updateGeometry, because sizeHint measures them. paintEvent draws the face frame, then the glyph
 * at the left of the content box, then centres the caption in what is left.
 */
#include "controls/TepEfButton.h"

#include "controls/ColorRef.h"
#include "controls/SkinPictures.h"

#include <QPainter>

#include <algorithm>

namespace controls {

TepEfButton::TepEfButton(const QString& name, QWidget* parent, const QString& caption)
    : SkinButton(name, parent), caption_(caption), fontColor_(QColor(0x13, 0x20, 0x3a)) {
    SetFace(QStringLiteral("EF_BUTTON"));
    // SetFace itself does not resize, so the constructor sizes the button once here.
    resize(sizeHint());
}

void TepEfButton::SetCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    update();
}

void TepEfButton::SetFontColor(const QColor& colour) {
    fontColor_ = colour;
    update();
}

void TepEfButton::SetFace(const QString& name, int frames) {
    face_ = SkinBitmap(name);
    faceFrames_ = std::max(1, frames);
    update();
}

void TepEfButton::SetGlyph(const QString& name, int frames) {
    // An empty name clears the glyph, and sizeHint then leaves room for the caption alone.
    glyph_ = name.isEmpty() ? QPixmap() : SkinBitmap(name);
    glyphFrames_ = std::max(1, frames);
    updateGeometry();
    update();
}

void TepEfButton::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    update();
}

QSize TepEfButton::sizeHint() const {
    const QFontMetrics fm(font());
    // A 50 px caption gives 74. A 48 px glyph strip of 3 frames adds 16+4, giving 94. The height
    // is at least 24.
    int w = fm.horizontalAdvance(caption_) + 24;
    if (!glyph_.isNull())
        w += PictureSize(glyph_).width() / glyphFrames_ + 4;
    return QSize(std::max(64, w), std::max(24, fm.height() + 8));
}

void TepEfButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = IsPressed();
    QPixmap face =
        GlyphFrame(face_, faceFrames_, ButtonFrame(faceFrames_, down, IsHovered(), isEnabled()));
    if (!isEnabled() && faceFrames_ < 4)
        face = DisabledLook(face);
    DrawStretched(p, rect(), face, 6);

    // A 6 px side and 2 px top inset; pressing shifts it by (1,1) so the glyph and caption sink
    // together.
    QRect content = rect().adjusted(6, 2, -6, -2);
    if (down)
        content.translate(1, 1);
    if (!glyph_.isNull()) {
        QPixmap g = GlyphFrame(glyph_, glyphFrames_,
                               ButtonFrame(glyphFrames_, down, IsHovered(), isEnabled()));
        // The glyph gets the disabled look whatever its frame count, unlike the face.
        if (!isEnabled())
            g = DisabledLook(g);
        const int gy = content.top() + (content.height() - PictureSize(g).height()) / 2;
        p.drawPixmap(content.left(), gy, g);
        // The caption's box starts 4 px right of the glyph, so centred text cannot overlap it.
        content.setLeft(content.left() + PictureSize(g).width() + 4);
    }
    p.setFont(font());
    // A disabled caption ignores fontColor_ and uses kDisabledCaption.
    p.setPen(isEnabled() ? fontColor_ : FromColorRef(kDisabledCaption));
    p.drawText(content, Qt::AlignCenter | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine),
               caption_);
    if (hasFocus())
        DrawFocusMark(p, *this);
}

} // namespace controls
