#pragma once
// Drawing bits shared by the painters: colours, fonts, metal and glass plates, jacks.
#include "resources/pictures/SkinPalette.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace picgen {

QColor Colour(pictures::Rgb rgb, int alpha = 255);
QFont Font(qreal pixels, int weight = QFont::Normal, bool italic = false);

// Brushed silver with a bevelled rim.
void MetalPlate(QPainter& p, const QRectF& r, qreal radius);
// Deep blue glass with a highlight across its upper half.
void BluePlate(QPainter& p, const QRectF& r, qreal radius, bool lit = false);
// A dark steel plate such as the back of a computer.
void SteelPlate(QPainter& p, const QRectF& r, qreal radius);
// The upper-half gloss of a glass surface.
void Gloss(QPainter& p, const QRectF& r, qreal radius, int alpha = 90);
// A soft glow around a point.
void Glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour);
// Horizontal brushing over an image area (deterministic).
void Brush(QImage& image, const QRect& area, int strength, unsigned seed);

// A 3.5 mm socket: coloured collar, steel ring, dark hole.
void Jack(QPainter& p, QPointF centre, qreal radius, const QColor& collar);
// An RCA socket: coloured insulator ring in a nickel shell.
void RcaSocket(QPainter& p, QPointF centre, qreal radius, const QColor& ring);
// An optical port with its flap.
void OpticalPort(QPainter& p, const QRectF& r);

// Text centred in a rectangle, with a faint shadow for legibility on glass.
void Caption(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
             const QColor& colour, bool shadow = true);

// Small outline symbols, drawn in the current pen/brush of the caller's colour.
void SpeakerSymbol(QPainter& p, const QRectF& r, const QColor& colour, int waves);
void HeadphoneSymbol(QPainter& p, const QRectF& r, const QColor& colour);
void MicrophoneSymbol(QPainter& p, const QRectF& r, const QColor& colour);
void NoteSymbol(QPainter& p, QPointF base, qreal size, const QColor& colour);
void VaneEmblem(QPainter& p, const QRectF& r, const QColor& colour);

} // namespace picgen
