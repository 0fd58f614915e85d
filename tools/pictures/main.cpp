// draw_pictures OUTPUT_FOLDER
// draw_pictures --check FOLDER
//
// Draws the reader's built-in pictures and writes them as PNG files into OUTPUT_FOLDER (made if
// missing): book.png, book-icon.png (the book at 64x44 for the window icon), ribbon.png,
// button-minimize.png, button-move.png, button-resize.png. Every file is read back and compared
// with the drawn image, so a picture that PNG cannot carry exactly is reported instead of shipped.
// With --check nothing is written: the pictures in FOLDER are compared with the drawing, and the
// exit status is 1 when one differs.
#include "DrawPictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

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

// Writes the picture unless only checking, then compares the file with the drawing.
bool WriteOrCheck(const QDir& folder, const Picture& picture, bool check) {
    const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
    const QImage image = picture.draw();
    if (!check && !image.save(path, "PNG")) {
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
        std::fprintf(stderr, "draw_pictures: %s %s\n", qPrintable(path),
                     check ? "differs from the drawing" : "does not read back as drawn");
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), saved.width(), saved.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n"
                             "       draw_pictures --check FOLDER\n");
        return 2;
    }
    const QString folderPath = QString::fromLocal8Bit(argv[argc - 1]);
    if (!check && !QDir().mkpath(folderPath)) {
        std::fprintf(stderr, "draw_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    const QDir folder(folderPath);
    const Picture pictures[] = {
        {"book.png", pageloom::BookPicture},
        {"book-icon.png",
         [] {
             return pageloom::BookPicture().scaled(64, 44, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
         }},
        {"ribbon.png", pageloom::RibbonPicture},
        {"button-minimize.png", pageloom::MinimizeButtonPicture},
        {"button-move.png", pageloom::MoveButtonPicture},
        {"button-resize.png", pageloom::ResizeButtonPicture},
    };
    bool ok = true;
    for (const Picture& picture : pictures)
        ok = WriteOrCheck(folder, picture, check) && ok;
    return ok ? 0 : 1;
}
