/*
 * Holds the book's background twice over: as loaded, and stretched to the window in device pixels.
 * Load either reads a chosen picture file at once or starts decoding the built-in book on another
 * thread. Finish collects that result at the first Picture or Paint, and Paint stretches again
 * only when the kept image no longer fits the target's size or ratio.
 */
#include "reader/pictures/BookBackground.h"

#include "reader/pictures/BuiltinPictures.h"
#include "reader/pictures/PictureLoader.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace pageloom {
namespace {

// Rounded up: 555 logical pixels at ratio 1.25 are 693.75, so 694 device pixels.
QSize DeviceSize(QSize windowSize, qreal ratio) {
    return {static_cast<int>(std::ceil(windowSize.width() * ratio)),
            static_cast<int>(std::ceil(windowSize.height() * ratio))};
}

// The kept image can be reused only when it exists and both its device size and its ratio match.
bool Fits(const QImage& stretched, QSize windowSize, qreal ratio) {
    return !stretched.isNull() && stretched.size() == DeviceSize(windowSize, ratio) &&
           stretched.devicePixelRatio() == ratio;
}

} // namespace

BookBackground::~BookBackground() {
    if (decoding_.valid())
        decoding_.wait();
}

std::optional<FileError> BookBackground::Load(bool& useFile, const std::string& fileUtf8,
                                              QSize windowSize, qreal ratio) {
    if (decoding_.valid())
        decoding_.wait();
    // The stretched image is dropped, so the next paint stretches the new picture.
    stretched_ = QImage();
    if (UsesPictureFile(useFile, fileUtf8)) {
        LoadedPicture loaded = LoadBookPicture(useFile, fileUtf8);
        picture_ = loaded.picture.toImage();
        return loaded.error;
    }
    picture_ = QImage();
    // The task takes only copied values and touches no member; with an empty window size it leaves
    // the stretched image null, and Paint stretches it then.
    decoding_ = std::async(std::launch::async, [windowSize, ratio] {
        Decoded decoded{BookImage(), {}};
        if (!windowSize.isEmpty())
            decoded.stretched = Stretched(decoded.picture, windowSize, ratio);
        return decoded;
    });
    return std::nullopt;
}

void BookBackground::Finish() {
    if (!decoding_.valid())
        return;
    // get() leaves the future invalid, so later calls return at once.
    Decoded decoded = decoding_.get();
    picture_ = std::move(decoded.picture);
    stretched_ = std::move(decoded.stretched);
}

const QImage& BookBackground::Picture() {
    Finish();
    return picture_;
}

QImage BookBackground::Stretched(const QImage& picture, QSize windowSize, qreal ratio) {
    const QSize size = DeviceSize(windowSize, ratio);
    QImage stretched(size, picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
    if (picture.hasAlphaChannel())
        stretched.fill(Qt::transparent);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    painter.end();
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

void BookBackground::Paint(QPainter& painter, const QRect& target) {
    Finish();
    if (picture_.isNull() || target.isEmpty())
        return;
    // The painter's device ratio, not the ratio given to Load, decides the device size.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!Fits(stretched_, target.size(), ratio))
        stretched_ = Stretched(picture_, target.size(), ratio);
    painter.drawImage(target.topLeft(), stretched_);
}

} // namespace pageloom
