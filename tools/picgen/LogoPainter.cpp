// Edition logos and program icons: our own marks and wordmarks.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace picgen {

using namespace pictures;

namespace {

// A badge that sits on the menu's deep blue: glass, silver rim.
void Badge(QPainter& p, const QRectF& r) {
    // The vertical navy gradient fills the full square rectangle, so the corners outside the
    // rounded rim keep the navy fill.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Colour(0x173a70));
    g.setColorAt(0.55, Colour(kNavy));
    g.setColorAt(1.0, Colour(kNavyDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    QLinearGradient rim(r.topLeft(), r.bottomLeft());
    rim.setColorAt(0.0, Colour(kSilverLight));
    rim.setColorAt(1.0, Colour(kSilverDark));
    // The rim pen's brush is a gradient, so the 1-pixel outline runs from light silver at the top
    // to dark silver at the bottom. The half-pixel inset puts that line on whole pixels.
    p.setPen(QPen(QBrush(rim), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    Gloss(p, r.adjusted(2, 2, -2, -2), 5, 60);
}

QLinearGradient Chrome(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    // The two stops only 4% apart make a sharp step from silver to dark silver near the middle,
    // which gives the bright-top, dark-bottom chrome look.
    g.setColorAt(0.48, Colour(kSilver));
    g.setColorAt(0.52, Colour(kSilverDark));
    g.setColorAt(1.0, Colour(kSilverLight));
    return g;
}

// Wordmark filled with chrome.
void Wordmark(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QPainterPath path;
    const QFontMetricsF fm(font);
    // Only AlignHCenter moves x; any other horizontal flag, including AlignRight, keeps the text
    // at the left edge. The text is always centred vertically: with ascent 16 and descent 4 in a
    // rectangle centred at y=20, the baseline is at 26.
    const qreal w = fm.horizontalAdvance(text);
    qreal x = r.left();
    if (align & Qt::AlignHCenter)
        x = r.center().x() - w / 2;
    const qreal y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), font, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The shadow is the same path moved 1.2 pixels down in translucent black. It is drawn first,
    // so the chrome fill covers all of it except its lower edge.
    p.drawPath(path.translated(0, 1.2));
    // The gradient spans the glyphs' own bounding box rather than r, so the chrome step falls
    // across the letters whatever the size of the rectangle.
    p.setBrush(Chrome(path.boundingRect()));
    p.drawPath(path);
}

void Corvane(const Frame& f) {
    QPainter& p = f.p;
    Badge(p, f.r);
    // The emblem takes the left 35 pixels. The wordmark and the unshadowed caption share x=44 and
    // width 96, one stacked above the other.
    VaneEmblem(p, QRectF(f.r.left() + 5, f.r.top() + 5, 35, 35), Colour(kAccent));
    Wordmark(p, QRectF(f.r.left() + 44, f.r.top() + 4, 96, 26), QStringLiteral("CorVane"),
             Font(20, QFont::Bold, true));
    Caption(p, QRectF(f.r.left() + 44, f.r.top() + 28, 96, 12), QStringLiteral("SOUND MANAGER"),
            Font(8, QFont::DemiBold), Colour(kGlow), false);
}

void Kx(const Frame& f) {
    QPainter& p = f.p;
    Badge(p, f.r);
    // A stylised waveform running through the letters.
    p.setPen(QPen(Colour(kAccent, 160), 2.0));
    QPainterPath wave;
    wave.moveTo(f.r.left() + 8, f.r.center().y());
    // 37 points 5 pixels apart, starting 8 pixels in, cover 180 pixels. Odd i goes above the
    // centre and even i below, by 4 + (i%5)*2.5. For example, i=3 gives 11.5 pixels above.
    for (int i = 0; i <= 36; ++i) {
        const qreal x = f.r.left() + 8 + i * 5.0;
        const qreal y = f.r.center().y() + ((i % 2) ? -1 : 1) * (4 + (i % 5) * 2.5);
        wave.lineTo(x, y);
    }
    p.drawPath(wave);
    // The wordmark is drawn after the wave, so the letters cover it.
    Wordmark(p, QRectF(f.r.left() + 10, f.r.top() + 2, 90, 50), QStringLiteral("KX"),
             Font(44, QFont::Black, true));
    Caption(p, QRectF(f.r.left() + 96, f.r.top() + 12, 98, 18), QStringLiteral("HIGH DEFINITION"),
            Font(10, QFont::Bold), Colour(kSilverLight), true);
    Caption(p, QRectF(f.r.left() + 96, f.r.top() + 30, 98, 16), QStringLiteral("AUDIO"),
            Font(13, QFont::Black), Colour(kGlow), true);
}

void Nerid(const Frame& f) {
    QPainter& p = f.p;
    Badge(p, f.r);
    // Three rising waves.
    for (int i = 0; i < 3; ++i) {
        // Each wave lies 7 pixels lower than the last and is 60 alpha fainter: 255, 195 and 135,
        // at top+16, +23 and +30.
        p.setPen(QPen(Colour(0x42d6c4, 255 - i * 60), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath w;
        const qreal y = f.r.top() + 16 + i * 7.0;
        w.moveTo(f.r.left() + 8, y);
        w.cubicTo(f.r.left() + 16, y - 10, f.r.left() + 22, y + 8, f.r.left() + 36, y - 4);
        p.drawPath(w);
    }
    Wordmark(p, QRectF(f.r.left() + 44, f.r.top() + 2, 96, 40), QStringLiteral("NERID"),
             Font(23, QFont::Bold));
}

void Pelor(const Frame& f) {
    QPainter& p = f.p;
    Badge(p, f.r);
    const QPointF c(f.r.left() + 30, f.r.center().y());
    // Three rings of radius 8, 15 and 22 fade out with alpha 230, 170 and 110, with a solid
    // 4.5-pixel dot at their shared centre.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Colour(0xf2c04a, 230 - i * 60), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8.0 + i * 7.0, 8.0 + i * 7.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(0xf2c04a));
    p.drawEllipse(c, 4.5, 4.5);
    Wordmark(p, QRectF(f.r.left() + 60, f.r.top() + 6, 120, 34), QStringLiteral("PELOR"),
             Font(27, QFont::Bold));
    Caption(p, QRectF(f.r.left() + 60, f.r.top() + 40, 118, 14), QStringLiteral("AUDIO EQ"),
            Font(10, QFont::DemiBold), Colour(0xf2c04a), false);
}

void Tavimax(const Frame& f) {
    QPainter& p = f.p;
    Badge(p, f.r);
    QPainterPath tri;
    // The triangle's base is 9 pixels above the bottom and its apex 8 pixels below the top, 28
    // pixels wide. Its gradient spans the whole frame height, not just the triangle.
    tri.moveTo(f.r.left() + 8, f.r.bottom() - 9);
    tri.lineTo(f.r.left() + 22, f.r.top() + 8);
    tri.lineTo(f.r.left() + 36, f.r.bottom() - 9);
    tri.closeSubpath();
    QLinearGradient g(f.r.topLeft(), f.r.bottomLeft());
    g.setColorAt(0.0, Colour(0xff6a4a));
    g.setColorAt(1.0, Colour(0xb8241a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(tri);
    Wordmark(p, QRectF(f.r.left() + 42, f.r.top() + 4, 100, 36), QStringLiteral("TAVIMAX"),
             Font(18, QFont::Black, true));
}

void Orvo(const Frame& f) {
    // No plate: the logo lies straight on the menu.
    QPainter& p = f.p;
    const QPointF c(f.r.left() + 22, f.r.center().y());
    // The radial gradient is used as the pen's brush, so the 5-pixel ring itself shades outward
    // from glow to mid blue. The dot at offset (9,-9) is about 12.7 pixels from the centre, which
    // puts it on the ring's stroke.
    QRadialGradient g(c, 18);
    g.setColorAt(0.0, Colour(kGlow));
    g.setColorAt(1.0, Colour(kBlueMid));
    p.setPen(QPen(QBrush(g), 5.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(kGlow));
    p.drawEllipse(c + QPointF(9, -9), 3.5, 3.5);
    Wordmark(p, QRectF(f.r.left() + 44, f.r.top() + 2, 96, 40), QStringLiteral("ORVO"),
             Font(26, QFont::Black));
}

// An icon has a base-colour plate, lightened 140% at the top and darkened 150% at the bottom. kind
// 0 draws the emblem, kind 1 a speaker, and any other value three waves.
void Icon(const Frame& f, Rgb base, int kind) {
    QPainter& p = f.p;
    const QRectF r = f.r.adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Colour(base).lighter(140));
    g.setColorAt(1.0, Colour(base).darker(150));
    p.setPen(QPen(Colour(kSilverLight), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    Gloss(p, r.adjusted(1, 1, -1, -1), 5, 90);
    const QRectF in = r.adjusted(4, 4, -4, -4);
    if (kind == 0)
        VaneEmblem(p, in, Colour(kSilverLight));
    else if (kind == 1)
        SpeakerSymbol(p, in, Colour(kSilverLight), 2);
    else {
        p.setPen(QPen(Colour(kSilverLight), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath w;
            // The waves lie at in.top+7, +14 and +21 and end at in.right-1, so their width follows
            // the icon's size while their heights stay fixed.
            const qreal y = in.top() + 7 + i * 7.0;
            w.moveTo(in.left() + 1, y);
            w.cubicTo(in.left() + 8, y - 7, in.left() + 14, y + 7, in.right() - 1, y - 2);
            p.drawPath(w);
        }
    }
}

} // namespace

// Each icon look supplies its base colour and symbol kind. Any look not listed returns false, so
// the caller can try other painters.
bool PaintLogo(Look look, const Frame& f) {
    switch (look) {
    case Look::LogoCorvane:
        Corvane(f);
        return true;
    case Look::LogoKx:
        Kx(f);
        return true;
    case Look::LogoNerid:
        Nerid(f);
        return true;
    case Look::LogoPelor:
        Pelor(f);
        return true;
    case Look::LogoTavimax:
        Tavimax(f);
        return true;
    case Look::LogoOrvo:
        Orvo(f);
        return true;
    case Look::IconCorvane:
        Icon(f, kBlueMid, 0);
        return true;
    case Look::IconMain:
        Icon(f, 0x2a6fb8, 1);
        return true;
    case Look::IconNerid:
        Icon(f, 0x168a86, 2);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
