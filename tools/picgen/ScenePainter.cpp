// The 3D demo: its sound sources, the listener's head and the scenes they move in.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace picgen {

using namespace pictures;

namespace {

// Radius is half the frame height less 1 so the outline stays inside the frame; a 20 px frame
// gives r = 9 and a 0.8 px pen. The sea gradient's centre sits up and to the left, and its radius
// is 1.5r so the falloff reaches past the rim.
void Earth(const Frame& f) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    const qreal r = f.r.height() / 2 - 1;
    QRadialGradient sea(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    sea.setColorAt(0.0, Colour(0x8fd3ff));
    sea.setColorAt(0.6, Colour(0x1f6fd0));
    sea.setColorAt(1.0, Colour(0x0b2a66));
    p.setPen(QPen(Colour(0x06183a), 0.8 * f.r.height() / 20));
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    // Saving here and restoring after the land keeps the disc clip to the three land ellipses, so
    // the highlight and any later painting are not cut to the globe.
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, r, r);
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(0x3fae55));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.2), r * 0.45, r * 0.32);
    p.drawEllipse(c + QPointF(r * 0.3, r * 0.35), r * 0.4, r * 0.28);
    p.drawEllipse(c + QPointF(r * 0.5, -r * 0.55), r * 0.22, r * 0.15);
    p.restore();
    // Restore has put back the outline pen set before the save, so the translucent highlight is
    // drawn with that same thin rim.
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.45), r * 0.25, r * 0.15);
}

void Bee(const Frame& f) {
    QPainter& p = f.p;
    // Drawn on a 20 x 20 grid, scaled to the picture's size.
    p.save();
    // Translate, then scale, so the fixed 20 x 20 coordinates below land on f.r. A 40 x 40 frame
    // gives a factor of 2, and pen widths scale with it, so the 0.6 wing pen paints 1.2 px.
    p.translate(f.r.topLeft());
    p.scale(f.r.width() / 20.0, f.r.height() / 20.0);
    // The centre is dropped 1.5 units below the grid's middle to leave room for the wings, which
    // are drawn above it.
    const QPointF c = QPointF(10, 10) + QPointF(0, 1.5);
    // Wings.
    p.setPen(QPen(QColor(0x60, 0x80, 0xa0), 0.6));
    p.setBrush(QColor(0xe6, 0xf4, 0xff, 220));
    p.drawEllipse(c + QPointF(-3, -5.5), 3.2, 4.5);
    p.drawEllipse(c + QPointF(2.5, -5.8), 3.0, 4.2);
    // Striped body.
    p.save();
    QPainterPath body;
    body.addEllipse(c, 7.5, 5.0);
    p.setClipPath(body);
    p.fillRect(QRectF(c.x() - 8, c.y() - 6, 16, 12), Colour(0xf5c518));
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(0x1c1c1c));
    // Stripes start at x offsets -4, 0 and 4 from the centre, each 1.8 wide and 12 tall, so they
    // span the body's full 10-unit height inside the clip.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(c.x() - 4 + i * 4.0, c.y() - 6, 1.8, 12));
    p.restore();
    p.setPen(QPen(Colour(0x1c1c1c), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.5, 5.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(0x1c1c1c));
    // The head's centre is 7.2 to the right, just inside the body's 7.5 horizontal radius, so it
    // overlaps the body's end.
    p.drawEllipse(c + QPointF(7.2, -0.5), 2.4, 2.4);
    // This undoes the translate and scale from the outer save, so the painter is back in picture
    // coordinates.
    p.restore();
}

void Head(const Frame& f, bool top) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    // The margin of 4 leaves room for parts that reach past r. In a 40 px frame r = 16, the
    // top-view nose tip is 1.18r ≈ 18.9 above the centre, and the ears reach 1.15r to each side.
    const qreal r = f.r.height() / 2 - 4;
    QRadialGradient skin(c - QPointF(r * 0.3, r * 0.4), r * 1.5);
    skin.setColorAt(0.0, Colour(0xf4f7fb));
    skin.setColorAt(0.6, Colour(0xb9c6d8));
    skin.setColorAt(1.0, Colour(0x5f7391));
    p.setPen(QPen(Colour(0x2b3a55), 1.0));
    p.setBrush(skin);
    // Ears.
    p.drawEllipse(c + QPointF(-r * 0.95, top ? 0 : r * 0.05), r * 0.2, r * 0.32);
    p.drawEllipse(c + QPointF(r * 0.95, top ? 0 : r * 0.05), r * 0.2, r * 0.32);
    if (top) {
        // Seen from above: the nose shows which way the listener faces.
        QPainterPath nose;
        nose.moveTo(c + QPointF(-r * 0.2, -r * 0.85));
        nose.lineTo(c + QPointF(0, -r * 1.18));
        nose.lineTo(c + QPointF(r * 0.2, -r * 0.85));
        nose.closeSubpath();
        p.drawPath(nose);
        // The head is drawn after the nose so its edge hides the nose's base.
        p.drawEllipse(c, r * 0.9, r * 0.95);
        p.setPen(QPen(Colour(kBlueMid, 140), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r * 0.5, r * 0.55);
    } else {
        p.drawEllipse(c, r * 0.82, r);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(0x2b3a55));
        p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.1), r * 0.09, r * 0.09);
        p.drawEllipse(c + QPointF(r * 0.3, -r * 0.1), r * 0.09, r * 0.09);
        p.setPen(QPen(Colour(0x2b3a55), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 200° and spanning 140° to 340° traces the lower part of the ellipse, a
        // smile.
        p.drawArc(QRectF(c.x() - r * 0.3, c.y() + r * 0.2, r * 0.6, r * 0.35), 200 * 16, 140 * 16);
    }
}

// A room seen from the front: back wall, floor grid to a vanishing point, sound rings.
void FrontRoom(const Frame& f, bool bee) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    // The vanishing point sits at 42% of the height; the floor line is 30 px below it.
    const QPointF vp(r.center().x(), r.top() + r.height() * 0.42);
    QLinearGradient wall(r.topLeft(), r.bottomLeft());
    wall.setColorAt(0.0, Colour(bee ? 0x17365a : kNavyDeep));
    wall.setColorAt(0.45, Colour(bee ? 0x2d5f7a : 0x1a3566));
    wall.setColorAt(1.0, Colour(bee ? 0x2f6a4a : 0x0d1c3a));
    p.fillRect(r, wall);
    // Floor grid.
    const qreal floorTop = vp.y() + 30;
    p.setPen(QPen(Colour(kAccent, 70), 1.0));
    // There are 17 rays (i = -8..8), spaced 14 px apart on the floor line and 70 px apart at the
    // bottom, so they fan out fivefold towards the viewer.
    for (int i = -8; i <= 8; ++i)
        p.drawLine(QPointF(vp.x() + i * 14.0, floorTop), QPointF(vp.x() + i * 70.0, r.bottom()));
    for (int i = 0; i < 7; ++i) {
        // Raising i/6 to the power 1.8 crowds the cross lines towards the horizon. For i = 3, t =
        // 0.5^1.8 ≈ 0.29, so the middle line sits 29% of the way down the floor. i = 0 lies on
        // floorTop and i = 6 on the bottom.
        const qreal t = std::pow(i / 6.0, 1.8);
        const qreal y = floorTop + t * (r.bottom() - floorTop);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    // A brighter line is redrawn over the grid at the floor's top edge.
    p.setPen(QPen(Colour(kGlow, 110), 1.2));
    p.drawLine(QPointF(r.left(), floorTop), QPointF(r.right(), floorTop));
    // Rings of sound around the listener's place.
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 5; ++i) {
        // Each ring grows by 34 x 10 px, and its alpha falls 126, 102, 78, 54, 30, so the outer
        // rings fade.
        p.setPen(QPen(Colour(kAccent, 150 - i * 24), 1.4));
        p.drawEllipse(QPointF(vp.x(), floorTop + 70), 34.0 * i, 10.0 * i);
    }
    if (bee) {
        // Flowers along the floor line.
        for (int i = 0; i < 7; ++i) {
            // Flowers are 52 px apart from 26 px in, and every other one is set 4 px lower.
            const QPointF c(r.left() + 26 + i * 52.0, floorTop - 6 + (i % 2) * 4);
            p.setPen(QPen(Colour(0x3f9a4a), 1.4));
            p.drawLine(c, c + QPointF(0, 12));
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 5; ++k) {
                // Five petals are placed 72° apart on a 3.5 px circle. The colour alternates by
                // flower with i % 2.
                const qreal a = k * 72.0 * 3.14159 / 180.0;
                p.setBrush(Colour(i % 2 ? 0xf6d24a : 0xf49ac1, 220));
                p.drawEllipse(c + QPointF(std::cos(a) * 3.5, std::sin(a) * 3.5), 2.6, 2.6);
            }
            p.setBrush(Colour(0xfff4c0));
            p.drawEllipse(c, 1.8, 1.8);
        }
    } else {
        // These offsets are in pixels from the frame's top-left corner, not scaled to its size.
        const QPointF notes[] = {{46, 60}, {300, 48}, {92, 118}, {262, 110}, {180, 36}};
        for (int i = 0; i < 5; ++i)
            NoteSymbol(p, r.topLeft() + notes[i], 14 + (i % 3) * 3, Colour(kGlow, 150 + i * 20));
    }
}

// The same room from above: floor plan, distance circles, compass ticks.
void TopRoom(const Frame& f, bool bee) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    QRadialGradient floor(r.center(), r.width() * 0.7);
    floor.setColorAt(0.0, Colour(bee ? 0x24546a : 0x1d3d74));
    floor.setColorAt(1.0, Colour(kNavyDeep));
    p.fillRect(r, floor);
    p.setPen(QPen(Colour(kAccent, 40), 1.0));
    // Grid lines are 20 px apart, starting 13 px in horizontally and 17 px in vertically.
    for (qreal x = r.left() + 13; x < r.right(); x += 20)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    for (qreal y = r.top() + 17; y < r.bottom(); y += 20)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 4; ++i) {
        // Circles of radius 30, 60, 90 and 120 alternate solid and dashed, with alpha 140, 110, 80
        // and 50.
        p.setPen(QPen(Colour(kAccent, 170 - i * 30), 1.2, i % 2 ? Qt::SolidLine : Qt::DashLine));
        p.drawEllipse(r.center(), 30.0 * i, 30.0 * i);
    }
    p.setPen(QPen(Colour(kGlow, 160), 1.2));
    // Twelve ticks at 30° steps start at radius 122, just outside the 120 circle. Those with k % 3
    // == 0 (every 90°) reach 134; the rest stop at 128.
    for (int k = 0; k < 12; ++k) {
        const qreal a = k * 30.0 * 3.14159 / 180.0;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(r.center() + d * 122, r.center() + d * (k % 3 ? 128 : 134));
    }
    if (bee) {
        // Honeycomb in one corner.
        p.setPen(QPen(Colour(0xf5c518, 110), 1.0));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                // There are 4 rows of 5 cells, 14 px apart across and 12 down. Odd rows shift half
                // a cell (7 px) so the cells interlock.
                const QPointF c(r.left() + 16 + col * 14.0 + (row % 2) * 7.0,
                                r.top() + 14 + row * 12.0);
                QPolygonF hex;
                for (int k = 0; k < 6; ++k) {
                    // Vertices at 30° + 60k on a 7 px radius give a hexagon with a point at top
                    // and bottom.
                    const qreal a = (60.0 * k + 30.0) * 3.14159 / 180.0;
                    hex << c + QPointF(std::cos(a) * 7, std::sin(a) * 7);
                }
                p.drawPolygon(hex);
            }
    } else {
        NoteSymbol(p, r.topLeft() + QPointF(30, 40), 16, Colour(kGlow, 170));
        NoteSymbol(p, r.topRight() + QPointF(-40, 250), 16, Colour(kGlow, 170));
    }
}

} // namespace

// Each look it knows maps to one helper; the flag picks the head's view or the room's bee or music
// variant. Any other look returns false.
bool PaintScene(Look look, const Frame& f) {
    switch (look) {
    case Look::Earth:
        Earth(f);
        return true;
    case Look::Bee:
        Bee(f);
        return true;
    case Look::HeadFront:
        Head(f, false);
        return true;
    case Look::HeadTop:
        Head(f, true);
        return true;
    case Look::SceneMusicFront:
        FrontRoom(f, false);
        return true;
    case Look::SceneBeeFront:
        FrontRoom(f, true);
        return true;
    case Look::SceneMusicTop:
        TopRoom(f, false);
        return true;
    case Look::SceneBeeTop:
        TopRoom(f, true);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
