/*
 * Turns a picture setting into a pixmap. It uses the file when the setting asks for one and the
 * file reads, and the built-in picture otherwise. The caller's flag is cleared in place when the
 * name is empty or the file cannot be read.
 */
#include "reader/pictures/PictureLoader.h"

#include "platform/pictures/PictureFile.h"
#include "reader/pictures/BuiltinPictures.h"

namespace pageloom {
namespace {

LoadedPicture Load(bool& useFile, const std::string& fileUtf8, const char* openText,
                   const char* fallbackText, QPixmap (*builtin)()) {
    if (!UsesPictureFile(useFile, fileUtf8))
        return {builtin(), false, std::nullopt};
    QImage image = ReadPictureFile(fileUtf8);
    if (!image.isNull())
        return {QPixmap::fromImage(std::move(image)), true, std::nullopt};
    // Cleared through the reference, so the caller's setting is off after a failed read.
    useFile = false;
    return {builtin(), false, FileError::Failed(openText, fileUtf8, fallbackText)};
}

} // namespace

bool UsesPictureFile(bool& useFile, const std::string& fileUtf8) {
    if (fileUtf8.empty())
        useFile = false;
    return useFile;
}

LoadedPicture LoadBookPicture(bool& useFile, const std::string& fileUtf8) {
    return Load(useFile, fileUtf8, "打开背景图片文件", "系统将使用默认背景图片。", BookPicture);
}

LoadedPicture LoadRibbonPicture(bool& useFile, const std::string& fileUtf8) {
    return Load(useFile, fileUtf8, "打开书签图片文件", "系统将使用默认书签图片。", RibbonPicture);
}

ButtonPictures LoadButtonPictures(bool show) {
    // Hidden buttons get default-constructed, that is null, pixmaps.
    if (!show)
        return {};
    return {MinimizeButtonPicture(), MoveButtonPicture(), ResizeButtonPicture()};
}

} // namespace pageloom
