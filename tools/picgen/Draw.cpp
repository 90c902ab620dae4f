/*
 * Shared drawing helpers for the picture painters: colour and font construction, plate
 * backgrounds, gloss and glow overlays, a grain pass over raw image pixels, and small symbols such
 * as jacks, sockets, speaker, headphone, microphone, note and emblem. Every painter helper takes a
 * QPainter plus a target rect or centre. Each one leaves the painter's pen and brush (and, for
 * Caption, its font) set to whatever it last used, so callers set their own before drawing
 * further. The symbol helpers fit their shape into a square of the rect's shorter side, centred in
 * it, so a wide rect keeps the proportions. BluePlate builds on Gloss, and Brush works on a QImage
 * directly rather than through a painter.
 */
#include "tools/picgen/Draw.h"

#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace picgen {

using namespace pictures;

// The given alpha replaces any alpha carried in the rgb value, so for example Colour(kBlueMid,
// 160) is the same blue at about 63% opacity.
QColor Colour(Rgb rgb, int alpha) {
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// The pixel size is rounded to the nearest whole pixel and kept at 1 or more, so 12.6 gives 13 and
// 0.3 gives 1. The weight is cast straight to QFont::Weight, which is why callers pass QFont::Bold
// or QFont::Black. Hinting is turned off so glyph shapes come out the same at any scale.
QFont Font(qreal pixels, int weight, bool italic) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The outline is drawn half a pixel in, so a 1 px pen falls on whole pixels. A translucent white
// ring one pixel further in, with a radius one smaller, then gives the raised edge.
void MetalPlate(QPainter& p, const QRectF& r, qreal radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Colour(kSilverLight));
    g.setColorAt(0.45, Colour(kSilver));
    g.setColorAt(1.0, Colour(kSilverMid));
    p.setPen(QPen(Colour(kSilverDark), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// When lit, every gradient stop moves one shade lighter, the outline takes the glow colour, and
// the gloss is stronger (alpha 110 instead of 70).
void BluePlate(QPainter& p, const QRectF& r, qreal radius, bool lit) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Colour(lit ? kBlueLight : kBlueMid));
    g.setColorAt(0.5, Colour(lit ? kBlueMid : kNavy));
    g.setColorAt(1.0, Colour(lit ? kBlueMid : kNavyDeep));
    p.setPen(QPen(Colour(lit ? kGlow : kSilverDark), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    Gloss(p, r.adjusted(1, 1, -1, -1), radius - 1, lit ? 110 : 70);
}

// The highlight line starts and ends `radius` in from each side, so it stays on the straight part
// of the top edge and clear of the rounded corners.
void SteelPlate(QPainter& p, const QRectF& r, qreal radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0x5a, 0x64, 0x72));
    g.setColorAt(1.0, QColor(0x2c, 0x33, 0x3e));
    p.setPen(QPen(QColor(0x1a, 0x1f, 0x27), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5),
               QPointF(r.right() - radius, r.top() + 1.5));
}

// Only the top half of r is covered. The white fades from `alpha` to alpha/6 using integer
// division, so 110 fades to 18 and 70 fades to 11. The radius is clamped at 0 because callers pass
// radius - 1, which goes negative when radius is 0.
void Gloss(QPainter& p, const QRectF& r, qreal radius, int alpha) {
    QRectF top(r.left(), r.top(), r.width(), r.height() * 0.5);
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    g.setColorAt(0.0, QColor(255, 255, 255, alpha));
    g.setColorAt(1.0, QColor(255, 255, 255, alpha / 6));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath path;
    path.addRoundedRect(top, std::max<qreal>(0, radius), std::max<qreal>(0, radius));
    p.drawPath(path);
}

// The glow fades from alpha 170 at the centre to 0 at `radius`. Any alpha already in `colour` is
// replaced.
void Glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient g(centre, radius);
    QColor inner = colour;
    inner.setAlpha(170);
    QColor outer = colour;
    outer.setAlpha(0);
    g.setColorAt(0.0, inner);
    g.setColorAt(1.0, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Adds a brushed-metal grain to the pixels of `area` in place. The area is first clipped to the
// image, so pixels outside it are never touched. The generator is seeded from `seed`, so the same
// seed always gives the same grain. Each pixel is read and written as a QRgb, which means the
// image has to be in a 32-bit format.
void Brush(QImage& image, const QRect& area, int strength, unsigned seed) {
    const QRect a = area.intersected(image.rect());
    unsigned state = seed * 2654435761u + 1u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) & 0xFF);
    };
    for (int y = a.top(); y <= a.bottom(); ++y) {
        // One grain per row, stretched along it, gives the brushed look.
        const int row = (next() % (2 * strength + 1)) - strength;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = a.left(); x <= a.right(); ++x) {
            const int d = row + ((next() % 3) - 1);
            const QRgb c = line[x];
            // Each channel is clamped to 0..255 so the offset cannot wrap around. Alpha is kept as
            // it was.
            line[x] = qRgba(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                            std::clamp(qBlue(c) + d, 0, 255), qAlpha(c));
        }
    }
}

// Four layers are painted in order, each over the last: the coloured collar (radius r, lit from
// the upper left), a steel ring at 0.58 r, the dark hole at 0.36 r, and a small highlight.
void Jack(QPainter& p, QPointF c, qreal r, const QColor& collar) {
    // Collar.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
    g.setColorAt(0.0, collar.lighter(150));
    g.setColorAt(0.6, collar);
    g.setColorAt(1.0, collar.darker(170));
    p.setPen(QPen(collar.darker(220), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Steel ring.
    const qreal ring = r * 0.58;
    QLinearGradient s(c - QPointF(0, ring), c + QPointF(0, ring));
    s.setColorAt(0.0, QColor(0xf0, 0xf2, 0xf5));
    s.setColorAt(1.0, QColor(0x70, 0x78, 0x84));
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawEllipse(c, ring, ring);
    // Hole.
    const qreal hole = r * 0.36;
    QRadialGradient h(c + QPointF(hole * 0.2, hole * 0.3), hole);
    h.setColorAt(0.0, QColor(0x30, 0x30, 0x34));
    h.setColorAt(1.0, QColor(0x05, 0x05, 0x08));
    p.setBrush(h);
    p.drawEllipse(c, hole, hole);
    // Highlight.
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(c + QPointF(-r * 0.42, -r * 0.48), r * 0.16, r * 0.11);
}

// Drawn from the outside in: a metal shell of radius r, the coloured insulator at 0.68 r, the pin
// ring at 0.32 r, and the dark centre at 0.17 r.
void RcaSocket(QPainter& p, QPointF c, qreal r, const QColor& ring) {
    QRadialGradient shell(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    shell.setColorAt(0.0, QColor(0xfa, 0xfa, 0xfa));
    shell.setColorAt(0.7, QColor(0xb8, 0xbe, 0xc6));
    shell.setColorAt(1.0, QColor(0x6c, 0x73, 0x7e));
    p.setPen(QPen(QColor(0x4a, 0x50, 0x58), 1.0));
    p.setBrush(shell);
    p.drawEllipse(c, r, r);
    QRadialGradient ins(c, r * 0.72);
    ins.setColorAt(0.0, ring.lighter(130));
    ins.setColorAt(1.0, ring.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(ins);
    p.drawEllipse(c, r * 0.68, r * 0.68);
    p.setBrush(QColor(0xd8, 0xdc, 0xe2));
    p.drawEllipse(c, r * 0.32, r * 0.32);
    p.setBrush(QColor(0x10, 0x10, 0x12));
    p.drawEllipse(c, r * 0.17, r * 0.17);
}

void OpticalPort(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x0c, 0x0c, 0x0e), 1.0));
    p.setBrush(QColor(0x22, 0x24, 0x28));
    p.drawRoundedRect(r, 2, 2);
    // The flap is inset by 20% of the port's size on each side.
    const QRectF flap =
        r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    QLinearGradient g(flap.topLeft(), flap.bottomLeft());
    g.setColorAt(0.0, QColor(0x4a, 0x4e, 0x56));
    g.setColorAt(1.0, QColor(0x14, 0x15, 0x18));
    p.setBrush(g);
    p.drawRoundedRect(flap, 1.5, 1.5);
    p.setPen(QPen(QColor(0xff, 0x40, 0x30, 200), 1.0));
    p.setBrush(QColor(0xff, 0x40, 0x30, 120));
    p.drawEllipse(flap.center(), 1.4, 1.4);
}

void Caption(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
             const QColor& colour, bool shadow) {
    p.setFont(font);
    // The shadow is drawn first, one pixel lower, so the text drawn next covers all of it except
    // the lower edge.
    if (shadow) {
        p.setPen(QColor(0, 0, 0, 120));
        p.drawText(r.translated(0, 1), Qt::AlignCenter, text);
    }
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// With s the shorter side of r, the body ends at x = 0.52 s. Each wave is an arc centred there,
// with radii 0.16 s, 0.30 s, 0.44 s and so on. The angles are in sixteenths of a degree, so every
// arc spans -45° to +45°. When waves is 0, only the body is drawn.
void SpeakerSymbol(QPainter& p, const QRectF& r, const QColor& colour, int waves) {
    const qreal s = std::min(r.width(), r.height());
    const QPointF o(r.center().x() - s / 2, r.center().y() - s / 2);
    QPainterPath body;
    body.moveTo(o + QPointF(s * 0.08, s * 0.36));
    body.lineTo(o + QPointF(s * 0.28, s * 0.36));
    body.lineTo(o + QPointF(s * 0.52, s * 0.14));
    body.lineTo(o + QPointF(s * 0.52, s * 0.86));
    body.lineTo(o + QPointF(s * 0.28, s * 0.64));
    body.lineTo(o + QPointF(s * 0.08, s * 0.64));
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, std::max<qreal>(1.0, s * 0.07), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < waves; ++i) {
        const qreal w = s * (0.16 + 0.14 * i);
        const QRectF arc(o.x() + s * 0.52 - w, o.y() + s * 0.5 - w, 2 * w, 2 * w);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

void HeadphoneSymbol(QPainter& p, const QRectF& r, const QColor& colour) {
    const qreal s = std::min(r.width(), r.height());
    const QRectF b(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, std::max<qreal>(1.2, s * 0.09), Qt::SolidLine, Qt::RoundCap));
    // The arc's rect reaches 0.3 s below the square, and only its upper half (0° to 180°) is
    // drawn. The band therefore comes down onto the cups, which are placed at half height.
    p.drawArc(b.adjusted(s * 0.12, s * 0.1, -s * 0.12, s * 0.3), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(b.left() + s * 0.06, b.top() + s * 0.5, s * 0.22, s * 0.36), s * 0.07,
                      s * 0.07);
    p.drawRoundedRect(QRectF(b.right() - s * 0.28, b.top() + s * 0.5, s * 0.22, s * 0.36), s * 0.07,
                      s * 0.07);
}

void MicrophoneSymbol(QPainter& p, const QRectF& r, const QColor& colour) {
    const qreal s = std::min(r.width(), r.height());
    const QRectF b(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(b.left() + s * 0.36, b.top() + s * 0.06, s * 0.28, s * 0.5), s * 0.14,
                      s * 0.14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, std::max<qreal>(1.0, s * 0.07), Qt::SolidLine, Qt::RoundCap));
    // The start of 180° with a 180° span draws the lower half of the ellipse, which forms the
    // holder cupped under the capsule.
    p.drawArc(QRectF(b.left() + s * 0.26, b.top() + s * 0.2, s * 0.48, s * 0.5), 180 * 16,
              180 * 16);
    p.drawLine(QPointF(b.center().x(), b.top() + s * 0.7),
               QPointF(b.center().x(), b.top() + s * 0.88));
    p.drawLine(QPointF(b.left() + s * 0.34, b.top() + s * 0.9),
               QPointF(b.right() - s * 0.34, b.top() + s * 0.9));
}

void NoteSymbol(QPainter& p, QPointF base, qreal size, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The rotation is wrapped in save/restore so that only the note head is tilted, while the stem
    // and flag stay upright. `base` is the centre of the head.
    p.save();
    p.translate(base);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), size * 0.32, size * 0.22);
    p.restore();
    p.setPen(QPen(colour, std::max<qreal>(1.0, size * 0.09)));
    const QPointF top = base + QPointF(size * 0.28, -size);
    p.drawLine(base + QPointF(size * 0.28, -size * 0.05), top);
    p.setPen(QPen(colour, std::max<qreal>(1.0, size * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, top + QPointF(size * 0.36, size * 0.28));
}

void VaneEmblem(QPainter& p, const QRectF& r, const QColor& colour) {
    // Three swept blades around a hub: the program's own mark.
    const QPointF c = r.center();
    const qreal s = std::min(r.width(), r.height()) / 2;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Each blade is drawn in its own rotated coordinates, 120° apart and offset by -30°.
        // Because the gradient is defined in those coordinates too, every blade is shaded the same
        // way relative to itself.
        p.save();
        p.translate(c);
        p.rotate(120.0 * i - 30.0);
        QPainterPath blade;
        blade.moveTo(0, -s * 0.12);
        blade.cubicTo(s * 0.35, -s * 0.9, s * 0.95, -s * 0.55, s * 0.98, -s * 0.05);
        blade.cubicTo(s * 0.7, -s * 0.32, s * 0.35, -s * 0.25, 0, s * 0.12);
        blade.closeSubpath();
        QLinearGradient g(QPointF(0, -s), QPointF(s, 0));
        g.setColorAt(0.0, colour.lighter(140));
        g.setColorAt(1.0, colour.darker(130));
        p.setBrush(g);
        p.drawPath(blade);
        p.restore();
    }
    p.setBrush(colour.lighter(160));
    p.drawEllipse(c, s * 0.16, s * 0.16);
}

} // namespace picgen
