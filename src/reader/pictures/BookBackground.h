// The picture behind the pages, stretched over the whole book window. The built-in book is
// decoded on another thread from the moment it is chosen, so that start-up reads the first
// document meanwhile; the first paint waits for the decode. The picture is kept scaled to the
// window, so a paint only copies it and only a new size scales it again.
#pragma once

#include "core/files/FileError.h"

#include <QImage>
#include <QPixmap>

#include <future>
#include <optional>
#include <string>

class QPainter;
class QRect;

namespace pageloom {

class BookBackground {
public:
    BookBackground() = default;
    ~BookBackground(); // waits for a decode still running
    BookBackground(const BookBackground&) = delete;
    BookBackground& operator=(const BookBackground&) = delete;

    // The picture of the settings "背景图片" (`useFile`) and "背景图片文件" (`fileUtf8`), chosen
    // as LoadBookPicture chooses it; the error to show when the chosen file cannot be used.
    std::optional<FileError> Load(bool& useFile, const std::string& fileUtf8);

    // Draws the picture stretched over `target`, at the device pixel ratio of the painter's
    // device. Call on the program's thread.
    void Paint(QPainter& painter, const QRect& target);

    // The picture as loaded; waits for the decode.
    const QPixmap& Picture();

private:
    std::future<QImage> decoding_;
    QPixmap picture_;
    QPixmap scaled_; // picture_ at the size of the last paint, in device pixels
};

} // namespace pageloom
