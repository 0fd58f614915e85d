/*
 * Checks the built-in pictures and the loaders that pick a user's picture file or fall back to
 * them. Built-in pictures are checked by sampling pixels at design positions scaled by
 * PictureScale and testing lightness or colour bands, not exact values. The loader tests go
 * through the fixture's Load, which shows any load error through ScriptedHost as the book does, so
 * host.warnings records every message box. Each loader case checks the in/out useFile flag,
 * fromFile and the returned picture. The Book and Ribbon Kind records let every loader test run
 * over both loaders with their own message texts.
 */
#include "reader/pictures/BuiltinPictures.h"
#include "reader/pictures/PictureLoader.h"

#include "Metafiles.h"
#include "ScriptedHost.h"
#include "TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pageloom {
namespace {

// Weighted luma of a pixel, 0 for black up to 255 for white; pure red (255,0,0) gives 76.2 and
// pure blue only 29.1.
double Lightness(QRgb p) {
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
}

// A pixel of the book picture at a design position.
QRgb BookAt(const QImage& book, double x, double y) {
    // The product is truncated toward zero, so a fractional design coordinate such as 284.5 picks
    // the pixel at the floor of 284.5 × PictureScale.
    return book.pixel(static_cast<int>(x * PictureScale), static_cast<int>(y * PictureScale));
}

// A warm light paper colour: red and green high, blue held between 180 and 232, and red at least
// 15 above blue, so white (blue 255) fails; (245,235,210) passes with 245−210=35.
bool Cream(QRgb p) {
    return qRed(p) >= 230 && qGreen(p) >= 220 && qBlue(p) >= 180 && qBlue(p) <= 232 &&
           qRed(p) - qBlue(p) >= 15;
}

// Design coordinates here are in the picture's unscaled units; 148 and 421 are the centres of the
// left and right pages.
TEST(PicturesBuiltin, BookIsAnOpenBookWithPlainPages) {
    QImage book = BookPicture().toImage();
    ASSERT_EQ(book.size(), QSize(1112, 760));

    QRgb leftCentre = BookAt(book, 148, 193);
    QRgb rightCentre = BookAt(book, 421, 193);
    EXPECT_TRUE(Cream(leftCentre)) << std::hex << leftCentre;
    EXPECT_TRUE(Cream(rightCentre)) << std::hex << rightCentre;
    // The fold between the text areas (263 and 306) is in shade.
    EXPECT_LT(Lightness(BookAt(book, 284.5, 193)), Lightness(leftCentre) - 60);
    // The cover shows around the pages.
    for (QPoint p : {QPoint(1, 190), QPoint(554, 190), QPoint(278, 1), QPoint(150, 378)})
        EXPECT_LT(Lightness(BookAt(book, p.x(), p.y())), 110) << p.x() << "," << p.y();

    // Black text must stay legible everywhere in the two text areas.
    double darkest = 255;
    // The two text areas begin at design x 33 and 306, each 230 wide and 330 tall from y 28. Every
    // device pixel in them is scanned, and the darkest must still be lighter than 205.
    for (int left : {33, 306})
        for (int y = 28 * PictureScale; y < (28 + 330) * PictureScale; ++y)
            for (int x = left * PictureScale; x < (left + 230) * PictureScale; ++x)
                darkest = std::min(darkest, Lightness(book.pixel(x, y)));
    EXPECT_GT(darkest, 205);

    // The page-turn strips show the edges of the page stack: light paper edges with darker
    // lines between them, not plain cover.
    for (int strip : {0, 543}) {
        // Counts light pixels along design row 190 across each 13-unit strip, and how often the
        // row switches between light and dark.
        int light = 0;
        int changes = 0;
        bool wasLight = false;
        for (int x = strip * PictureScale; x < (strip + 13) * PictureScale; ++x) {
            bool isLight = Lightness(book.pixel(x, 190 * PictureScale)) > 190;
            light += isLight;
            // The first pixel has no predecessor, so it never counts as a change whatever wasLight
            // starts as.
            changes += x > strip * PictureScale && isLight != wasLight;
            wasLight = isLight;
        }
        // At least 10 light pixels and 4 switches means alternating edges and lines, which a plain
        // dark cover would not give.
        EXPECT_GE(light, 10) << strip;
        EXPECT_GE(changes, 4) << strip;
    }
}

TEST(PicturesBuiltin, TheIconIsTheBookMadeSmall) {
    // The icon is asked for at 64×44; row 22 is its middle, and x 16 and 48 sit over the two
    // pages.
    const QImage icon = BookIcon().pixmap(QSize(64, 44)).toImage();
    ASSERT_EQ(icon.size(), QSize(64, 44));
    for (QPoint page : {QPoint(16, 22), QPoint(48, 22)})
        EXPECT_TRUE(Cream(icon.pixel(page))) << std::hex << icon.pixel(page);
}

TEST(PicturesBuiltin, RibbonIsRedWithAForkedEnd) {
    QImage ribbon = RibbonPicture().toImage();
    ASSERT_EQ(ribbon.size(), QSize(80, 180));
    ASSERT_TRUE(ribbon.hasAlphaChannel());

    // Opaque, red at least 90 and more than three times both green and blue.
    auto red = [](QRgb p) {
        return qAlpha(p) == 255 && qRed(p) >= 90 && qRed(p) > 3 * qGreen(p) &&
               qRed(p) > 3 * qBlue(p);
    };
    EXPECT_TRUE(red(ribbon.pixel(40, 90))) << std::hex << ribbon.pixel(40, 90);
    // Both tails of the fork reach down; the notch between them is open.
    EXPECT_TRUE(red(ribbon.pixel(17, 170))) << std::hex << ribbon.pixel(17, 170);
    EXPECT_TRUE(red(ribbon.pixel(63, 170))) << std::hex << ribbon.pixel(63, 170);
    // The notch centre between the two tails must be mostly transparent, and the far left column
    // fully so.
    EXPECT_LT(qAlpha(ribbon.pixel(40, 172)), 100);
    EXPECT_EQ(qAlpha(ribbon.pixel(2, 40)), 0);
}

// One button picture function, with a pixel expected on its light sign and one on its dark tile.
struct ButtonCase {
    const char* name;
    std::function<QPixmap()> draw;
    QPoint sign; // a pixel of the sign
    QPoint tile; // a pixel of the plain tile
};

TEST(PicturesBuiltin, ButtonsAreSmallTilesWithTheirOwnSigns) {
    const std::vector<ButtonCase> cases = {
        {"minimize", MinimizeButtonPicture, {13, 17}, {13, 8}},
        {"move", MoveButtonPicture, {12, 12}, {6, 6}},
        {"resize", ResizeButtonPicture, {17, 17}, {7, 7}},
    };
    std::vector<QImage> images;
    for (const ButtonCase& c : cases) {
        QPixmap pixmap = c.draw();
        QImage image = pixmap.toImage();
        EXPECT_EQ(image.size(), QSize(26, 26)) << c.name;
        // 26×26 device pixels at ratio 2 give the 13×13 logical size checked next.
        EXPECT_EQ(pixmap.devicePixelRatio(), 2.0) << c.name;
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(13, 13)) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << c.name; // rounded corner
        QRgb sign = image.pixel(c.sign);
        QRgb tile = image.pixel(c.tile);
        EXPECT_GT(Lightness(sign), 170) << c.name;
        EXPECT_LT(Lightness(tile), 110) << c.name;
        EXPECT_GT(qAlpha(tile), 200) << c.name;
        images.push_back(image);
    }
    // Pairwise differences show no two functions return the same picture.
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[0], images[2]);
}

// A loader under test with its built-in fallback and the texts its failure message must hold;
// useFile is passed by reference because the loader can switch it off.
struct Kind {
    const char* name;
    LoadedPicture (*load)(bool&, const std::string&);
    QPixmap (*builtin)();
    const char* openText;
    const char* fallbackText;
};

const Kind Book{"book", LoadBookPicture, BookPicture, "打开背景图片文件 ",
                "系统将使用默认背景图片。"};
const Kind Ribbon{"ribbon", LoadRibbonPicture, RibbonPicture, "打开书签图片文件 ",
                  "系统将使用默认书签图片。"};

class PicturesLoad : public testing::Test {
protected:
    ScriptedHost host;
    TempDir dir;

    // Loads as the book does: a file that cannot be used is reported in a box.
    LoadedPicture Load(const Kind& kind, bool& useFile, const std::string& file) {
        // Only a failed load reaches the host, so an empty host.warnings means no load reported an
        // error.
        LoadedPicture loaded = kind.load(useFile, file);
        if (loaded.error)
            host.Show(FileErrors{*loaded.error});
        return loaded;
    }

    // An SVG document showing the picture file `picture`.
    static std::string LinkingSvg(const std::filesystem::path& picture) {
        // The SVG links to a real, readable PNG, so any loader that rendered it would produce a
        // picture; the test expects the file refused instead.
        return "<svg xmlns='http://www.w3.org/2000/svg' "
               "xmlns:xlink='http://www.w3.org/1999/xlink' width='64' height='64'>"
               "<image width='64' height='64' xlink:href='" +
               picture.string() + "'/></svg>";
    }

    // A small picture in one colour saved by Qt in `format`.
    std::string Save(const std::string& name, const char* format, QSize size = QSize(24, 16)) {
        // Filled with (30,120,200), the colour ReadableFileIsLoaded looks for; the default size is
        // 24×16.
        QImage image(size, QImage::Format_RGB32);
        image.fill(qRgb(30, 120, 200));
        std::string path = (dir.path() / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << name;
        return path;
    }
};

// An empty name clears useFile and yields the built-in picture without any message.
TEST_F(PicturesLoad, EmptyFileNameSwitchesOffSilently) {
    for (const Kind& kind : {Book, Ribbon}) {
        bool useFile = true;
        LoadedPicture loaded = Load(kind, useFile, "");
        EXPECT_FALSE(useFile) << kind.name;
        EXPECT_FALSE(loaded.fromFile) << kind.name;
        EXPECT_EQ(loaded.picture.toImage(), kind.builtin().toImage()) << kind.name;
    }
    EXPECT_TRUE(host.warnings.empty());
}

// With the setting off, even a good file is not read and nothing is shown.
TEST_F(PicturesLoad, SettingOffKeepsTheBuiltInPicture) {
    std::string file = Save("own.png", "PNG");
    for (const Kind& kind : {Book, Ribbon}) {
        bool useFile = false;
        LoadedPicture loaded = Load(kind, useFile, file);
        EXPECT_FALSE(useFile) << kind.name;
        EXPECT_FALSE(loaded.fromFile) << kind.name;
        EXPECT_EQ(loaded.picture.toImage(), kind.builtin().toImage()) << kind.name;
    }
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(PicturesLoad, UnreadableFileWarnsAndFallsBackToTheBuiltInPicture) {
    // Bytes of a good 64×64 PNG, used to build the damaged copy (its first 8 bytes followed by
    // filler) and the cut copy (its first half).
    const std::string png = ReadFileBytes(Save("good.png", "PNG", QSize(64, 64)));
    struct Bad {
        const char* what;
        std::string path;
    };
    const std::vector<Bad> bad = {
        {"missing", (dir.path() / "主题二：魔幻斑点.jpg").string()},
        {"damaged png", dir.Write("broken.png", png.substr(0, 8) + std::string(200, '\x5a'))},
        {"cut png", dir.Write("cut.png", png.substr(0, png.size() / 2))},
        {"text named jpg", dir.Write("note.jpg", "not a picture at all\r\n")},
        {"damaged wmf",
         dir.Write("clip.wmf", std::string("\xD7\xCD\xC6\x9A\0\0", 6) + std::string(100, '\0'))},
        {"cut emf", dir.Write("clip.emf", metafiles::FilledEmf(24, 16, 0).substr(0, 120))},
        {"wmf named emf", dir.Write("wmf.emf", metafiles::FilledWmf(24, 16, 0))},
        // Qt SVG would show the picture the document links to.
        {"svg named jpg", dir.Write("x.jpg", LinkingSvg(dir.path() / "good.png"))},
        {"svg", dir.Write("x.svg", LinkingSvg(dir.path() / "good.png"))},
    };
    for (const Kind& kind : {Book, Ribbon}) {
        for (const Bad& b : bad) {
            // Cleared for each case, so the check below sees exactly the one message this load
            // produced.
            host.warnings.clear();
            bool useFile = true;
            LoadedPicture loaded = Load(kind, useFile, b.path);
            // The message is the kind's open text, the path as given, the failure text with a
            // CRLF, then the kind's fallback text.
            std::string expected =
                std::string(kind.openText) + b.path + " 失败！\r\n" + kind.fallbackText;
            EXPECT_EQ(host.warnings, std::vector<std::string>{expected})
                << kind.name << ": " << b.what;
            EXPECT_FALSE(useFile) << kind.name << ": " << b.what;
            EXPECT_FALSE(loaded.fromFile) << kind.name << ": " << b.what;
            EXPECT_EQ(loaded.picture.toImage(), kind.builtin().toImage())
                << kind.name << ": " << b.what;
        }
    }
}

TEST_F(PicturesLoad, ReadableFileIsLoaded) {
    struct Good {
        const char* name;
        const char* format;
    };
    const std::vector<Good> good = {
        {"主题五：经典主题.png", "PNG"},
        {"主题一：刀光剑影.jpg", "JPEG"},
        {"经典.bmp", "BMP"},
        {"icon.ico", "ICO"},
    };
    // Every format must load for both kinds, with useFile left on and no warning.
    for (const Kind& kind : {Book, Ribbon}) {
        for (const Good& g : good) {
            std::string file = Save(g.name, g.format);
            bool useFile = true;
            LoadedPicture loaded = Load(kind, useFile, file);
            EXPECT_TRUE(useFile) << kind.name << ": " << g.name;
            EXPECT_TRUE(loaded.fromFile) << kind.name << ": " << g.name;
            QImage image = loaded.picture.toImage();
            // The saved picture's own 24×16 size must survive; pixel (12,8) is its centre.
            ASSERT_EQ(image.size(), QSize(24, 16)) << kind.name << ": " << g.name;
            QRgb centre = image.pixel(12, 8);
            // A tolerance of 6 per channel covers JPEG's lossy rounding of the fill colour.
            EXPECT_NEAR(qRed(centre), 30, 6) << kind.name << ": " << g.name;
            EXPECT_NEAR(qGreen(centre), 120, 6) << kind.name << ": " << g.name;
            EXPECT_NEAR(qBlue(centre), 200, 6) << kind.name << ": " << g.name;
        }
    }
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(PicturesLoad, MetafilesAreLoaded) {
    const std::string emf =
        dir.Write("背景.emf", metafiles::FilledEmf(24, 16, metafiles::ColorRef(70, 130, 180)));
    const std::string wmf =
        dir.Write("书签.WMF", metafiles::FilledWmf(24, 16, metafiles::ColorRef(70, 130, 180)));
    for (const Kind& kind : {Book, Ribbon}) {
        for (const std::string& file : {emf, wmf}) {
            bool useFile = true;
            LoadedPicture loaded = Load(kind, useFile, file);
            EXPECT_TRUE(useFile) << kind.name << ": " << file;
            EXPECT_TRUE(loaded.fromFile) << kind.name << ": " << file;
            QImage image = loaded.picture.toImage();
            ASSERT_EQ(image.size(), QSize(24, 16)) << kind.name << ": " << file;
            // Metafiles are rendered exactly, so the fill colour must match with no tolerance.
            EXPECT_EQ(image.pixel(12, 8), qRgb(70, 130, 180)) << kind.name << ": " << file;
        }
    }
    EXPECT_TRUE(host.warnings.empty());
}

// Text in a metafile is drawn as text, whatever markup it holds: nothing it says becomes part
// of the picture's document.
TEST_F(PicturesLoad, MetafileTextIsDrawnAsText) {
    using namespace metafiles;
    // The EMF's text is markup-like on purpose; it must come out as dark glyph pixels, not alter
    // the picture.
    const std::string emf = dir.Write(
        "text.emf",
        Emf(40, 30, EmfFont(u"DejaVu Sans", 20) + EmfText(u"]]><image href=\"/etc/passwd\"/>")));
    const std::string wmf = dir.Write("text.wmf", Wmf(40, 30, WmfTextOut("<b>&amp;")));
    for (const std::string& file : {emf, wmf}) {
        bool useFile = true;
        const LoadedPicture loaded = Load(Book, useFile, file);
        EXPECT_TRUE(loaded.fromFile) << file;
        const QImage image = loaded.picture.toImage();
        ASSERT_EQ(image.size(), QSize(40, 30)) << file;
        // Counts opaque dark pixels; more than 10 means the text glyphs were drawn.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128 && Lightness(image.pixel(x, y)) < 100;
        EXPECT_GT(inked, 10) << file;
    }
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(PicturesLoad, ButtonPicturesShowOrVanish) {
    // With pictures off, all three pixmaps are null; with them on, each equals its built-in
    // button.
    ButtonPictures hidden = LoadButtonPictures(false);
    EXPECT_TRUE(hidden.minimize.isNull());
    EXPECT_TRUE(hidden.move.isNull());
    EXPECT_TRUE(hidden.resize.isNull());

    ButtonPictures shown = LoadButtonPictures(true);
    EXPECT_EQ(shown.minimize.toImage(), MinimizeButtonPicture().toImage());
    EXPECT_EQ(shown.move.toImage(), MoveButtonPicture().toImage());
    EXPECT_EQ(shown.resize.toImage(), ResizeButtonPicture().toImage());
}

} // namespace
} // namespace pageloom
