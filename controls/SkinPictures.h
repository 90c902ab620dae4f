#pragma once
// The named bitmaps the skinned controls paint, and the ways they paint them.
#include "controls/FocusMark.h"

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace controls {

// The bitmap resource ":/res/BITMAP/<name>" (name matched without regard to case); a null
// pixmap when there is none. On a screen of more than one pixel a point it is the picture drawn
// at twice the pixels ("<name>@2x"), whose device pixel ratio says so: measure it with
// PictureSize, not size().
QPixmap SkinBitmap(const QString& name);

// Whether pictures are to be taken at twice the pixels: some screen shows more than one pixel a
// point.
bool HighDensityPictures();

// A picture's size in points, as a control lays it out, whatever its pixels.
QSize PictureSize(const QPixmap& picture);
QSize PictureSize(const QImage& picture);

// The icon resource ICON/<name> (name matched without regard to case) with every size it holds;
// a null icon when there is none.
QIcon SkinIcon(const QString& name);

// Frame `index` of a strip of `frames` equal pictures side by side.
QPixmap GlyphFrame(const QPixmap& strip, int frames, int index);

// Which frame a strip shows: 1 frame always 0; 2 up/down; 3 up/hot/down; 4 adds disabled.
int ButtonFrame(int frames, bool down, bool hot, bool enabled);

// A washed-out grey copy, for a control that is disabled and has no disabled frame.
QPixmap DisabledLook(const QPixmap& picture);

// Draws a picture over a rectangle of another size, keeping `margin` pixels of each edge
// unscaled so rounded rims stay round.
void DrawStretched(QPainter& p, const QRect& target, const QPixmap& picture, int margin);

} // namespace controls
