/*
 * Renders a picture description into an image. Any 8-bit look is first swapped for its full-colour
 * drawing. The picture's width is then split into equal frame strips, and each strip is offered to
 * the painters in PaintFrame's order until one claims it; each painter gets the strip's index and
 * the picture colour. An unclaimed look throws, and 8-bit looks are reduced to an indexed palette
 * at the end.
 */
#include "tools/picgen/Paint.h"

#include "tools/picgen/Draw.h"

#include <stdexcept>
#include <string>

namespace picgen {

using pictures::Look;

namespace {

// The 256-colour pictures are the full-colour drawings reduced to a palette.
struct Reduced {
    Look reduced;
    Look full;
};
constexpr Reduced kReduced[] = {
    {Look::Earth8Bit, Look::Earth},
    {Look::Bee8Bit, Look::Bee},
    {Look::HeadFront8Bit, Look::HeadFront},
    {Look::HeadTop8Bit, Look::HeadTop},
};

bool PaintFrame(Look look, const Frame& f) {
    // The chain stops at the first painter that returns true, so a look claimed by two painters is
    // drawn only by the earlier one.
    return PaintLogo(look, f) || PaintJack(look, f) || PaintSkin(look, f) || PaintTile(look, f) ||
           PaintDevice(look, f) || PaintScene(look, f) || PaintPage(look, f);
}

} // namespace

QImage Paint(const pictures::Picture& picture, int scale) {
    Look look = picture.look;
    bool reduce = false;
    for (const Reduced& r : kReduced)
        if (r.reduced == look) {
            look = r.full;
            reduce = true;
        }
    QImage image(picture.width * scale, picture.height * scale,
                 QImage::Format_ARGB32_Premultiplied);
    // Pixel size is multiplied by scale while the device pixel ratio keeps painters in picture
    // units: a 100×40 picture at scale 2 is 200×80 pixels, drawn with 100×40 coordinates.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // A frame count below 1 counts as 1. Strips can be fractional: width 100 with 3 frames gives
    // strips 33.33 wide.
    const int frames = picture.frames < 1 ? 1 : picture.frames;
    const qreal w = static_cast<qreal>(picture.width) / frames;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < frames; ++i) {
            // Save and restore around each strip, so the clip and pen or brush left by one frame
            // do not carry into the next.
            p.save();
            const QRectF r(w * i, 0, w, picture.height);
            p.setClipRect(r);
            const Frame f{p, r, i, Colour(picture.colour)};
            if (!PaintFrame(look, f))
                throw std::runtime_error("no painter for " + std::string(picture.name));
            p.restore();
        }
    }
    // ThresholdDither maps each pixel to a palette colour without error diffusion.
    if (reduce)
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace picgen
