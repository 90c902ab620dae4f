// Picture radio buttons: a tile with a symbol, silver when off and lit blue when chosen.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>

#include <cmath>

namespace picgen {

using namespace pictures;

namespace {

QRectF Tile(const Frame& f) {
    // Tile paints the tile's background and returns the inner area for the symbol, so every tile
    // look calls it before drawing. The square has side min side - 2, the plate is 2 px inside it,
    // and the returned area is 8 px inside. A 40 x 30 frame gives a 28 px square, a 24 px plate
    // and a 12 x 12 area.
    const qreal s = std::min(f.r.width(), f.r.height()) - 2;
    const QRectF t(f.r.center().x() - s / 2, f.r.center().y() - s / 2, s, s);
    if (f.state == 1) {
        Glow(f.p, t.center(), s * 0.62, Colour(kAccent));
        BluePlate(f.p, t.adjusted(2, 2, -2, -2), 7, true);
    } else
        MetalPlate(f.p, t.adjusted(2, 2, -2, -2), 7);
    return t.adjusted(8, 8, -8, -8);
}

QColor Ink(const Frame& f) {
    // Ink follows the same frame test as Tile: white on the lit blue frame 1, kBlueMid on the
    // silver off tile.
    return f.state == 1 ? QColor(0xff, 0xff, 0xff) : Colour(kBlueMid);
}

void UnderWater(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(QPen(Ink(f), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath w;
        // Waves sit at 45%, 67% and 89% of the height, each an S-curve bowing 5 px up and then
        // down.
        const qreal y = r.top() + r.height() * (0.45 + 0.22 * i);
        w.moveTo(r.left(), y);
        w.cubicTo(r.left() + r.width() * 0.3, y - 5, r.left() + r.width() * 0.6, y + 5, r.right(),
                  y);
        p.drawPath(w);
    }
    // Bubbles step right by 20% of the width, rise 1.5 px and grow by 0.5 px per step.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.2 * i), r.top() + 5 - i * 1.5),
                      1.6 + i * 0.5, 1.6 + i * 0.5);
}

void Auditorium(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(Qt::NoPen);
    p.setBrush(Ink(f));
    QPainterPath roof;
    roof.moveTo(r.left(), r.top() + 8);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right(), r.top() + 8);
    roof.closeSubpath();
    p.drawPath(roof);
    // Four columns, 3 px wide, are spaced (width - 6) / 3 apart. The last starts 4 px from the
    // right and ends 1 px inside it. They run from below the 8 px roof down to the 3 px base.
    for (int i = 0; i < 4; ++i)
        p.drawRect(
            QRectF(r.left() + 2 + i * (r.width() - 6) / 3.0, r.top() + 10, 3, r.height() - 14));
    p.drawRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3));
}

void Bathroom(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(QPen(Ink(f), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath tub;
    tub.moveTo(r.left(), r.center().y() + 2);
    tub.lineTo(r.right(), r.center().y() + 2);
    // The tub's rim is 2 px below the middle. Two quadratic curves meet at the bottom centre to
    // round the base.
    tub.quadTo(r.right(), r.bottom(), r.center().x(), r.bottom());
    tub.quadTo(r.left(), r.bottom(), r.left(), r.center().y() + 2);
    p.drawPath(tub);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink(f));
    for (int i = 0; i < 3; ++i) {
        QPainterPath drop;
        // Drops sit at 25%, 50% and 75% of the width, and the middle one is 4 px lower.
        const QPointF c(r.left() + r.width() * (0.25 + 0.25 * i), r.top() + 5 + (i % 2) * 4);
        drop.moveTo(c - QPointF(0, 4));
        drop.quadTo(c + QPointF(3, 2), c + QPointF(0, 3));
        drop.quadTo(c + QPointF(-3, 2), c - QPointF(0, 4));
        p.drawPath(drop);
    }
}

void SewerPipe(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(QPen(Ink(f), 2.0));
    p.setBrush(Qt::NoBrush);
    // The outer ellipse 7 px from the right is the pipe's open end, and the two lines are its
    // walls. The smaller ellipse at the same centre is the bore.
    p.drawEllipse(QPointF(r.right() - 7, r.center().y()), 6, r.height() / 2 - 2);
    p.drawLine(QPointF(r.left(), r.top() + 2), QPointF(r.right() - 7, r.top() + 2));
    p.drawLine(QPointF(r.left(), r.bottom() - 2), QPointF(r.right() - 7, r.bottom() - 2));
    p.drawEllipse(QPointF(r.right() - 7, r.center().y()), 2.5, r.height() / 4);
}

void Arena(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(QPen(Ink(f), 2.0));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Each ellipse is 4 px narrower and 3 px shorter on every side than the one before. The
        // first is inset 4 px at the top and 1 px at the bottom.
        const QRectF e = r.adjusted(i * 4.0, i * 3.0 + 4, -i * 4.0, -i * 3.0 - 1);
        p.drawEllipse(e);
    }
}

void Headphone(const Frame& f) {
    HeadphoneSymbol(f.p, Tile(f), Ink(f));
}

void Speaker(const Frame& f) {
    SpeakerSymbol(f.p, Tile(f), Ink(f), 2);
}

void MultiChannel(const Frame& f) {
    const QRectF r = Tile(f);
    QPainter& p = f.p;
    p.setPen(Qt::NoPen);
    p.setBrush(Ink(f));
    const QPointF c = r.center();
    for (int i = 0; i < 5; ++i) {
        // Five squares are 72° apart on an 11 px radius, with the first at -90° (the top). The 5.1
        // caption is centred among them.
        const qreal a = (i * 72.0 - 90.0) * 3.14159265 / 180.0;
        p.drawRoundedRect(QRectF(c.x() + std::cos(a) * 11 - 3, c.y() + std::sin(a) * 11 - 3, 6, 6),
                          1.5, 1.5);
    }
    Caption(p, QRectF(c.x() - 9, c.y() - 6, 18, 12), QStringLiteral("5.1"), Font(8, QFont::Black),
            Ink(f), false);
}

void Play(const Frame& f, bool stop) {
    QPainter& p = f.p;
    // Play skips Tile. It uses a square of side height - 4 with corner radius s/2, which makes a
    // circle; frame 1 glows kAlert for stop and kLampOn for play.
    const qreal s = f.r.height() - 4;
    const QRectF b(f.r.center().x() - s / 2, f.r.center().y() - s / 2, s, s);
    if (f.state == 1) {
        Glow(p, b.center(), s * 0.6, Colour(stop ? kAlert : kLampOn));
        BluePlate(p, b, s / 2, true);
    } else
        MetalPlate(p, b, s / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(f.state == 1 ? QColor(0xff, 0xff, 0xff) : Colour(kBlueMid));
    const QPointF c = b.center();
    if (stop)
        p.drawRoundedRect(QRectF(c.x() - s * 0.17, c.y() - s * 0.17, s * 0.34, s * 0.34), 1.5, 1.5);
    else {
        QPainterPath tri;
        tri.moveTo(c + QPointF(-s * 0.14, -s * 0.2));
        tri.lineTo(c + QPointF(s * 0.22, 0));
        tri.lineTo(c + QPointF(-s * 0.14, s * 0.2));
        tri.closeSubpath();
        p.drawPath(tri);
    }
}

} // namespace

// Each tile look maps to one helper, and the stop flag chooses between the two demo buttons. Any
// other look returns false.
bool PaintTile(Look look, const Frame& f) {
    switch (look) {
    case Look::EnvUnderWater:
        UnderWater(f);
        return true;
    case Look::EnvAuditorium:
        Auditorium(f);
        return true;
    case Look::EnvBathroom:
        Bathroom(f);
        return true;
    case Look::EnvSewerPipe:
        SewerPipe(f);
        return true;
    case Look::EnvArena:
        Arena(f);
        return true;
    case Look::PlayHeadphone:
        Headphone(f);
        return true;
    case Look::PlaySpeaker:
        Speaker(f);
        return true;
    case Look::PlayAc3:
        MultiChannel(f);
        return true;
    case Look::DemoPlay:
        Play(f, false);
        return true;
    case Look::DemoStop:
        Play(f, true);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
