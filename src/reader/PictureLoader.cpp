/*
 * Loads the background and ribbon pictures from the files the settings name, and falls back to
 * built-in pictures when no file is named or the file cannot be read. It also gives the
 * window-control button pictures. Load clears the caller's useFile flag on either failure, so
 * afterwards the flag tells whether a file picture is in use.
 */
#include "reader/PictureLoader.h"

#include "core/DocumentLoader.h"
#include "reader/BuiltinPictures.h"

#include <QImageReader>

namespace pageloom {
namespace {

LoadedPicture Load(bool& useFile, const std::string& fileUtf8, Host& host, const char* openText,
                   const char* fallbackText, QPixmap (*builtin)()) {
    if (fileUtf8.empty())
        useFile = false;
    if (useFile) {
        QImage image = ReadPictureFile(fileUtf8);
        // The second member is true only when the picture came from the file.
        if (!image.isNull())
            return {QPixmap::fromImage(std::move(image)), true};
        // Each failed read warns once before falling back.
        host.ShowWarning(FailureText(openText, fileUtf8, fallbackText));
        useFile = false;
    }
    return {builtin(), false};
}

} // namespace

QImage ReadPictureFile(const std::string& fileUtf8) {
    QImageReader reader(QString::fromStdString(fileUtf8));
    // Applies the orientation stored in the file, so a turned photo comes out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

LoadedPicture LoadBookPicture(bool& useFile, const std::string& fileUtf8, Host& host) {
    return Load(useFile, fileUtf8, host, "打开背景图片文件", "系统将使用默认背景图片。",
                BookPicture);
}

LoadedPicture LoadRibbonPicture(bool& useFile, const std::string& fileUtf8, Host& host) {
    return Load(useFile, fileUtf8, host, "打开书签图片文件", "系统将使用默认书签图片。",
                RibbonPicture);
}

ButtonPictures LoadButtonPictures(bool show) {
    // Hidden buttons get an empty set.
    if (!show)
        return {};
    return {MinimizeButtonPicture(), MoveButtonPicture(), ResizeButtonPicture()};
}

} // namespace pageloom
