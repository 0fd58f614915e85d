// The picture behind the pages, stretched over the whole book window. The built-in book is
// decoded, and stretched to the size the window is expected to have, on another thread from the
// moment it is chosen, so that start-up reads the first document meanwhile; the first paint
// waits for that work, if it still runs. The picture is kept stretched to the window, so a paint
// only copies it and only a new size stretches it again.
#pragma once

#include "core/files/FileError.h"

#include <QImage>
#include <QSize>

#include <future>
#include <optional>
#include <string>

class QPainter;
class QRect;

namespace pageloom {

class BookBackground {
public:
    BookBackground() = default;
    ~BookBackground(); // waits for work still running
    BookBackground(const BookBackground&) = delete;
    BookBackground& operator=(const BookBackground&) = delete;

    // The picture of the settings "背景图片" (`useFile`) and "背景图片文件" (`fileUtf8`), chosen
    // as LoadBookPicture chooses it; the error to show when the chosen file cannot be used.
    // `windowSize` and `ratio` are what the window is expected to be at its next paint.
    std::optional<FileError> Load(bool& useFile, const std::string& fileUtf8, QSize windowSize,
                                  qreal ratio);

    // Draws the picture stretched over `target`, at the device pixel ratio of the painter's
    // device. Call on the program's thread.
    void Paint(QPainter& painter, const QRect& target);

    // The picture as loaded; waits for the decode.
    const QImage& Picture();

    // `picture` stretched over `windowSize` logical pixels at `ratio`, as a paint shows it; the
    // device size is rounded up, so the last device pixels are covered too. Any thread.
    static QImage Stretched(const QImage& picture, QSize windowSize, qreal ratio);

private:
    struct Decoded {
        QImage picture;
        QImage stretched;
    };
    void Finish();

    std::future<Decoded> decoding_;
    QImage picture_;
    QImage stretched_; // picture_ at the size of the last paint, in device pixels
};

} // namespace pageloom
