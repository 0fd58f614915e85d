// draw_pictures OUTPUT_FOLDER
//
// Draws the reader's built-in pictures and writes them as PNG files into OUTPUT_FOLDER (made if
// missing): book.png, ribbon.png, button-minimize.png, button-move.png, button-resize.png.
// Every file is read back and compared with the drawn image, so a picture that PNG cannot
// carry exactly is reported instead of shipped.
#include "DrawPictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

struct Picture {
    const char* fileName;
    QImage (*draw)();
};

// The form the reader paints from: opaque pictures as RGB32, the others premultiplied.
QImage Comparable(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

bool Write(const QDir& folder, const Picture& picture) {
    const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
    const QImage image = picture.draw();
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    QImage saved(path, "PNG");
    if (saved.isNull()) {
        std::fprintf(stderr, "draw_pictures: cannot read back %s\n", qPrintable(path));
        return false;
    }
    // A file carries no device pixel ratio, so compare the pixels alone.
    QImage drawn = Comparable(image);
    drawn.setDevicePixelRatio(1.0);
    if (Comparable(saved) != drawn) {
        std::fprintf(stderr, "draw_pictures: %s does not read back as drawn\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), saved.width(), saved.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folderPath = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folderPath)) {
        std::fprintf(stderr, "draw_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    const QDir folder(folderPath);
    const Picture pictures[] = {
        {"book.png", pageloom::BookPicture},
        {"ribbon.png", pageloom::RibbonPicture},
        {"button-minimize.png", pageloom::MinimizeButtonPicture},
        {"button-move.png", pageloom::MoveButtonPicture},
        {"button-resize.png", pageloom::ResizeButtonPicture},
    };
    bool ok = true;
    for (const Picture& picture : pictures)
        ok = Write(folder, picture) && ok;
    return ok ? 0 : 1;
}
