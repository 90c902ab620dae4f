// Draws every picture of the program's resource table into <out>/res/<folder>/<name>.
// Bitmaps are PNG data, icons ICO data, numbered pictures JPEG data; bitmaps and numbered
// pictures also as <name>@2x, drawn at twice the pixels.
#include "resources/pictures/PictureTable.h"
#include "tools/picgen/Paint.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

using pictures::Kind;

QByteArray Encode(Kind kind, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind == Kind::Bitmap ? "png" : kind == Kind::Icon ? "ico" : "jpg");
    QImage out = image;
    if (kind == Kind::Jpeg) {
        // JPEG has no alpha: lay the picture on white first.
        out = QImage(image.size(), QImage::Format_RGB32);
        out.setDevicePixelRatio(image.devicePixelRatio());
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, image);
        writer.setQuality(92);
    }
    if (!writer.write(out))
        throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen OUTPUT_DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    try {
        for (const pictures::Picture& picture : pictures::AllPictures()) {
            const QString folder =
                QStringLiteral("res/") +
                QString::fromLatin1(pictures::Folder(picture.kind).data(),
                                    static_cast<qsizetype>(pictures::Folder(picture.kind).size()));
            if (!root.mkpath(folder))
                throw std::runtime_error("cannot make " + folder.toStdString());
            const QString name = QString::fromLatin1(picture.name.data(),
                                                     static_cast<qsizetype>(picture.name.size()));
            const QString path = root.filePath(folder + QLatin1Char('/') + name);
            Write(path, Encode(picture.kind, picgen::Paint(picture)));
            // Bitmaps and page pictures also come drawn for screens of two pixels a point.
            if (picture.kind != Kind::Icon)
                Write(path + QStringLiteral("@2x"),
                      Encode(picture.kind, picgen::Paint(picture, 2)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
