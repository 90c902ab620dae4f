// Skins of the controls: switches, glyphs, slider parts and button faces.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace picgen {

using namespace pictures;

namespace {

void Switch(const Frame& f, bool on) {
    QPainter& p = f.p;
    // The track is inset 1 px at the ends and 2 px top and bottom. A corner radius of half its
    // height gives round ends.
    const QRectF track = f.r.adjusted(1, 2, -1, -2);
    const qreal rad = track.height() / 2;
    QLinearGradient g(track.topLeft(), track.bottomLeft());
    if (on) {
        g.setColorAt(0.0, Colour(0x1b5fb5));
        g.setColorAt(1.0, Colour(kAccent));
    } else {
        g.setColorAt(0.0, Colour(0x2a3446));
        g.setColorAt(1.0, Colour(0x4d5a6e));
    }
    p.setPen(QPen(Colour(kNavyDeep), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(track, rad, rad);
    // Lamp on the free side.
    const QPointF lamp(on ? track.left() + rad + 1 : track.right() - rad - 1, track.center().y());
    if (on)
        Glow(p, lamp, 7, Colour(kGlow));
    p.setPen(Qt::NoPen);
    p.setBrush(on ? Colour(0xe8fbff) : Colour(0x1a2230));
    p.drawEllipse(lamp, 2.6, 2.6);
    // Knob.
    const QPointF knob(on ? track.right() - rad : track.left() + rad, track.center().y());
    QRadialGradient k(knob - QPointF(3, 4), rad * 1.4);
    k.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    k.setColorAt(0.7, Colour(kSilver));
    k.setColorAt(1.0, Colour(kSilverDark));
    p.setPen(QPen(Colour(kSilverDark).darker(140), 1.0));
    p.setBrush(k);
    // The knob's radius is 1.5 px less than the track's half height, so it sits inside the track's
    // outline.
    p.drawEllipse(knob, rad - 1.5, rad - 1.5);
}

// The round glyph of a radio button: a well, lit when checked.
void Radio(const Frame& f) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    // The rim fills the disc, and the well is drawn 2 px smaller on top, leaving a 2 px ring of
    // rim.
    const qreal r = f.r.height() / 2 - 1;
    QLinearGradient rim(f.r.topLeft(), f.r.bottomLeft());
    rim.setColorAt(0.0, Colour(kSilverDark));
    rim.setColorAt(1.0, Colour(kSilverLight));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    QRadialGradient well(c + QPointF(0, -2), r);
    well.setColorAt(0.0, Colour(0x33425c));
    well.setColorAt(1.0, Colour(kNavyDeep));
    p.setBrush(well);
    p.drawEllipse(c, r - 2, r - 2);
    // Only frame 1 gets the glow and dot; any other frame index shows the empty well.
    if (f.state == 1) {
        Glow(p, c, r + 1, Colour(kAccent));
        QRadialGradient dot(c - QPointF(1, 1.5), r * 0.6);
        dot.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
        dot.setColorAt(1.0, Colour(kAccent));
        p.setBrush(dot);
        p.drawEllipse(c, r * 0.45, r * 0.45);
    }
}

void Check(const Frame& f) {
    QPainter& p = f.p;
    // The outer box is inset 1.5 px, and the well is inset a further 2 px inside it.
    const QRectF box = f.r.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, Colour(kSilverDark));
    g.setColorAt(1.0, Colour(kSilverLight));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, 3, 3);
    QLinearGradient w(box.topLeft(), box.bottomLeft());
    w.setColorAt(0.0, Colour(0x2f3d55));
    w.setColorAt(1.0, Colour(kNavy));
    p.setBrush(w);
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 2, 2);
    if (f.state == 1) {
        Glow(p, box.center(), box.width() * 0.6, Colour(kAccent));
        QPainterPath tick;
        // Tick points are fractions of the box, so the tick scales with it. In a 16 px box they
        // fall 3.2, 6.7 and 13.1 px across, at 8.3, 11.8 and 4.2 px down.
        tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
        tick.lineTo(box.left() + box.width() * 0.82, box.top() + box.height() * 0.26);
        p.setPen(QPen(Colour(0xeaffff), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
}

void Lamp(const Frame& f) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    const qreal r = f.r.height() / 2 - 1.5;
    // Frame 1 is lit: it gets the glow and the bright gradient. Every other frame gets the dark
    // gradient.
    if (f.state == 1)
        Glow(p, c, r + 2, Colour(kLampOn));
    QRadialGradient g(c - QPointF(1, 1.5), r * 1.2);
    if (f.state == 1) {
        g.setColorAt(0.0, QColor(0xf0, 0xff, 0xf4));
        g.setColorAt(1.0, Colour(0x19b65a));
    } else {
        g.setColorAt(0.0, Colour(0x4e6a8e));
        g.setColorAt(1.0, Colour(0x142238));
    }
    p.setPen(QPen(Colour(kSilverDark), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void Track(const Frame& f, bool vertical) {
    QPainter& p = f.p;
    // The groove is inset 3 px across its thickness and 1 px along its length. rad is half the
    // thickness, so the ends are fully rounded.
    const QRectF groove = vertical ? f.r.adjusted(3, 1, -3, -1) : f.r.adjusted(1, 3, -1, -3);
    const qreal rad = (vertical ? groove.width() : groove.height()) / 2;
    QLinearGradient g = vertical ? QLinearGradient(groove.topLeft(), groove.topRight())
                                 : QLinearGradient(groove.topLeft(), groove.bottomLeft());
    g.setColorAt(0.0, Colour(0x0b1424));
    g.setColorAt(0.6, Colour(0x22324e));
    g.setColorAt(1.0, Colour(0x3b4d6b));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(groove, rad, rad);
    // A thin lit line along the middle.
    p.setPen(QPen(Colour(kAccent, 150), 1.0));
    // The lit line stops rad short of each end so it stays between the rounded caps.
    if (vertical)
        p.drawLine(QPointF(groove.center().x(), groove.top() + rad),
                   QPointF(groove.center().x(), groove.bottom() - rad));
    else
        p.drawLine(QPointF(groove.left() + rad, groove.center().y()),
                   QPointF(groove.right() - rad, groove.center().y()));
}

void Thumb(const Frame& f, bool vertical) {
    QPainter& p = f.p;
    const QRectF body = f.r.adjusted(0.5, 0.5, -0.5, -0.5);
    // A vertical thumb is shaded top to bottom and a horizontal one left to right. Stops at 0.45
    // and 0.55 make a sharp step in the middle.
    QLinearGradient g = vertical ? QLinearGradient(body.topLeft(), body.bottomLeft())
                                 : QLinearGradient(body.topLeft(), body.topRight());
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.45, Colour(kSilver));
    g.setColorAt(0.55, Colour(kSilverMid));
    g.setColorAt(1.0, Colour(kSilverDark));
    p.setPen(QPen(Colour(0x4a5566), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    p.setPen(QPen(Colour(kBlueMid), 2.0));
    // The grip line runs across the thumb, 4 px in from each edge: horizontal on a vertical thumb,
    // vertical on a horizontal one.
    if (vertical)
        p.drawLine(QPointF(body.left() + 4, body.center().y()),
                   QPointF(body.right() - 4, body.center().y()));
    else
        p.drawLine(QPointF(body.center().x(), body.top() + 4),
                   QPointF(body.center().x(), body.bottom() - 4));
}

// Silver face of a glyph button: up, hot (mouse over) and down.
void EfFace(const Frame& f) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Frame 2 (down) gets a flat, darker gradient and no inner highlight. Frame 1 (hot) gets a
    // white top and a 1.5 px kAccent outline. Frame 0 is plain up.
    if (f.state == 2) {
        g.setColorAt(0.0, Colour(kSilverMid));
        g.setColorAt(1.0, Colour(kSilver));
    } else {
        g.setColorAt(0.0, f.state == 1 ? QColor(0xff, 0xff, 0xff) : Colour(kSilverLight));
        g.setColorAt(0.5, Colour(kSilver));
        g.setColorAt(1.0, Colour(kSilverMid));
    }
    p.setPen(QPen(f.state == 1 ? Colour(kAccent) : Colour(kSilverDark), f.state == 1 ? 1.5 : 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
    if (f.state != 2) {
        p.setPen(QPen(QColor(255, 255, 255, 190), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    }
}

void RzFace(const Frame& f, bool down) {
    QPainter& p = f.p;
    // The plate's last flag is the inverse of down. The down face also gets a translucent black
    // overlay inset 1 px.
    BluePlate(p, f.r, 5, !down);
    if (down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(f.r.adjusted(1, 1, -1, -1), 4, 4);
    }
}

// Symbols that SymbolPath can draw on a glyph button.
enum class Symbol {
    Plus,
    Minus,
    Edit,
    Close,
    Minimize,
    ArrowUp,
    ArrowDown,
    Relock,
    Reset,
    Load,
    Save,
    Delete
};

void SymbolPath(QPainter& p, const QRectF& r, Symbol s, const QColor& ink) {
    // The stroke scales with the rect but never goes below 1.6 px. A 20 px rect gives 2.8 px; a 10
    // px rect would give 1.4, clamped to 1.6.
    p.setPen(QPen(ink, std::max<qreal>(1.6, r.height() * 0.14), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // Most strokes reach h = 26% of the height from the centre; 5.2 px for a 20 px rect.
    const qreal h = r.height() * 0.26;
    switch (s) {
    case Symbol::Plus:
        p.drawLine(c - QPointF(h, 0), c + QPointF(h, 0));
        p.drawLine(c - QPointF(0, h), c + QPointF(0, h));
        break;
    case Symbol::Minus:
        p.drawLine(c - QPointF(h, 0), c + QPointF(h, 0));
        break;
    case Symbol::Close:
        p.drawLine(c - QPointF(h, h), c + QPointF(h, h));
        p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
        break;
    case Symbol::Minimize:
        p.drawLine(c + QPointF(-h, h * 0.8), c + QPointF(h, h * 0.8));
        break;
    case Symbol::ArrowUp:
        p.drawLine(c + QPointF(-h, h * 0.5), c + QPointF(0, -h * 0.6));
        p.drawLine(c + QPointF(0, -h * 0.6), c + QPointF(h, h * 0.5));
        break;
    case Symbol::ArrowDown:
        p.drawLine(c + QPointF(-h, -h * 0.5), c + QPointF(0, h * 0.6));
        p.drawLine(c + QPointF(0, h * 0.6), c + QPointF(h, -h * 0.5));
        break;
    case Symbol::Relock: {
        // A circling arrow: lock on again.
        const QRectF ring(c.x() - h * 1.1, c.y() - h * 1.1, h * 2.2, h * 2.2);
        // The arc runs from 60° through 280°, leaving a gap from 340° to 60° at the upper right.
        // The arrow tip sits at the arc's 60° start: cos 60° = 0.5 and sin 60° ≈ 0.87, negated
        // because y grows downward.
        p.drawArc(ring, 60 * 16, 280 * 16);
        const QPointF tip = c + QPointF(h * 1.1 * 0.5, -h * 1.1 * 0.87);
        p.drawLine(tip, tip + QPointF(-h * 0.7, -h * 0.15));
        p.drawLine(tip, tip + QPointF(-h * 0.05, h * 0.7));
        break;
    }
    case Symbol::Reset: {
        // A circling arrow.
        const QRectF ring(c.x() - h * 1.1, c.y() - h * 1.1, h * 2.2, h * 2.2);
        // The arc starts at 100° and spans 290°, ending at 30°. The tip lies near the 100° start
        // point, and its two strokes point right.
        p.drawArc(ring, 100 * 16, 290 * 16);
        const QPointF tip(c.x() - h * 0.2, c.y() - h * 1.1);
        p.drawLine(tip, tip + QPointF(h * 0.6, -h * 0.45));
        p.drawLine(tip, tip + QPointF(h * 0.6, h * 0.45));
        break;
    }
    case Symbol::Load:
        // An arrow down into a tray.
        p.drawLine(c + QPointF(0, -h * 1.2), c + QPointF(0, h * 0.4));
        p.drawLine(c + QPointF(-h * 0.6, -h * 0.2), c + QPointF(0, h * 0.4));
        p.drawLine(c + QPointF(h * 0.6, -h * 0.2), c + QPointF(0, h * 0.4));
        p.drawLine(c + QPointF(-h * 1.1, h * 0.5), c + QPointF(-h * 1.1, h * 1.1));
        p.drawLine(c + QPointF(-h * 1.1, h * 1.1), c + QPointF(h * 1.1, h * 1.1));
        p.drawLine(c + QPointF(h * 1.1, h * 1.1), c + QPointF(h * 1.1, h * 0.5));
        break;
    case Symbol::Save: {
        // A disk with its label and shutter.
        const QRectF disk(c.x() - h * 1.1, c.y() - h * 1.1, h * 2.2, h * 2.2);
        p.drawRoundedRect(disk, 1.5, 1.5);
        p.drawLine(QPointF(disk.left() + h * 0.5, disk.top()),
                   QPointF(disk.left() + h * 0.5, disk.top() + h * 0.7));
        p.drawLine(QPointF(disk.left() + h * 0.5, disk.top() + h * 0.7),
                   QPointF(disk.right() - h * 0.5, disk.top() + h * 0.7));
        p.drawLine(QPointF(disk.right() - h * 0.5, disk.top() + h * 0.7),
                   QPointF(disk.right() - h * 0.5, disk.top()));
        break;
    }
    case Symbol::Delete:
        // A bin.
        p.drawLine(c + QPointF(-h * 1.1, -h * 0.8), c + QPointF(h * 1.1, -h * 0.8));
        p.drawLine(c + QPointF(-h * 0.35, -h * 1.15), c + QPointF(h * 0.35, -h * 1.15));
        p.drawLine(c + QPointF(-h * 0.8, -h * 0.8), c + QPointF(-h * 0.6, h * 1.15));
        p.drawLine(c + QPointF(-h * 0.6, h * 1.15), c + QPointF(h * 0.6, h * 1.15));
        p.drawLine(c + QPointF(h * 0.6, h * 1.15), c + QPointF(h * 0.8, -h * 0.8));
        p.drawLine(c + QPointF(0, -h * 0.3), c + QPointF(0, h * 0.7));
        break;
    case Symbol::Edit: {
        // Three faders.
        const qreal w = r.width() * 0.5;
        for (int i = 0; i < 3; ++i) {
            const qreal x = c.x() - w / 2 + i * w / 2;
            p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, c.y() - h * 1.2), QPointF(x, c.y() + h * 1.2));
            const qreal y = c.y() + (i == 1 ? -h * 0.6 : h * 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawRoundedRect(QRectF(x - 3, y - 2, 6, 4), 1, 1);
        }
        break;
    }
    }
}

// A round metal button with a symbol; frame 1 is pressed (or the picture is the pressed one).
void GlyphButton(const Frame& f, Symbol s, bool pressed = false) {
    QPainter& p = f.p;
    // The button is drawn down either because the look is the pressed picture or because this is
    // frame 1.
    const bool down = pressed || f.state == 1;
    const qreal d = std::min(f.r.width(), f.r.height()) - 2;
    // A frame wider than 1.5 times its height becomes a pill filling the frame. Otherwise a
    // centred circle of diameter min side - 2 is drawn. A 40 x 20 frame gives a pill; a 30 x 20
    // frame gives an 18 px circle.
    const bool wide = f.r.width() > f.r.height() * 1.5;
    const QRectF body = wide ? f.r.adjusted(1, 1, -1, -1)
                             : QRectF(f.r.center().x() - d / 2, f.r.center().y() - d / 2, d, d);
    const qreal rad = wide ? body.height() / 2 : d / 2;
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    // Down swaps the gradient's ends so the light comes from below.
    g.setColorAt(0.0, down ? Colour(kSilverMid) : QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.5, Colour(kSilver));
    g.setColorAt(1.0, down ? Colour(kSilverLight) : Colour(kSilverDark));
    p.setPen(QPen(Colour(0x4a5566), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(body, rad, rad);
    const QColor ink = s == Symbol::Close ? Colour(0xb8242a) : Colour(kBlueMid);
    // Pressing shifts the symbol 0.5 px right and 1 px down. Close alone uses a separate ink
    // colour.
    SymbolPath(p, body.translated(down ? 0.5 : 0, down ? 1 : 0), s, ink);
}

// A loudspeaker, crossed out in the muted frame.
void MuteGlyph(const Frame& f) {
    QPainter& p = f.p;
    // Frame 1 is the muted state.
    const bool muted = f.state == 1;
    const QRectF body = f.r.adjusted(1, 1, -1, -1);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, muted ? Colour(kSilverMid) : QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.5, Colour(kSilver));
    g.setColorAt(1.0, muted ? Colour(kSilverLight) : Colour(kSilverDark));
    p.setPen(QPen(Colour(0x4a5566), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
    const qreal s = body.height() - 6;
    // The icon is a square with side equal to the body height - 6. It is placed 0.8 of its side
    // left of the centre, leaving room on its right for the cross.
    const QRectF icon(body.center().x() - s * 0.8, body.top() + 3, s, s);
    SpeakerSymbol(p, icon, muted ? Colour(0x55647a) : Colour(kBlueMid), muted ? 0 : 2);
    if (!muted)
        return;
    // The cross sits half a symbol wide, starting just inside the icon's right edge at a quarter
    // of its height.
    const QRectF cross(icon.right() - s * 0.1, icon.top() + s * 0.25, s * 0.5, s * 0.5);
    p.setPen(QPen(Colour(0xb8242a), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.bottomLeft(), cross.topRight());
}

void KxTextButton(const Frame& f, const QString& text, bool lit) {
    QPainter& p = f.p;
    BluePlate(p, f.r.adjusted(0.5, 0.5, -0.5, -0.5), 5, lit);
    // lit picks both the plate's look and the caption colour.
    Caption(p, f.r, text, Font(10, QFont::Bold), lit ? QColor(0xff, 0xff, 0xff) : Colour(kSilver));
}

// The KX menu tag: a tab with a lamp; the caption is the label's, drawn over it.
void KxTag(const Frame& f, bool lit) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(1, 3, -1, -3);
    QPainterPath tab;
    // The tab has a pointed left end: the point is at mid-height, and its corners are 12 px in.
    // The right corners are rounded with a 6 px radius through quadratic curves.
    tab.moveTo(r.left() + 12, r.top());
    tab.lineTo(r.right() - 6, r.top());
    tab.quadTo(r.right(), r.top(), r.right(), r.top() + 6);
    tab.lineTo(r.right(), r.bottom() - 6);
    tab.quadTo(r.right(), r.bottom(), r.right() - 6, r.bottom());
    tab.lineTo(r.left() + 12, r.bottom());
    tab.lineTo(r.left(), r.center().y());
    tab.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, lit ? Colour(kBlueLight) : Colour(0x1c3360));
    g.setColorAt(1.0, lit ? Colour(kBlueMid) : Colour(kNavyDeep));
    p.setPen(QPen(lit ? Colour(kGlow) : Colour(kSilverDark), 1.0));
    p.setBrush(g);
    p.drawPath(tab);
    // The gloss starts 8 px in so it stays off the pointed end.
    Gloss(p, r.adjusted(8, 1, -1, 0), 4, lit ? 90 : 45);
    const QPointF lamp(r.left() + 18, r.center().y());
    if (lit)
        Glow(p, lamp, 8, Colour(kLampOn));
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? Colour(0xe0ffe9) : Colour(0x33445e));
    p.drawEllipse(lamp, 3.2, 3.2);
}

void MasterVolume(const Frame& f) {
    QPainter& p = f.p;
    // The 12 px glow is painted first, so the speaker is drawn over it.
    Glow(p, f.r.center(), 12, Colour(kAccent));
    SpeakerSymbol(p, f.r.adjusted(1, 1, -1, -1), Colour(kSilverLight), 2);
}

void MicEffectButton(const Frame& f) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    // The metal disc is shaded from a point up and to the left. In frame 1 a glow is added, and
    // the inner disc and microphone turn lit.
    const qreal r = f.r.height() / 2 - 2;
    QRadialGradient g(c - QPointF(4, 5), r * 1.5);
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.6, Colour(kSilver));
    g.setColorAt(1.0, Colour(kSilverDark));
    p.setPen(QPen(Colour(0x4a5566), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    if (f.state == 1)
        Glow(p, c, r, Colour(kAccent));
    p.setBrush(f.state == 1 ? Colour(kAccent) : Colour(0x55647a));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.55, r * 0.55);
    MicrophoneSymbol(p, QRectF(c.x() - r * 0.45, c.y() - r * 0.45, r * 0.9, r * 0.9),
                     f.state == 1 ? QColor(0xff, 0xff, 0xff) : Colour(kSilver));
}

} // namespace

bool PaintSkin(Look look, const Frame& f) {
    switch (look) {
    case Look::SwitchOn:
        Switch(f, true);
        return true;
    case Look::SwitchOff:
        Switch(f, false);
        return true;
    case Look::RadioGlyph:
        Radio(f);
        return true;
    case Look::CheckGlyph:
        Check(f);
        return true;
    case Look::MenuLamp:
        Lamp(f);
        return true;
    case Look::StatusLampOn:
        // The status lamps are built as a fixed frame 1 or 0, so they show that state whatever
        // frame index is passed in.
        Lamp({f.p, f.r, 1, f.colour});
        return true;
    case Look::StatusLampOff:
        Lamp({f.p, f.r, 0, f.colour});
        return true;
    case Look::GlyphRelock:
        GlyphButton(f, Symbol::Relock);
        return true;
    case Look::GlyphMute:
        MuteGlyph(f);
        return true;
    case Look::SliderTrackV:
        Track(f, true);
        return true;
    case Look::SliderTrackH:
        Track(f, false);
        return true;
    case Look::SliderThumbV:
        Thumb(f, true);
        return true;
    case Look::SliderThumbH:
        Thumb(f, false);
        return true;
    case Look::EfButtonFace:
        EfFace(f);
        return true;
    case Look::RzButtonUp:
        RzFace(f, false);
        return true;
    case Look::RzButtonDown:
        RzFace(f, true);
        return true;
    case Look::GlyphPlus:
        GlyphButton(f, Symbol::Plus);
        return true;
    case Look::GlyphMinus:
        GlyphButton(f, Symbol::Minus);
        return true;
    case Look::GlyphEdit:
        GlyphButton(f, Symbol::Edit);
        return true;
    case Look::GlyphClose:
        GlyphButton(f, Symbol::Close);
        return true;
    case Look::GlyphMinimize:
        GlyphButton(f, Symbol::Minimize);
        return true;
    case Look::GlyphArrowUp:
        GlyphButton(f, Symbol::ArrowUp);
        return true;
    case Look::GlyphArrowDown:
        GlyphButton(f, Symbol::ArrowDown);
        return true;
    case Look::EqResetUp:
    // Up and down Eq looks share a case; pressed is true only for the Down look.
    case Look::EqResetDown:
        GlyphButton(f, Symbol::Reset, look == Look::EqResetDown);
        return true;
    case Look::EqLoadUp:
    case Look::EqLoadDown:
        GlyphButton(f, Symbol::Load, look == Look::EqLoadDown);
        return true;
    case Look::EqSaveUp:
    case Look::EqSaveDown:
        GlyphButton(f, Symbol::Save, look == Look::EqSaveDown);
        return true;
    case Look::EqDeleteUp:
    case Look::EqDeleteDown:
        GlyphButton(f, Symbol::Delete, look == Look::EqDeleteDown);
        return true;
    case Look::ValueWindow:
        // The value window is only a plate, with its last flag false and no symbol.
        BluePlate(f.p, f.r.adjusted(0.5, 0.5, -0.5, -0.5), 5, false);
        return true;
    case Look::KxResetUp:
        // Each KX text button's lit flag is fixed by its look: RESET is lit in its up look, SAVE
        // in its on look.
        KxTextButton(f, QStringLiteral("RESET"), true);
        return true;
    case Look::KxResetDown:
        KxTextButton(f, QStringLiteral("RESET"), false);
        return true;
    case Look::KxSaveOff:
        KxTextButton(f, QStringLiteral("SAVE"), false);
        return true;
    case Look::KxSaveOn:
        KxTextButton(f, QStringLiteral("SAVE"), true);
        return true;
    case Look::KxMenuTag:
        // The plain tag takes lit from the frame index; the Up and Down looks fix it instead.
        KxTag(f, f.state == 1);
        return true;
    case Look::KxMenuTagUp:
        KxTag(f, false);
        return true;
    case Look::KxMenuTagDown:
        KxTag(f, true);
        return true;
    case Look::MasterVolume:
        MasterVolume(f);
        return true;
    case Look::MicEffectButton:
        MicEffectButton(f);
        return true;
    // Any look not listed returns false.
    default:
        return false;
    }
}

} // namespace picgen
