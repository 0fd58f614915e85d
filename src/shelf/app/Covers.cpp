#include "shelf/app/Covers.h"

#include "platform/pictures/PictureFile.h"

#include <QFileInfo>
#include <QImage>

// The built-in cover is compiled into this static library from data/shelf.qrc, so the
// resource is registered by hand (outside any namespace, as Qt requires).
static void RegisterCover() {
    Q_INIT_RESOURCE(shelf);
}

namespace pageloom {
namespace {

// The desktop's transparent bitmaps: every pixel of the bottom-left pixel's colour is left out.
QImage Transparent(const QImage& picture) {
    const QRgb key = picture.pixel(0, picture.height() - 1);
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

} // namespace

QPixmap DefaultCover() {
    static const bool registered = (RegisterCover(), true);
    Q_UNUSED(registered);
    return QPixmap(":/pageloom/shelf/shelf-cover.png");
}

QPixmap LoadCover(const QString& pathUtf8) {
    QImage picture = ReadPictureFile(pathUtf8.toStdString());
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel() &&
        QFileInfo(pathUtf8).suffix().compare("bmp", Qt::CaseInsensitive) == 0)
        picture = Transparent(picture);
    if (picture.width() > CoverWidth || picture.height() > CoverHeight)
        picture =
            picture.scaled(CoverWidth, CoverHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(picture);
}

} // namespace pageloom
