#pragma once
// Pictures from the program's resources into picture controls.
#include <QString>

namespace controls {
class ImageControl;
}

namespace pagekit {

// The numbered JPEG picture `id`; the control takes its size. No such picture (or one that does
// not decode): the control stays as it was. True when loaded.
bool LoadJpegPicture(controls::ImageControl* image, unsigned id);

// A named bitmap; an unknown name leaves the control as it was.
bool LoadBitmapPicture(controls::ImageControl* image, const QString& name);

} // namespace pagekit
