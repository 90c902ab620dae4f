// Devices and their states: speakers, headphones, microphones, power, jack-sense verdicts.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace picgen {

using namespace pictures;

namespace {

// Selects the icon DeviceIcon draws. NotConnected and Nothing share the same plug-and-socket
// picture, and only NotConnected adds the red slash.
enum class Device {
    Unknown,
    PowerSpeaker,
    NotConnected,
    Microphone,
    LineDevice,
    Headphone,
    NoSignal,
    Nothing
};

// Draws the icon for `d` inside r in the colour `ink`. Each case sets its own pen and brush, so no
// case relies on painter state left by another.
void DeviceIcon(QPainter& p, const QRectF& r, Device d, const QColor& ink) {
    switch (d) {
    case Device::Unknown:
        // The question mark is sized to 80% of the rect's height.
        Caption(p, r, QStringLiteral("?"), Font(r.height() * 0.8, QFont::Black), ink, false);
        break;
    case Device::PowerSpeaker: {
        // The speaker is squeezed into the left 80% of the rect, leaving the right side free for
        // the bolt.
        SpeakerSymbol(p, r.adjusted(0, 0, -r.width() * 0.2, 0), ink, 2);
        // The bolt of a powered speaker.
        QPainterPath bolt;
        // The bolt hangs from a point near the top right corner, with s at 75% of the height. The
        // zigzag outline runs through six points before it closes.
        const QPointF o(r.right() - r.width() * 0.22, r.top() + r.height() * 0.12);
        const qreal s = r.height() * 0.75;
        bolt.moveTo(o + QPointF(s * 0.12, 0));
        bolt.lineTo(o + QPointF(-s * 0.1, s * 0.5));
        bolt.lineTo(o + QPointF(s * 0.04, s * 0.5));
        bolt.lineTo(o + QPointF(-s * 0.06, s));
        bolt.lineTo(o + QPointF(s * 0.2, s * 0.38));
        bolt.lineTo(o + QPointF(s * 0.05, s * 0.38));
        bolt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(0xf0a020));
        p.drawPath(bolt);
        break;
    }
    case Device::NotConnected:
    case Device::Nothing: {
        // A plug away from its socket.
        p.setPen(QPen(ink, std::max<qreal>(1.5, r.height() * 0.08), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const qreal y = r.center().y();
        p.drawLine(QPointF(r.left(), y), QPointF(r.left() + r.width() * 0.3, y));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.28, y - r.height() * 0.12,
                                 r.width() * 0.2, r.height() * 0.24),
                          2, 2);
        p.drawRect(QRectF(r.left() + r.width() * 0.48, y - 1.2, r.width() * 0.12, 2.4));
        // The socket sits at the right end, with its radius at 26% of the height.
        Jack(p, QPointF(r.right() - r.height() * 0.28, y), r.height() * 0.26, Colour(kJackGray));
        if (d == Device::NotConnected) {
            // The red slash runs slightly diagonally across the gap between the plug and the
            // socket.
            p.setPen(QPen(Colour(kAlert), std::max<qreal>(1.5, r.height() * 0.07), Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(QPointF(r.center().x() + 2, r.top() + 3),
                       QPointF(r.center().x() - 4, r.bottom() - 3));
        }
        break;
    }
    case Device::Microphone:
        MicrophoneSymbol(p, r, ink);
        break;
    case Device::LineDevice: {
        // A player: a box with a disc.
        const QRectF box =
            r.adjusted(r.width() * 0.05, r.height() * 0.25, -r.width() * 0.05, -r.height() * 0.12);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 3, 3);
        p.drawEllipse(QPointF(box.left() + box.height() * 0.55, box.center().y()),
                      box.height() * 0.36, box.height() * 0.36);
        p.setBrush(ink);
        p.drawEllipse(QPointF(box.left() + box.height() * 0.55, box.center().y()), 1.5, 1.5);
        p.drawRect(
            QRectF(box.right() - box.width() * 0.4, box.center().y() - 1, box.width() * 0.3, 2));
        break;
    }
    case Device::Headphone:
        HeadphoneSymbol(p, r, ink);
        break;
    case Device::NoSignal: {
        // A flat line across the full width stands for the missing signal, with a red X drawn over
        // its centre.
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        p.setPen(QPen(Colour(kAlert), 2.0, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        const qreal h = r.height() * 0.3;
        p.drawLine(c - QPointF(h, h), c + QPointF(h, h));
        p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
        break;
    }
    }
}

// A light card with a rounded outline, drawn 1 px inside the frame, with the icon inset a further
// 8 px on every side.
void Mark(const Frame& f, Device d) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1.0, Colour(0xdfe7f1));
    p.setPen(QPen(Colour(kBlueLight), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    DeviceIcon(p, r.adjusted(8, 8, -8, -8), d, Colour(kBlueMid));
}

void Sense(const Frame& f, Device d, Rgb strip) {
    QPainter& p = f.p;
    // The whole frame is filled first, because this card's corners do not cover it.
    p.fillRect(f.r, Colour(kSilverLight));
    const QRectF r = f.r.adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1.0, Colour(0xd6e0ec));
    p.setPen(QPen(Colour(kSilverDark), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(strip));
    // The coloured strip is 3 px high, sits 6 px above the bottom edge, and is inset 4 px from
    // each side. The caller passes the jack colour for the sensed device.
    p.drawRoundedRect(QRectF(r.left() + 4, r.bottom() - 6, r.width() - 8, 3), 1.5, 1.5);
    // The icon is inset 10 px at the bottom, compared with 5 px at the top, so it stays clear of
    // the strip.
    DeviceIcon(p, r.adjusted(14, 5, -14, -10), d, Colour(kBlueMid));
}

void Verdict(const Frame& f, bool right) {
    QPainter& p = f.p;
    p.fillRect(f.r, QColor(0xff, 0xff, 0xff));
    const QPointF c = f.r.center();
    // The radius is half the height less 1, so the disc's edge stays inside the frame. The
    // gradient centre is shifted up and to the left to give a lit look.
    const qreal r = f.r.height() / 2 - 1;
    QRadialGradient g(c - QPointF(2, 3), r * 1.4);
    const QColor base = Colour(right ? kOk : kAlert);
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(1.0, base.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The white stroke width scales with the disc (28% of the radius). It draws a tick for a right
    // verdict and an X for a wrong one.
    p.setPen(QPen(QColor(0xff, 0xff, 0xff), r * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (right) {
        QPainterPath t;
        t.moveTo(c + QPointF(-r * 0.45, 0));
        t.lineTo(c + QPointF(-r * 0.1, r * 0.38));
        t.lineTo(c + QPointF(r * 0.5, -r * 0.38));
        p.drawPath(t);
    } else {
        const qreal h = r * 0.38;
        p.drawLine(c - QPointF(h, h), c + QPointF(h, h));
        p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
    }
}

void SpeakerBox(const Frame& f, bool on, bool sub) {
    QPainter& p = f.p;
    const QRectF box = f.r.adjusted(2, 2, -2, -2);
    // The glow is painted first, so the box covers its middle and only a halo remains visible.
    if (on)
        Glow(p, box.center(), box.height() * 0.75, Colour(kAccent));
    QLinearGradient g(box.topLeft(), box.topRight());
    g.setColorAt(0.0, on ? Colour(0x2a3a58) : Colour(0x7d8796));
    g.setColorAt(1.0, on ? Colour(0x101a2c) : Colour(0x5c6574));
    p.setPen(QPen(on ? Colour(kGlow) : Colour(0x4a515c), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(box, 3, 3);
    // The cone lambda captures `on` and the painter by reference. The same cone shape is used for
    // the single subwoofer driver and for both drivers of an ordinary speaker.
    auto cone = [&](QPointF c, qreal r) {
        QRadialGradient cg(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
        cg.setColorAt(0.0, on ? Colour(kSilverLight) : Colour(0xb4bac3));
        cg.setColorAt(0.8, on ? Colour(kSilverMid) : Colour(0x8d949e));
        cg.setColorAt(1.0, Colour(0x30363f));
        p.setPen(QPen(QColor(0x10, 0x10, 0x14), 1.0));
        p.setBrush(cg);
        p.drawEllipse(c, r, r);
        p.setBrush(on ? Colour(kBlueMid) : Colour(0x555c66));
        p.drawEllipse(c, r * 0.3, r * 0.3);
    };
    if (sub)
        cone(box.center() + QPointF(0, 1), box.height() * 0.36);
    else {
        // For an ordinary speaker, a small tweeter (radius 16% of the width) sits at 22% of the
        // height and a large woofer (34%) at 64%.
        cone(QPointF(box.center().x(), box.top() + box.height() * 0.22), box.width() * 0.16);
        cone(QPointF(box.center().x(), box.top() + box.height() * 0.64), box.width() * 0.34);
    }
}

void EarCup(const Frame& f, bool on, bool left) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(3, 2, -3, -2);
    if (on)
        Glow(p, r.center(), r.height() * 0.6, Colour(kAccent));
    // Headband stub towards the other ear.
    p.setPen(QPen(on ? Colour(kSilverLight) : Colour(0x7d8796), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The band's rect is shifted so that the top end of the arc meets the frame edge facing the
    // other cup. For the left cup this is the right edge, using the upper-left quadrant from 90°.
    // For the right cup it is the left edge, using the upper-right quadrant from 0°.
    const QRectF band(left ? r.left() + r.width() * 0.4 : r.left() - r.width() * 0.6, r.top(),
                      r.width() * 1.2, r.height() * 0.9);
    p.drawArc(band, left ? 90 * 16 : 0, 90 * 16);
    // The cup fills the lower part of the frame, from 38% of the height down to 96%, under the
    // band.
    const QRectF cup(r.left() + 1, r.top() + r.height() * 0.38, r.width() - 2, r.height() * 0.58);
    QLinearGradient g(cup.topLeft(), cup.bottomLeft());
    g.setColorAt(0.0, on ? Colour(kBlueLight) : Colour(0x9aa2ad));
    g.setColorAt(1.0, on ? Colour(kNavy) : Colour(0x5c6574));
    p.setPen(QPen(QColor(0x18, 0x1c, 0x24), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(cup, 5, 5);
    Caption(p, cup, left ? QStringLiteral("L") : QStringLiteral("R"), Font(9, QFont::Bold),
            QColor(0xff, 0xff, 0xff), false);
}

void PowerButton(const Frame& f, bool on) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    // The radius leaves 4 px of room, so the glow (radius r + 4) just reaches the frame edge.
    const qreal r = f.r.height() / 2 - 4;
    if (on)
        Glow(p, c, r + 4, Colour(kLampOn));
    QRadialGradient g(c - QPointF(6, 8), r * 1.6);
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.6, Colour(kSilver));
    g.setColorAt(1.0, Colour(kSilverDark));
    p.setPen(QPen(Colour(0x4a5566), 1.2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    const QColor ink = on ? Colour(0x16a64e) : Colour(0x9a3030);
    p.setPen(QPen(ink, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal s = r * 0.5;
    // The arc starts at 120° and spans 300°, ending at 60°. That leaves a 60° gap at the top, and
    // the stroke drawn next runs down through it.
    p.drawArc(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), 120 * 16, 300 * 16);
    p.drawLine(c - QPointF(0, s * 1.15), c - QPointF(0, s * 0.25));
}

void PowerLevel(const Frame& f, int level) {
    QPainter& p = f.p;
    MetalPlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    // Three bars rise in height (8, 14 and 20 px), spaced 34 px apart and all 26 px wide. The
    // first `level` bars are lit, so level 2 lights the two shorter bars. Any level of 3 or more
    // lights all three, and 0 or less lights none.
    for (int i = 0; i < 3; ++i) {
        const qreal h = 8.0 + i * 6.0;
        const QRectF bar(f.r.left() + 14 + i * 34.0, f.r.bottom() - 7 - h, 26, h);
        const bool lit = i < level;
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0.0, lit ? Colour(kGlow) : Colour(0x9aa4b2));
        g.setColorAt(1.0, lit ? Colour(kBlueMid) : Colour(0x6d7786));
        p.setPen(QPen(lit ? Colour(kNavy) : Colour(0x5a6270), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(bar, 2, 2);
    }
}

// A groove across the page between the on/off choice and the settings it governs.
void PowerBar(const Frame& f) {
    QPainter& p = f.p;
    QLinearGradient g(f.r.topLeft(), f.r.topRight());
    // The groove is transparent at both ends and reaches alpha 160 between 15% and 85% of the
    // width, so it fades out at the edges.
    g.setColorAt(0.0, Colour(kBlueMid, 0));
    g.setColorAt(0.15, Colour(kBlueMid, 160));
    g.setColorAt(0.85, Colour(kBlueMid, 160));
    g.setColorAt(1.0, Colour(kBlueMid, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(f.r.left(), f.r.top() + 1, f.r.width(), 2), 1, 1);
    // A thin white shine runs just under the groove, strongest at the middle and fading towards
    // both ends.
    QLinearGradient shine(f.r.topLeft(), f.r.topRight());
    shine.setColorAt(0.0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRect(QRectF(f.r.left(), f.r.top() + 3, f.r.width(), 1.5));
}

// The recessed plate the level picture and its three buttons sit on.
void PowerLevelPanel(const Frame& f) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(Colour(0x8c98aa), 1.0));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The 230 alpha lets a little of what lies beneath show through the recessed plate.
    g.setColorAt(0.0, QColor(0xdf, 0xe5, 0xec, 230));
    g.setColorAt(1.0, QColor(0xf5, 0xf7, 0xfa, 230));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    // A translucent white inner outline, one pixel in and with a one-pixel smaller radius, gives
    // the recessed edge.
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
}

// Light, so that the black captions on it read well.
void MicEffectBackground(const Frame& f) {
    QPainter& p = f.p;
    MetalPlate(p, f.r.adjusted(1, 1, -1, -1), 10);
    p.setPen(QPen(Colour(kAccent, 70), 1.0));
    // Five faint arcs, stepping 14 px to the left from near the right edge, each spanning -60° to
    // +60°, so they all open towards the right.
    for (int i = 0; i < 5; ++i) {
        const qreal x = f.r.right() - 20 - i * 14.0;
        p.drawArc(QRectF(x - 30, f.r.top() + 6, 60, f.r.height() - 12), -60 * 16, 120 * 16);
    }
}

// A flat red disc with a dark outline and a white X. Unlike Verdict, it does not clear the frame
// first and has no gradient.
void WrongMark(const Frame& f) {
    QPainter& p = f.p;
    const QPointF c = f.r.center();
    const qreal r = f.r.height() / 2 - 1;
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.0));
    p.setBrush(Colour(kAlert));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff), 2.2, Qt::SolidLine, Qt::RoundCap));
    const qreal h = r * 0.42;
    p.drawLine(c - QPointF(h, h), c + QPointF(h, h));
    p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
}

void GuideJack(const Frame& f, int kind) {
    QPainter& p = f.p;
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    // The jack centre sits 22 px in from the left. The symbol or cable to its right starts 40 px
    // in.
    const QPointF c(f.r.left() + 22, f.r.center().y());
    if (kind == 1) {
        // A universal jack: its collar shows every function it can take.
        const Rgb colours[] = {kJackGreen, kJackBlue, kJackPink};
        // Three 120° wedges, starting at 90°, in green, blue and pink. They have a 15 px radius
        // and the jack drawn over them has 10 px, so a coloured ring shows around it.
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(Colour(colours[i]));
            p.drawPie(QRectF(c.x() - 15, c.y() - 15, 30, 30), (90 + i * 120) * 16, 120 * 16);
        }
        Jack(p, c, 10, Colour(kJackGray));
        Caption(p, QRectF(f.r.left() + 40, f.r.top(), 22, f.r.height()), QStringLiteral("A"),
                Font(16, QFont::Black), Colour(kGlow));
        return;
    }
    // Kinds other than 1 draw a full-size jack in the frame's own colour: kind 2 adds a headphone,
    // and any other kind adds a cable.
    Jack(p, c, 15, f.colour);
    if (kind == 2)
        HeadphoneSymbol(p, QRectF(f.r.left() + 40, f.r.top() + 12, 22, 24), Colour(kSilverLight));
    else {
        // A cable leaving the jack.
        p.setPen(QPen(Colour(kSilverLight), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(f.r.left() + 40, c.y()), QPointF(f.r.right() - 6, c.y()));
        p.setPen(Qt::NoPen);
        p.setBrush(f.colour);
        p.drawRoundedRect(QRectF(f.r.left() + 40, c.y() - 5, 10, 10), 2, 2);
    }
}

// --- Microphone page illustrations -----------------------------------------------------------

void Panel(QPainter& p, const QRectF& r) {
    // The shared light card behind each microphone-page picture, inset half a pixel so its 1 px
    // outline stays sharp.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Colour(0xf7f9fc));
    g.setColorAt(1.0, Colour(0xd9e1eb));
    p.setPen(QPen(Colour(kSilverMid), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void Person(QPainter& p, QPointF head, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The head has a radius of 0.22 s. The shoulders are a closed curve from 0.3 s below the head
    // centre down to 0.95 s, 0.84 s wide at the bottom.
    p.drawEllipse(head, s * 0.22, s * 0.22);
    QPainterPath body;
    body.moveTo(head + QPointF(-s * 0.42, s * 0.95));
    body.quadTo(head + QPointF(-s * 0.4, s * 0.3), head + QPointF(0, s * 0.3));
    body.quadTo(head + QPointF(s * 0.4, s * 0.3), head + QPointF(s * 0.42, s * 0.95));
    body.closeSubpath();
    p.drawPath(body);
}

void Outlook(const Frame& f, int mode) {
    QPainter& p = f.p;
    Panel(p, f.r);
    const QPointF mic(f.r.center().x(), f.r.bottom() - 24);
    const QPointF talker(f.r.center().x(), f.r.top() + 34);
    // Mode 0 is off, with rings spreading all around. Mode 1 is a narrow beam (spread 26). Mode 2
    // is a wider beam (spread 44) with two microphones.
    if (mode == 0) {
        // Off: the microphone hears everything around it.
        p.setPen(QPen(Colour(kSilverDark, 160), 1.4));
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 4; ++i)
            p.drawEllipse(mic, 22.0 * i, 16.0 * i);
    } else {
        // The beam is painted before the person, so the talker sits on top of it. Its gradient
        // fades from alpha 180 at the microphone to 40 at the talker.
        QPainterPath beam;
        const qreal spread = mode == 1 ? 26 : 44;
        beam.moveTo(mic);
        beam.lineTo(talker + QPointF(-spread, -12));
        beam.quadTo(talker + QPointF(0, -34), talker + QPointF(spread, -12));
        beam.closeSubpath();
        QLinearGradient g(mic, talker);
        g.setColorAt(0.0, Colour(kAccent, 180));
        g.setColorAt(1.0, Colour(kAccent, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(beam);
    }
    Person(p, talker, 44, Colour(kBlueMid));
    // Noise sources at the sides: greyed out when the beam ignores them.
    const QColor noise = mode == 0 ? Colour(0xc0392b) : Colour(0xb8c0cc);
    for (int side = -1; side <= 1; side += 2) {
        const QPointF n(f.r.center().x() + side * 96.0, f.r.center().y() - 6);
        // The noise sources sit 96 px either side of the centre. When the mode is off they are red
        // with two waves. When a beam is on they are grey with no waves.
        SpeakerSymbol(p, QRectF(n.x() - 12, n.y() - 12, 24, 24), noise, mode == 0 ? 2 : 0);
    }
    if (mode == 2) {
        MicrophoneSymbol(p, QRectF(mic.x() - 26, mic.y() - 14, 24, 24), Colour(kNavy));
        MicrophoneSymbol(p, QRectF(mic.x() + 2, mic.y() - 14, 24, 24), Colour(kNavy));
    } else
        MicrophoneSymbol(p, QRectF(mic.x() - 12, mic.y() - 14, 24, 24), Colour(kNavy));
}

void Echo(const Frame& f, bool on, bool left) {
    QPainter& p = f.p;
    Panel(p, f.r);
    // `left` puts the speaker on the left and the microphone on the right, and the reverse when
    // false. The speaker is always drawn switched on. Its frame passes 0 for its third field and
    // keeps the caller's colour.
    const QRectF spk(left ? f.r.left() + 10 : f.r.right() - 42, f.r.top() + 14, 32, 40);
    SpeakerBox(Frame{p, spk, 0, f.colour}, true, false);
    // Sound from the speaker towards the microphone, stopped when cancelled.
    const qreal dir = left ? 1 : -1;
    const QPointF from(spk.center().x() + dir * 20, spk.center().y());
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(
            QPen(on ? Colour(kSilverMid) : Colour(0xd2542c), 2.0, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 8.0 + i * 8.0;
        p.drawArc(QRectF(from.x() - r, from.y() - r, 2 * r, 2 * r), left ? -40 * 16 : 140 * 16,
                  80 * 16);
    }
    const QRectF mic(left ? f.r.right() - 32 : f.r.left() + 8, f.r.bottom() - 46, 24, 36);
    MicrophoneSymbol(p, mic, Colour(kNavy));
    if (on) {
        // The shield is an arc placed 16 px from the microphone on the side facing the speaker,
        // drawn only when cancelling is on.
        const QPointF shield(mic.center().x() - dir * 16, mic.center().y() - 6);
        p.setPen(QPen(Colour(kAccent), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(shield.x() - 14, shield.y() - 14, 28, 28), left ? 110 * 16 : -70 * 16,
                  140 * 16);
    }
}

void Microphones(const Frame& f, int count) {
    QPainter& p = f.p;
    Panel(p, f.r);
    // The width is split into `count` equal cells, and one microphone is centred in each. Mono
    // uses 1 cell and stereo 2.
    const qreal w = f.r.width() / count;
    for (int i = 0; i < count; ++i) {
        const QRectF cell(f.r.left() + i * w, f.r.top(), w, f.r.height());
        const QRectF head(cell.center().x() - 9, cell.top() + 6, 18, 28);
        QLinearGradient g(head.topLeft(), head.topRight());
        g.setColorAt(0.0, Colour(kSilverDark));
        g.setColorAt(0.4, QColor(0xff, 0xff, 0xff));
        g.setColorAt(1.0, Colour(kSilverDark));
        p.setPen(QPen(Colour(0x4a5566), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(head, 9, 9);
        p.setPen(QPen(Colour(0x6d7786, 150), 0.8));
        // Three grille lines cross the head at 6, 12 and 18 px below its top.
        for (int k = 1; k < 4; ++k)
            p.drawLine(QPointF(head.left() + 2, head.top() + k * 6.0),
                       QPointF(head.right() - 2, head.top() + k * 6.0));
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(kNavy));
        p.drawRoundedRect(QRectF(cell.center().x() - 4, head.bottom(), 8, 12), 2, 2);
        p.drawRect(QRectF(cell.center().x() - 1.5, head.bottom() + 12, 3, 8));
    }
}

void Waveform(const Frame& f, bool clean, bool speech) {
    QPainter& p = f.p;
    Panel(p, f.r);
    if (speech) {
        // A speech bubble holding the wave.
        QPainterPath bubble;
        // The bubble leaves 18 px free at the bottom for the tail, which is merged into the same
        // path so it is drawn with a single outline.
        const QRectF b = f.r.adjusted(8, 8, -8, -18);
        bubble.addRoundedRect(b, 10, 10);
        QPainterPath tail;
        tail.moveTo(b.left() + 18, b.bottom() - 1);
        tail.lineTo(b.left() + 14, b.bottom() + 10);
        tail.lineTo(b.left() + 30, b.bottom() - 1);
        tail.closeSubpath();
        bubble = bubble.united(tail);
        p.setPen(QPen(clean ? Colour(kBlueMid) : Colour(kSilverDark), 1.4));
        p.setBrush(clean ? Colour(0xe4f2ff) : Colour(0xeceff3));
        p.drawPath(bubble);
    }
    QPainterPath w;
    // With the bubble, the wave sits 34 px below the top, inside it. Without the bubble, it sits
    // on the vertical centre.
    const qreal y0 = speech ? f.r.top() + 34 : f.r.center().y();
    const qreal left = f.r.left() + 16;
    const qreal width = f.r.width() - 32;
    unsigned state = 7u;
    // The wave has 81 points. The envelope sin(i·π/80) is 0 at both ends, so the wave tapers in
    // and out. The amplitude is 10 px inside the bubble and 16 px otherwise.
    for (int i = 0; i <= 80; ++i) {
        const qreal x = left + width * i / 80.0;
        qreal y = std::sin(i * 0.32) * (speech ? 10 : 16) * std::sin(i * 3.14159 / 80.0);
        if (!clean) {
            // The noise generator starts from the fixed value 7 on every call, so a noisy wave
            // comes out identical each time it is painted.
            state = state * 1103515245u + 12345u;
            // (state >> 16) % 15 gives 0..14, and subtracting 7 gives an offset of -7..7 px.
            y += static_cast<qreal>(static_cast<int>((state >> 16) % 15) - 7);
        }
        if (i == 0)
            w.moveTo(x, y0 + y);
        else
            w.lineTo(x, y0 + y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(clean ? Colour(kBlueMid) : Colour(0xc0392b), 2.0, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(w);
}

} // namespace

// Maps each look to its painter and arguments, and returns true once it has drawn. For any look
// not listed it draws nothing and returns false.
bool PaintDevice(Look look, const Frame& f) {
    switch (look) {
    case Look::SpeakerOn:
    case Look::SpeakerOff:
        SpeakerBox(f, look == Look::SpeakerOn, false);
        return true;
    case Look::SubwooferOn:
    case Look::SubwooferOff:
        SpeakerBox(f, look == Look::SubwooferOn, true);
        return true;
    case Look::HeadphoneLeftOn:
    case Look::HeadphoneLeftOff:
        EarCup(f, look == Look::HeadphoneLeftOn, true);
        return true;
    case Look::HeadphoneRightOn:
    case Look::HeadphoneRightOff:
        EarCup(f, look == Look::HeadphoneRightOn, false);
        return true;
    case Look::PowerEnabled:
    case Look::PowerDisabled:
        PowerButton(f, look == Look::PowerEnabled);
        return true;
    case Look::PowerLevelLow:
        PowerLevel(f, 1);
        return true;
    case Look::PowerLevelMid:
        PowerLevel(f, 2);
        return true;
    case Look::PowerLevelHigh:
        PowerLevel(f, 3);
        return true;
    case Look::PowerBar:
        PowerBar(f);
        return true;
    case Look::PowerLevelPanel:
        PowerLevelPanel(f);
        return true;
    case Look::MicEffectBackground:
        MicEffectBackground(f);
        return true;
    case Look::WrongMark:
        WrongMark(f);
        return true;
    case Look::GuideConnector:
        GuideJack(f, 0);
        return true;
    case Look::GuideUioAuto:
        GuideJack(f, 1);
        return true;
    case Look::GuideHeadphoneJack:
        GuideJack(f, 2);
        return true;
    case Look::MarkUnknown:
        Mark(f, Device::Unknown);
        return true;
    case Look::MarkPowerSpeaker:
        Mark(f, Device::PowerSpeaker);
        return true;
    case Look::MarkNotConnected:
        Mark(f, Device::NotConnected);
        return true;
    case Look::MarkMicrophone:
        Mark(f, Device::Microphone);
        return true;
    case Look::MarkLineDevice:
        Mark(f, Device::LineDevice);
        return true;
    case Look::MarkHeadphone:
        Mark(f, Device::Headphone);
        return true;
    case Look::VerdictRight:
    case Look::VerdictWrong:
        Verdict(f, look == Look::VerdictRight);
        return true;
    case Look::SenseHeadphone:
        // The strip colour under each sensed device uses the jack colours: green for headphones
        // and powered speakers, pink for microphones, blue for line devices, and grey for the
        // other looks.
        Sense(f, Device::Headphone, kJackGreen);
        return true;
    case Look::SenseNoSignal:
        Sense(f, Device::NoSignal, kJackGray);
        return true;
    case Look::SenseMicrophone:
        Sense(f, Device::Microphone, kJackPink);
        return true;
    case Look::SenseLineDevice:
        Sense(f, Device::LineDevice, kJackBlue);
        return true;
    case Look::SenseNothing:
        Sense(f, Device::Nothing, kJackGray);
        return true;
    case Look::SenseUnknown:
        Sense(f, Device::Unknown, kJackGray);
        return true;
    case Look::SensePowerSpeaker:
        Sense(f, Device::PowerSpeaker, kJackGreen);
        return true;
    case Look::MicOutlookBeamMono:
        Outlook(f, 1);
        return true;
    case Look::MicOutlookBeamStereo:
        Outlook(f, 2);
        return true;
    case Look::MicOutlookOff:
        Outlook(f, 0);
        return true;
    case Look::EchoLeftOff:
    case Look::EchoLeftOn:
        Echo(f, look == Look::EchoLeftOn, true);
        return true;
    case Look::EchoRightOff:
    case Look::EchoRightOn:
        Echo(f, look == Look::EchoRightOn, false);
        return true;
    case Look::MicMono:
        Microphones(f, 1);
        return true;
    case Look::MicStereo:
        Microphones(f, 2);
        return true;
    case Look::NoiseOff:
    case Look::NoiseOn:
        Waveform(f, look == Look::NoiseOn, false);
        return true;
    case Look::TalkOff:
    case Look::TalkOn:
        Waveform(f, look == Look::TalkOn, true);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
