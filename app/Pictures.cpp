/*
 * Puts a picture into an image control: either a JPEG read from an RCDATA resource, or a named
 * bitmap that the control loads itself.
 */
#include "app/Pictures.h"

#include "controls/ImageControl.h"
#include "platform/Resources.h"

#include <QImage>

namespace app {

bool LoadJpegPicture(controls::ImageControl* image, unsigned id) {
    if (!image)
        return false;
    const auto bytes = platform::LoadResource("RCDATA", id);
    if (!bytes)
        return false;
    QImage picture;
    // Bytes that do not decode as JPEG leave the control's picture unchanged.
    if (!picture.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "JPG"))
        return false;
    image->SetPicture(picture);
    return true;
}

bool LoadBitmapPicture(controls::ImageControl* image, const QString& name) {
    return image && image->LoadBitmap(name);
}

} // namespace app
