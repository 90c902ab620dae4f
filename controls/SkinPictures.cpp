/*
 * Loads named skin pictures from the program's resources and supplies the helpers the skinned
 * controls paint with. SkinBitmap takes a double-density variant when any screen is dense, tags it
 * with a device pixel ratio of 2 and caches it under a key built from the upper-cased name;
 * PictureSize then reports sizes in points. GlyphFrame and ButtonFrame pick one state picture out
 * of a horizontal strip, DisabledLook greys a picture out, and DrawStretched scales a picture
 * nine-patch style into any rectangle. SkinIcon gathers every image of an icon resource into one
 * QIcon.
 */
#include "controls/SkinPictures.h"

#include "platform/Resources.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace controls {

bool HighDensityPictures() {
    // Without a QGuiApplication there are no screens to ask, so pictures stay at one pixel a
    // point.
    if (!qGuiApp)
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() > 1.0)
            return true;
    return false;
}

QSize PictureSize(const QPixmap& picture) {
    return picture.deviceIndependentSize().toSize();
}

QSize PictureSize(const QImage& picture) {
    return picture.deviceIndependentSize().toSize();
}

QPixmap SkinBitmap(const QString& name) {
    const bool dense = HighDensityPictures();
    // The key folds away case and records density: "btn" on a dense screen becomes "skin:BTN@2x",
    // so "Btn" and "BTN" share an entry while 1x and 2x loads stay apart.
    const QString key = QStringLiteral("skin:") + name.toUpper() + (dense ? "@2x" : "");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Only whether the "@2x" resource exists decides the ratio. When it is missing, the plain
    // picture is loaded at ratio 1 but still cached under the "@2x" key, so the fallback is not
    // repeated.
    auto bytes =
        dense ? platform::LoadResource("BITMAP", name.toStdString() + "@2x") : std::nullopt;
    const qreal ratio = bytes ? 2.0 : 1.0;
    if (!bytes)
        bytes = platform::LoadResource("BITMAP", name.toStdString());
    if (!bytes)
        return {};
    pixmap.loadFromData(bytes->data(), static_cast<uint>(bytes->size()));
    pixmap.setDevicePixelRatio(ratio);
    // Data that does not decode gives a null pixmap; it is returned but not cached, so the next
    // call tries again.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon SkinIcon(const QString& name) {
    const auto bytes = platform::LoadResource("ICON", name.toStdString());
    if (!bytes)
        return {};
    QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QIcon icon;
    QImage image;
    // An icon file holds one picture per size, each reached by its number; the window system
    // picks among them.
    if (const int count = reader.imageCount(); count > 0) {
        for (int i = 0; i < count; ++i)
            if (reader.jumpToImage(i) && reader.read(&image))
                icon.addPixmap(QPixmap::fromImage(image));
    } else {
        // For formats that report no image count, the reader is read until it fails, collecting
        // each picture in order.
        while (reader.read(&image))
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QPixmap GlyphFrame(const QPixmap& strip, int frames, int index) {
    if (strip.isNull() || frames <= 1)
        return strip;
    // Each frame is the strip's width divided by the frame count: a 96-pixel strip of 4 gives
    // 24-pixel frames, and index 2 covers x 48 to 71. An index out of range is clamped to the
    // first or last frame.
    const int w = strip.width() / frames;
    return strip.copy(w * std::clamp(index, 0, frames - 1), 0, w, strip.height());
}

int ButtonFrame(int frames, bool down, bool hot, bool enabled) {
    // Disabled wins only when a fourth frame exists, and down outranks hot. For example, 3 frames
    // down and hot give 2, 4 frames disabled give 3, and 2 frames hot give 0.
    if (frames >= 4 && !enabled)
        return 3;
    if (frames >= 3)
        return down ? 2 : hot ? 1 : 0;
    if (frames == 2)
        return down ? 1 : 0;
    return 0;
}

QPixmap DisabledLook(const QPixmap& picture) {
    if (picture.isNull())
        return picture;
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Grey, lifted towards white, a little see-through.
            const int g = (qGray(c) + 2 * 200) / 3;
            line[x] = qRgba(g, g, g, qAlpha(c) * 3 / 4);
        }
    }
    return QPixmap::fromImage(img);
}

void DrawStretched(QPainter& p, const QRect& target, const QPixmap& picture, int margin) {
    if (picture.isNull() || target.isEmpty())
        return;
    const QSize size = PictureSize(picture);
    if (size == target.size()) {
        p.drawPixmap(target.topLeft(), picture);
        return;
    }
    // The kept margin is at most half of both the picture and the target, so opposite rims never
    // overlap: margin 8 into a target 12 high gives my = 6.
    const int mx = std::min({margin, size.width() / 2, target.width() / 2});
    const int my = std::min({margin, size.height() / 2, target.height() / 2});
    // Source edges in the picture's own pixels.
    const qreal ratio = picture.devicePixelRatio();
    // Margins are in points but source rectangles are in pixels, so at ratio 2 a margin of 8 cuts
    // 16 pixels from each picture edge.
    const auto px = [ratio](int points) { return static_cast<int>(std::lround(points * ratio)); };
    const int sw = picture.width();
    const int sh = picture.height();
    const int xs[] = {0, px(mx), sw - px(mx), sw};
    const int ys[] = {0, px(my), sh - px(my), sh};
    // QRect::right() is the last pixel inside (width - 1), so + 1 gives the edge just past the
    // target.
    const int xt[] = {target.left(), target.left() + mx, target.right() + 1 - mx,
                      target.right() + 1};
    const int yt[] = {target.top(), target.top() + my, target.bottom() + 1 - my,
                      target.bottom() + 1};
    // Nine cells: corners are copied at their own size, edge cells stretch along one axis and the
    // centre along both. Cells that are empty (margin 0) are skipped.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRect src(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            const QRect dst(xt[col], yt[row], xt[col + 1] - xt[col], yt[row + 1] - yt[row]);
            if (!src.isEmpty() && !dst.isEmpty())
                p.drawPixmap(dst, picture, src);
        }
}

} // namespace controls
