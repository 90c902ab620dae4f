// Backgrounds: the menu band, the pages, the speaker room, the connection guide, UAJ pictures.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace picgen {

using namespace pictures;

namespace {

void Page(const Frame& f, bool kx) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    {
        // Brushed metal is worked on pixels, so it is made apart and laid down.
        QImage metal(r.size().toSize(), QImage::Format_ARGB32);
        QPainter mp(&metal);
        QLinearGradient g(QPointF(0, 0), QPointF(0, r.height()));
        g.setColorAt(0.0, Colour(0xe9eef4));
        g.setColorAt(0.5, Colour(0xdde4ec));
        g.setColorAt(1.0, Colour(0xc8d1dc));
        mp.fillRect(metal.rect(), g);
        mp.end();
        // The fixed seed 2009 makes the brushing the same on every run.
        Brush(metal, metal.rect(), 3, 2009);
        p.drawImage(r.topLeft(), metal);
    }
    // A diagonal sheen across the metal.
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    // The sheen peaks 35% along the diagonal and is clear again at 50%, so only the upper-left
    // part is brightened.
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);
    // Shadow under the menu band and the rim.
    QLinearGradient shade(r.topLeft(), r.topLeft() + QPointF(0, 10));
    shade.setColorAt(0.0, QColor(8, 19, 39, 120));
    shade.setColorAt(1.0, QColor(8, 19, 39, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 10), shade);
    // The kx variant adds a 26-pixel band at the bottom, fading from mid blue to faint accent from
    // left to right.
    if (kx) {
        QLinearGradient band(r.topLeft(), r.topRight());
        band.setColorAt(0.0, Colour(kBlueMid, 200));
        band.setColorAt(1.0, Colour(kAccent, 40));
        p.fillRect(QRectF(r.left(), r.bottom() - 26, r.width(), 26), band);
    }
    // The opacity of 0.035 is scoped by save and restore, so the faint 180-pixel emblem near the
    // lower-right corner does not dim the rim drawn after it.
    p.save();
    p.setOpacity(0.035);
    VaneEmblem(p, QRectF(r.right() - 190, r.bottom() - 200, 180, 180), Colour(kNavy));
    p.restore();
    p.setPen(QPen(Colour(kSilverDark), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.drawLine(QPointF(r.left() + 1, r.bottom() - 1.5), QPointF(r.right() - 1, r.bottom() - 1.5));
}

void Menu(const Frame& f, bool kx) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // kx uses darker grey-blue top and middle colours; both variants end in kNavyDeep.
    g.setColorAt(0.0, Colour(kx ? 0x1e2a3e : 0x163566));
    g.setColorAt(0.5, Colour(kx ? 0x121a28 : kNavy));
    g.setColorAt(1.0, Colour(kNavyDeep));
    p.fillRect(r, g);
    // Sound rings spreading from the right.
    p.setBrush(Qt::NoBrush);
    // Nine ellipses are centred 40 pixels beyond the right edge, with radii 40i by 30i. Alpha
    // 46−4i falls from 42 to 10, so the outer rings are faintest; the parts outside the frame are
    // cut by the clip Paint sets.
    for (int i = 1; i <= 9; ++i) {
        p.setPen(QPen(Colour(kx ? 0x46c8ff : kAccent, 46 - i * 4), 1.2));
        p.drawEllipse(QPointF(r.right() + 40, r.center().y() - 10), 40.0 * i, 30.0 * i);
    }
    if (kx) {
        p.setPen(QPen(QColor(255, 255, 255, 14), 6.0));
        // Stripes 22 pixels apart each lean 140 pixels to the right from bottom to top. The first
        // starts 140 pixels left of the frame so the lower-left corner is covered too.
        for (qreal x = r.left() - 140; x < r.right(); x += 22)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + 140, r.top()));
    }
    // Gloss over the title area.
    QLinearGradient gloss(r.topLeft(), r.topLeft() + QPointF(0, 48));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 46));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 48), gloss);
    // Silver rule at the bottom, where the pages begin.
    QLinearGradient rule(QPointF(0, r.bottom() - 4), QPointF(0, r.bottom()));
    rule.setColorAt(0.0, Colour(kSilverLight));
    rule.setColorAt(1.0, Colour(kSilverDark));
    // A 3-pixel silver rule fills the bottom, and a faint accent line is drawn half a pixel above
    // it.
    p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3), rule);
    p.setPen(QPen(Colour(kAccent, 120), 1.0));
    p.drawLine(QPointF(r.left(), r.bottom() - 4.5), QPointF(r.right(), r.bottom() - 4.5));
    p.setPen(QPen(Colour(0x2f4f86), 1.0));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, 0));
}

void SpeakerRoom(const Frame& f) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    p.fillRect(r, Colour(0xdfe5ed));
    const QRectF room = r.adjusted(4, 4, -4, -4);
    // The radial floor gradient reaches 70% of the room's width, so the corners fade fully into
    // kNavyDeep.
    QRadialGradient floor(room.center(), room.width() * 0.7);
    floor.setColorAt(0.0, Colour(0x2a5590));
    floor.setColorAt(1.0, Colour(kNavyDeep));
    p.setPen(QPen(Colour(kSilverMid), 3.0));
    p.setBrush(floor);
    p.drawRoundedRect(room, 12, 12);
    p.setPen(QPen(Colour(kAccent, 36), 1.0));
    // Grid lines every 20 pixels, starting 20 pixels in and stopping 3 pixels short of the rounded
    // edge.
    for (qreal x = room.left() + 20; x < room.right(); x += 20)
        p.drawLine(QPointF(x, room.top() + 3), QPointF(x, room.bottom() - 3));
    for (qreal y = room.top() + 20; y < room.bottom(); y += 20)
        p.drawLine(QPointF(room.left() + 3, y), QPointF(room.right() - 3, y));
    // The circle the speakers stand on, and the sweet spot.
    const QPointF c = room.center() + QPointF(0, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Colour(kGlow, 120), 1.4, Qt::DashLine));
    p.drawEllipse(c, 110, 100);
    Glow(p, c, 60, Colour(kAccent));
    // The head is a nested 48-pixel frame centred on c, with index 0 and the page's colour.
    // PaintScene's result is ignored and no extra clip is set.
    Frame head{p, QRectF(c.x() - 24, c.y() - 24, 48, 48), 0, f.colour};
    PaintScene(Look::HeadTop, head);
    // A screen at the front wall.
    p.setPen(QPen(Colour(kSilverLight), 1.0));
    p.setBrush(Colour(0x0b1020));
    // The screen is a 100×8 bar centred on c's x, 8 pixels below the room's top.
    p.drawRoundedRect(QRectF(c.x() - 50, room.top() + 8, 100, 8), 2, 2);
}

void Guide(const Frame& f) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    p.fillRect(r, Colour(kNavyDeep));
    const QRectF body = r.adjusted(1, 1, -1, -1);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, Colour(0xeef2f7));
    g.setColorAt(1.0, Colour(0xcfd8e3));
    p.setPen(QPen(Colour(kSilverDark), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(body, 14, 14);
    // Title band.
    const QRectF title(body.left(), body.top(), body.width(), 40);
    QPainterPath band;
    // The rounded title shape is joined with a plain rectangle over its lower 20 pixels.
    // WindingFill makes the overlap fill rather than cancel, and simplified merges both into one
    // outline, giving rounded top corners and a square bottom.
    band.setFillRule(Qt::WindingFill);
    band.addRoundedRect(title, 14, 14);
    band.addRect(QRectF(title.left(), title.top() + 20, title.width(), 20));
    QLinearGradient t(title.topLeft(), title.bottomLeft());
    t.setColorAt(0.0, Colour(0x1d4683));
    t.setColorAt(1.0, Colour(kNavy));
    p.setPen(Qt::NoPen);
    p.setBrush(t);
    p.drawPath(band.simplified());
    // The gloss covers the band's upper part, from 1 pixel below its top to 18 pixels above its
    // bottom, which is 21 of its 40 pixels.
    Gloss(p, title.adjusted(2, 1, -2, -18), 12, 60);
    VaneEmblem(p, QRectF(title.left() + 12, title.top() + 6, 28, 28), Colour(kAccent));
    p.setPen(QPen(Colour(kAccent), 1.0));
    p.drawLine(QPointF(title.left(), title.bottom()), QPointF(title.right(), title.bottom()));
    // Two wells: the connectors and what was found on them.
    const qreal top = title.bottom() + 34;
    const qreal h = body.bottom() - top - 70;
    // Margins of 16 pixels go left, between and right, so the two wells share width minus 48. For
    // example, a body 600 wide gives wells 276 wide at x offsets 16 and 308.
    const qreal w = (body.width() - 48) / 2;
    for (int i = 0; i < 2; ++i) {
        const QRectF well(body.left() + 16 + i * (w + 16), top, w, h);
        p.setPen(QPen(Colour(kSilverMid), 1.0));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(well, 8, 8);
    }
    // The sentence strip.
    const QRectF strip(body.left() + 16, body.bottom() - 58, body.width() - 32, 44);
    p.setPen(QPen(Colour(kBlueLight, 160), 1.0));
    p.setBrush(Colour(0xe3eefb));
    p.drawRoundedRect(strip, 8, 8);
}

void UajPicture(const Frame& f, bool information) {
    QPainter& p = f.p;
    const QRectF r = f.r;
    p.fillRect(r, Colour(0xdfe5ed));
    BluePlate(p, r.adjusted(2, 2, -2, -2), 10);
    if (information) {
        const QPointF c(r.left() + 42, r.center().y());
        Glow(p, c, 30, Colour(kAccent));
        p.setPen(QPen(Colour(kSilverLight), 2.0));
        p.setBrush(Colour(kBlueMid));
        p.drawEllipse(c, 20, 20);
        Caption(p, QRectF(c.x() - 20, c.y() - 20, 40, 40), QStringLiteral("i"),
                Font(26, QFont::Black, true), Colour(kSilverLight));
        // Detection waves towards a jack.
        const QPointF jack(r.right() - 50, r.center().y());
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 4; ++i) {
            p.setPen(QPen(Colour(kGlow, 220 - i * 40), 1.6));
            // QPainter arc angles are in sixteenths of a degree. Starting at 150° and spanning
            // 60°, each arc covers the jack's left side, facing the badge, and grows by 22 by 14
            // pixels per step.
            p.drawArc(QRectF(jack.x() - 22.0 * i, jack.y() - 14.0 * i, 44.0 * i, 28.0 * i),
                      150 * 16, 60 * 16);
        }
        Jack(p, jack, 18, Colour(kJackGray));
        // The information picture ends here, so nothing of the option layout below is drawn over
        // it.
        return;
    }
    // Two universal connectors and the three functions each can take.
    for (int i = 0; i < 2; ++i) {
        // Two grey jacks 70 pixels apart, 6 pixels above the centre, are labelled #1 and #2
        // underneath.
        const QPointF c(r.left() + 44 + i * 70.0, r.center().y() - 6);
        Jack(p, c, 17, Colour(kJackGray));
        Caption(p, QRectF(c.x() - 30, c.y() + 20, 60, 16), QStringLiteral("#%1").arg(i + 1),
                Font(12, QFont::Bold), Colour(kSilverLight));
    }
    const QColor ink = Colour(kSilverLight);
    // The three functions sit at the right in 32-pixel boxes at right−128 and right−88, with the
    // note's base at right−40.
    HeadphoneSymbol(p, QRectF(r.right() - 128, r.top() + 30, 32, 32), ink);
    MicrophoneSymbol(p, QRectF(r.right() - 88, r.top() + 30, 32, 32), ink);
    NoteSymbol(p, QPointF(r.right() - 40, r.top() + 60), 26, ink);
    p.setPen(QPen(Colour(kAccent, 160), 1.2, Qt::DotLine));
    // The dotted line runs at the jacks' height from left+150 to right−136, linking the connectors
    // to the symbols.
    p.drawLine(QPointF(r.left() + 150, r.center().y() - 6),
               QPointF(r.right() - 136, r.center().y() - 6));
}

} // namespace

// The flag picks the kx variant of the page and the menu. Any look not listed returns false.
bool PaintPage(Look look, const Frame& f) {
    switch (look) {
    case Look::PageBackground:
        Page(f, false);
        return true;
    case Look::KxEffectBackground:
        Page(f, true);
        return true;
    case Look::MenuBackground:
        Menu(f, false);
        return true;
    case Look::KxMenuBackground:
        Menu(f, true);
        return true;
    case Look::SpeakerRoom:
        SpeakerRoom(f);
        return true;
    case Look::GuideBackground:
        Guide(f);
        return true;
    case Look::UajOption:
        UajPicture(f, false);
        return true;
    case Look::UajInformation:
        UajPicture(f, true);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
