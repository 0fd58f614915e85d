// draw_pictures [--check] FOLDER
// draw_pictures [--check] --themes FOLDER
// draw_pictures [--check] --icons FOLDER
//
// Draws the reader's built-in pictures and writes them into FOLDER (made if missing) as PNG
// files: book.png, book-icon.png (the book at 64x44 for the window icon), ribbon.png,
// button-minimize.png, button-move.png, button-resize.png, and shelf-cover.png, the shelf's
// built-in cover for a book without a cover picture of its own. With --themes it writes the
// five theme pictures of the whole book instead, under their UTF-8 names: 主题一：刀光剑影.jpg,
// 主题二：魔幻斑点.jpg, 主题三：绿意盎然.jpg, 主题四：开卷有益.jpg and 主题五：经典主题.bmp.
// Every file is read back and compared with the drawn image: PNG and BMP exactly, JPEG within
// the limits of Compare.h; and a theme whose text areas are too dark for black text is
// refused. So a picture the file cannot carry, or one that would be hard to read on, is
// reported instead of shipped.
// With --icons it writes the programs' desktop icon into FOLDER laid out as the hicolor theme:
// NxN/apps/pageloom.png for each size of AppIconSizes and scalable/apps/pageloom.svg.
// With --check nothing is written: the files in FOLDER are compared with the drawing, and the
// exit status is 1 when one differs.
#include "AppIcon.h"
#include "Compare.h"
#include "DrawPictures.h"
#include "DrawThemes.h"
#include "Legibility.h"
#include "ShelfCover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <span>

namespace {

struct Picture {
    const char* fileName; // UTF-8; the suffix names the format
    QImage (*draw)();
};

constexpr int JpegQuality = 95;

const Picture BuiltIn[] = {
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
    {"shelf-cover.png", pageloom::ShelfCoverPicture},
};

const Picture Themes[] = {
    {"主题一：刀光剑影.jpg", pageloom::BladesThemePicture},
    {"主题二：魔幻斑点.jpg", pageloom::MagicSpotsThemePicture},
    {"主题三：绿意盎然.jpg", pageloom::GreenThemePicture},
    {"主题四：开卷有益.jpg", pageloom::StudyThemePicture},
    {"主题五：经典主题.bmp", pageloom::ClassicThemePicture},
};

// Writes the image to `path` unless only checking, then compares the file with the drawing.
bool WriteOrCheckImage(const QString& path, const QImage& image, bool check) {
    const bool lossy = path.endsWith(QStringLiteral(".jpg"));
    if (!check && !image.save(path, nullptr, lossy ? JpegQuality : -1)) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    const QImage saved(path);
    if (saved.isNull()) {
        std::fprintf(stderr, "draw_pictures: cannot read %s\n", qPrintable(path));
        return false;
    }
    QString why;
    if (!pageloom::SamePicture(image, saved, lossy, &why)) {
        std::fprintf(stderr, "draw_pictures: %s %s\n", qPrintable(path), qPrintable(why));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), saved.width(), saved.height());
    return true;
}

// A built-in picture or a theme; a theme must leave its text areas light enough to read on.
bool WriteOrCheck(const QDir& folder, const Picture& picture, bool check, bool theme) {
    const QString path = folder.filePath(QString::fromUtf8(picture.fileName));
    const QImage image = picture.draw();
    int darkest = 255;
    if (theme && !pageloom::TextAreasAreLight(image, &darkest)) {
        std::fprintf(stderr, "draw_pictures: %s has text areas too dark for text (%d < %d)\n",
                     qPrintable(path), darkest, pageloom::DarkestTextBackground);
        return false;
    }
    return WriteOrCheckImage(path, image, check);
}

// The SVG icon: written unless only checking, then compared byte for byte.
bool WriteOrCheckSvg(const QString& path, const QByteArray& svg, bool check) {
    QFile file(path);
    if (!check &&
        (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.flush())) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    file.close();
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != svg) {
        std::fprintf(stderr, "draw_pictures: %s is not the drawing\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The desktop icon in the hicolor theme's layout below `folder`.
bool WriteOrCheckIcons(const QDir& folder, bool check) {
    bool ok = true;
    for (int side : pageloom::AppIconSizes) {
        const QString path = folder.filePath(QStringLiteral("%1x%1/apps/pageloom.png").arg(side));
        ok = (check || QDir().mkpath(QFileInfo(path).path())) &&
             WriteOrCheckImage(path, pageloom::AppIconPicture(side), check) && ok;
    }
    const QString svg = folder.filePath(QStringLiteral("scalable/apps/pageloom.svg"));
    return (check || QDir().mkpath(QFileInfo(svg).path())) &&
           WriteOrCheckSvg(svg, pageloom::AppIconSvg(), check) && ok;
}

} // namespace

int main(int argc, char** argv) {
    std::span<char*> args(argv + 1, argc - 1);
    const bool check = !args.empty() && std::strcmp(args.front(), "--check") == 0;
    if (check)
        args = args.subspan(1);
    const bool themes = !args.empty() && std::strcmp(args.front(), "--themes") == 0;
    const bool icons = !args.empty() && std::strcmp(args.front(), "--icons") == 0;
    if (themes || icons)
        args = args.subspan(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: draw_pictures [--check] FOLDER\n"
                             "       draw_pictures [--check] --themes FOLDER\n"
                             "       draw_pictures [--check] --icons FOLDER\n");
        return 2;
    }
    const QString folderPath = QString::fromLocal8Bit(args.front());
    if (!check && !QDir().mkpath(folderPath)) {
        std::fprintf(stderr, "draw_pictures: cannot make %s\n", args.front());
        return 1;
    }
    const QDir folder(folderPath);
    if (icons)
        return WriteOrCheckIcons(folder, check) ? 0 : 1;
    bool ok = true;
    for (const Picture& picture :
         themes ? std::span<const Picture>(Themes) : std::span<const Picture>(BuiltIn))
        ok = WriteOrCheck(folder, picture, check, themes) && ok;
    return ok ? 0 : 1;
}
