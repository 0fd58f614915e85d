// Loading the book's pictures: the background and the bookmark ribbon come from a picture
// file the reader chose (JPEG, BMP, icon, EMF or WMF, read by ReadPictureFile in
// platform/pictures/PictureFile.h) or from the built-in pictures; the three window buttons
// show their built-in pictures or nothing.
#pragma once

#include "core/files/FileError.h"

#include <QImage>
#include <QPixmap>

#include <optional>
#include <string>

namespace pageloom {

struct LoadedPicture {
    QPixmap picture;
    bool fromFile = false; // false: the built-in picture
    // Why the chosen file was not used, to be shown to the reader.
    std::optional<FileError> error;
};

// Whether a picture setting (`useFile`, `fileUtf8`) asks for the file: an empty file name
// switches the setting off.
bool UsesPictureFile(bool& useFile, const std::string& fileUtf8);

// The background of the book from the settings "背景图片" (`useFile`) and "背景图片文件"
// (`fileUtf8`). An empty file name switches the setting off without a word; a file that cannot
// be read (missing, damaged, of another format than its extension says, too large) gives an
// error and switches it off too. With the setting off the result is the
// built-in book.
LoadedPicture LoadBookPicture(bool& useFile, const std::string& fileUtf8);

// The same for the bookmark ribbon, from "书签图片" and "书签图片文件".
LoadedPicture LoadRibbonPicture(bool& useFile, const std::string& fileUtf8);

// The pictures of the three window buttons under "显示界面控制按钮": the built-in ones when
// shown, null pixmaps when not (the buttons then stay where they are, invisible).
struct ButtonPictures {
    QPixmap minimize;
    QPixmap move;
    QPixmap resize;
};
ButtonPictures LoadButtonPictures(bool show);

} // namespace pageloom
