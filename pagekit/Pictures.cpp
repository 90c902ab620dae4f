#include "pagekit/Pictures.h"

#include "controls/ImageControl.h"
#include "controls/SkinPictures.h"
#include "platform/Resources.h"

#include <QImage>

#include <map>
#include <string>

namespace pagekit {

bool LoadJpegPicture(controls::ImageControl* image, unsigned id) {
    if (!image)
        return false;
    // Every page shares a background: decode each picture once (QImage shares the pixels).
    static std::map<unsigned, QImage> decoded;
    auto it = decoded.find(id);
    if (it == decoded.end()) {
        // Dense screens take the picture drawn at twice the pixels.
        const bool dense = controls::HighDensityPictures();
        auto bytes =
            dense ? platform::LoadResource("RCDATA", std::to_string(id) + "@2x") : std::nullopt;
        const qreal ratio = bytes ? 2.0 : 1.0;
        if (!bytes)
            bytes = platform::LoadResource("RCDATA", id);
        QImage picture;
        if (!bytes || !picture.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "JPG"))
            return false;
        picture.setDevicePixelRatio(ratio);
        it = decoded.emplace(id, picture).first;
    }
    image->SetPicture(it->second);
    return true;
}

bool LoadBitmapPicture(controls::ImageControl* image, const QString& name) {
    return image && image->LoadBitmap(name);
}

} // namespace pagekit
