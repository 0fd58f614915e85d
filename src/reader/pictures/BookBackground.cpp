#include "reader/pictures/BookBackground.h"

#include "reader/pictures/BuiltinPictures.h"
#include "reader/pictures/PictureLoader.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace pageloom {

BookBackground::~BookBackground() {
    if (decoding_.valid())
        decoding_.wait();
}

std::optional<FileError> BookBackground::Load(bool& useFile, const std::string& fileUtf8) {
    if (decoding_.valid())
        decoding_.wait();
    scaled_ = QPixmap();
    if (UsesPictureFile(useFile, fileUtf8)) {
        LoadedPicture loaded = LoadBookPicture(useFile, fileUtf8);
        picture_ = std::move(loaded.picture);
        return loaded.error;
    }
    picture_ = QPixmap();
    decoding_ = std::async(std::launch::async, BookImage);
    return std::nullopt;
}

const QPixmap& BookBackground::Picture() {
    if (decoding_.valid())
        picture_ = QPixmap::fromImage(decoding_.get());
    return picture_;
}

void BookBackground::Paint(QPainter& painter, const QRect& target) {
    const QPixmap& picture = Picture();
    if (picture.isNull() || target.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size(static_cast<int>(std::ceil(target.width() * ratio)),
                     static_cast<int>(std::ceil(target.height() * ratio)));
    if (scaled_.size() != size || scaled_.devicePixelRatio() != ratio) {
        scaled_ = QPixmap(size);
        if (picture.hasAlphaChannel())
            scaled_.fill(Qt::transparent);
        QPainter scaling(&scaled_);
        scaling.setRenderHint(QPainter::SmoothPixmapTransform);
        scaling.drawPixmap(QRect(QPoint(0, 0), size), picture);
        scaling.end();
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(target.topLeft(), scaled_);
}

} // namespace pageloom
