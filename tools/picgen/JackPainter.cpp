// Audio jacks, connectors and digital ports in their colours.
#include "tools/picgen/Draw.h"
#include "tools/picgen/Paint.h"

#include <QLinearGradient>

namespace picgen {

using namespace pictures;

namespace {

// The sockets of an RCA pair: left and right channel colours by the pair's function.
struct RcaPairColours {
    // RcaPair compares this key with the frame colour. In the first three rows the key equals the
    // left colour, so the left socket of such a pair keeps the row's colour.
    Rgb key; // the row's colour
    Rgb left;
    Rgb right;
};
// A frame colour that matches no key leaves both sockets kJackGray. For example, a frame coloured
// kJackBlue gets a blue left socket and a grey right one.
constexpr RcaPairColours kRcaPairs[] = {
    {kJackWhite, kJackWhite, kJackRed},    // front
    {kJackBlue, kJackBlue, kJackGray},     // rear
    {kJackGreen, kJackGreen, kJackPurple}, // centre and subwoofer
    {kJackGray, 0x9a9fa6, 0x9a9fa6},       // not used in this mode
};

void PinJack(const Frame& f) {
    // The plate is inset one pixel on every side, and a 14-pixel jack in the frame colour sits at
    // the centre.
    SteelPlate(f.p, f.r.adjusted(1, 1, -1, -1), 5);
    Jack(f.p, f.r.center(), 14, f.colour);
}

void Connector(const Frame& f) {
    // A coloured bezel around the socket, as on a computer's back panel.
    QPainter& p = f.p;
    // An adjustment of all zeros keeps the whole frame, unlike the one-pixel inset the other
    // painters use.
    SteelPlate(p, f.r.adjusted(0, 0, 0, 0), 3);
    // A 30×30 bezel centred on the frame. Its half-size of 15 leaves a 4-pixel coloured ring
    // around the 11-pixel jack that is drawn over it last.
    const QRectF bezel(f.r.center().x() - 15, f.r.center().y() - 15, 30, 30);
    QLinearGradient g(bezel.topLeft(), bezel.bottomLeft());
    g.setColorAt(0.0, f.colour.lighter(130));
    g.setColorAt(1.0, f.colour.darker(150));
    p.setPen(QPen(f.colour.darker(230), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(bezel, 4, 4);
    Jack(p, f.r.center(), 11, f.colour);
}

void KxJack(const Frame& f) {
    QPainter& p = f.p;
    BluePlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    // The glow is drawn before the jack, so the jack covers the glow's middle. The glow's radius
    // of 20 against the jack's 14 leaves a 6-pixel halo.
    Glow(p, f.r.center(), 20, f.colour);
    Jack(p, f.r.center(), 14, f.colour);
}

void KxFrontJack(const Frame& f) {
    QPainter& p = f.p;
    BluePlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    // The jack sits a fixed 21 pixels from the left edge, which leaves room for the symbol box
    // that starts 40 pixels in.
    const QPointF c(f.r.left() + 21, f.r.center().y());
    Glow(p, c, 18, f.colour);
    Jack(p, c, 13, f.colour);
    const QRectF sym(f.r.left() + 40, f.r.top() + 8, 28, 24);
    const QColor ink = Colour(kSilverLight);
    // The symbol is chosen by comparing the frame colour with palette colours at full alpha. Green
    // gives headphones, pink gives a microphone, and any other colour gives the line-in arrow.
    if (f.colour == Colour(kJackGreen))
        HeadphoneSymbol(p, sym, ink);
    else if (f.colour == Colour(kJackPink))
        MicrophoneSymbol(p, sym, ink);
    else {
        // Line in: an arrow into the socket.
        p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs from the box's right edge to 4 pixels inside its left edge. Two strokes
        // then go back 7 pixels across and 7 up or down, so the head points left.
        p.drawLine(QPointF(sym.right(), sym.center().y()),
                   QPointF(sym.left() + 4, sym.center().y()));
        p.drawLine(QPointF(sym.left() + 4, sym.center().y()),
                   QPointF(sym.left() + 11, sym.center().y() - 7));
        p.drawLine(QPointF(sym.left() + 4, sym.center().y()),
                   QPointF(sym.left() + 11, sym.center().y() + 7));
    }
}

void KxAc97Jack(const Frame& f) {
    QPainter& p = f.p;
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    // An unfilled outline 4 pixels inside the frame, in the frame colour, so the steel shows
    // between the ring and the jack.
    p.setPen(QPen(f.colour, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(f.r.adjusted(4, 4, -4, -4), 4, 4);
    Jack(p, f.r.center(), 13, f.colour);
}

void KxAc97Optical(const Frame& f) {
    QPainter& p = f.p;
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    OpticalPort(p, QRectF(f.r.center().x() - 13, f.r.center().y() - 10, 26, 20));
}

void KxSenseRow(const Frame& f) {
    QPainter& p = f.p;
    BluePlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    const QPointF c(f.r.left() + 20, f.r.center().y());
    Jack(p, c, 13, f.colour);
    const QRectF sym(f.r.left() + 36, f.r.top() + 9, 24, 22);
    // The colour dispatch is the same as in KxFrontJack, but green draws a speaker with two waves
    // and other colours draw a note. The note is placed by its base point near the box's lower
    // left.
    if (f.colour == Colour(kJackGreen))
        SpeakerSymbol(p, sym, Colour(kSilverLight), 2);
    else if (f.colour == Colour(kJackPink))
        MicrophoneSymbol(p, sym, Colour(kSilverLight));
    else
        NoteSymbol(p, QPointF(sym.left() + 6, sym.bottom() - 3), 18, Colour(kSilverLight));
}

void SpdifPair(const Frame& f) {
    QPainter& p = f.p;
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 5);
    // Both parts are placed from the left edge: the RCA socket's centre sits at 24 and the
    // 30-pixel port starts at 54, so the port ends 84 pixels in.
    RcaSocket(p, QPointF(f.r.left() + 24, f.r.center().y()), 13, f.colour);
    OpticalPort(p, QRectF(f.r.left() + 54, f.r.top() + 9, 30, 22));
}

void RcaPair(const Frame& f) {
    QPainter& p = f.p;
    Rgb left = kJackGray;
    Rgb right = kJackGray;
    // The loop has no break, so if two rows have the same key, the later row wins. A frame colour
    // whose alpha is not 255 matches no row.
    for (const RcaPairColours& c : kRcaPairs)
        if (Colour(c.key) == f.colour) {
            left = c.left;
            right = c.right;
        }
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 5);
    RcaSocket(p, QPointF(f.r.left() + 21, f.r.center().y()), 14, Colour(left));
    RcaSocket(p, QPointF(f.r.right() - 21, f.r.center().y()), 14, Colour(right));
    // A grey pair gets a translucent grey veil over the whole plate, drawn after both sockets so
    // it dims them too.
    if (f.colour == Colour(kJackGray)) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x60, 0x66, 0x70, 110));
        p.drawRoundedRect(f.r.adjusted(1, 1, -1, -1), 5, 5);
    }
}

void RcaSingle(const Frame& f, bool disabled) {
    QPainter& p = f.p;
    SteelPlate(p, f.r.adjusted(1, 1, -1, -1), 5);
    RcaSocket(p, f.r.center(), 14, f.colour);
    // The disabled form adds a red slash from 8 pixels inside the top-left corner to 8 pixels
    // inside the bottom-right corner.
    if (disabled) {
        p.setPen(QPen(QColor(0xd0, 0x30, 0x30, 220), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(f.r.topLeft() + QPointF(8, 8), f.r.bottomRight() - QPointF(8, 8));
    }
}

void KxSpdifOut(const Frame& f) {
    QPainter& p = f.p;
    BluePlate(p, f.r.adjusted(1, 1, -1, -1), 6);
    OpticalPort(p, QRectF(f.r.left() + 7, f.r.top() + 9, 28, 22));
    // Two 14-pixel caption rows, at top+6 and top+20, sit to the right of the port, which spans
    // left+7 to left+35.
    Caption(p, QRectF(f.r.left() + 36, f.r.top() + 6, 36, 14), QStringLiteral("S/PDIF"),
            Font(9, QFont::Bold), Colour(kSilverLight));
    Caption(p, QRectF(f.r.left() + 36, f.r.top() + 20, 36, 14), QStringLiteral("OUT"),
            Font(9, QFont::Bold), Colour(kGlow));
}

} // namespace

// Returns false for any look not listed, so the caller can offer the frame to the next painter.
// Each true case has already drawn the frame.
bool PaintJack(Look look, const Frame& f) {
    switch (look) {
    case Look::PinJack:
        PinJack(f);
        return true;
    case Look::Connector:
        Connector(f);
        return true;
    case Look::KxJack:
        KxJack(f);
        return true;
    case Look::KxFrontJack:
        KxFrontJack(f);
        return true;
    case Look::KxAc97Jack:
        KxAc97Jack(f);
        return true;
    case Look::KxAc97Optical:
        KxAc97Optical(f);
        return true;
    case Look::KxSenseRow:
        KxSenseRow(f);
        return true;
    case Look::SpdifPair:
        SpdifPair(f);
        return true;
    case Look::RcaPair:
        RcaPair(f);
        return true;
    case Look::RcaSocket:
        RcaSingle(f, false);
        return true;
    case Look::RcaDisabled:
        RcaSingle(f, true);
        return true;
    case Look::KxSpdifOut:
        KxSpdifOut(f);
        return true;
    default:
        return false;
    }
}

} // namespace picgen
