#pragma once
// The painters: each group knows some looks and paints one frame of a picture.
#include "resources/pictures/PictureTable.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace picgen {

struct Frame {
    QPainter& p;
    QRectF r;      // this frame's area
    int state;     // frame index: 0 unchecked / up, 1 checked / down (/ hot), 2 down
    QColor colour; // the row's colour
};

// A whole picture at the row's size; frames are painted side by side. At a scale of 2 the
// picture has twice the pixels each way for screens that show two pixels per point, and says so
// (its device pixel ratio).
QImage Paint(const pictures::Picture& picture, int scale = 1);

// Each returns false for a look it does not know.
bool PaintLogo(pictures::Look look, const Frame& f);
bool PaintJack(pictures::Look look, const Frame& f);
bool PaintSkin(pictures::Look look, const Frame& f);
bool PaintTile(pictures::Look look, const Frame& f);
bool PaintDevice(pictures::Look look, const Frame& f);
bool PaintScene(pictures::Look look, const Frame& f);
bool PaintPage(pictures::Look look, const Frame& f);

} // namespace picgen
