#include "platform/pictures/PictureFile.h"
#include "platform/pictures/EmfToSvg.h"
#include "platform/pictures/SvgPicture.h"
#include "platform/pictures/WmfToSvg.h"

#include "Metafiles.h"
#include "TempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace pageloom {
namespace {

using namespace metafiles;

struct Metafile {
    const char* name;
    std::string (*make)(int, int, std::uint32_t);
};
const std::vector<Metafile> Metafiles = {{"picture.emf", FilledEmf}, {"picture.WMF", FilledWmf}};

std::string SavedByQt(const char* format, QSize size = QSize(24, 16)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

// Whether a picture of that size came, a small one filled with the colour.
void ExpectFilled(const QImage& image, QSize size, QRgb colour, const std::string& what) {
    ASSERT_EQ(image.size(), size) << what;
    for (QPoint p : {QPoint(size.width() / 2, size.height() / 2), QPoint(2, 2),
                     QPoint(size.width() - 3, size.height() - 3)}) {
        const QRgb pixel = image.pixel(p);
        EXPECT_EQ(qAlpha(pixel), 255) << what << " at " << p.x() << "," << p.y();
        EXPECT_NEAR(qRed(pixel), qRed(colour), 2) << what;
        EXPECT_NEAR(qGreen(pixel), qGreen(colour), 2) << what;
        EXPECT_NEAR(qBlue(pixel), qBlue(colour), 2) << what;
    }
}

TEST(PictureFile, MetafilesAreDrawnAtTheirSizeFittedToTheLimit) {
    TempDir dir;
    struct Case {
        int width, height;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {40, 30, {40, 30}},
        {9, 120, {9, 120}},
        {20000, 10000, {MaxPictureSide, MaxPictureSide / 2}},
    };
    for (const Metafile& m : Metafiles) {
        for (const Case& c : cases) {
            const std::string what = std::string(m.name) + " " + std::to_string(c.width) + "x" +
                                     std::to_string(c.height);
            const std::string path =
                dir.Write(m.name, m.make(c.width, c.height, ColorRef(70, 130, 180)));
            ExpectFilled(ReadPictureFile(path), c.expected, qRgb(70, 130, 180), what);
        }
    }
}

TEST(PictureFile, DamagedMetafilesGiveNothingOrABoundedPicture) {
    TempDir dir;
    for (const Metafile& m : Metafiles) {
        const std::string whole = m.make(40, 30, ColorRef(10, 200, 10));
        // A file cut anywhere has lost its end-of-file record.
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const std::string path = dir.Write(m.name, whole.substr(0, cut));
            EXPECT_TRUE(ReadPictureFile(path).isNull()) << m.name << " cut at " << cut;
        }
        // A byte changed anywhere: whatever comes is a picture within the limit.
        for (std::size_t at = 0; at < whole.size(); ++at) {
            for (char value : {'\0', '\x7f', '\xff'}) {
                std::string damaged = whole;
                damaged[at] = value;
                const QImage image = ReadPictureFile(dir.Write(m.name, damaged));
                if (!image.isNull()) {
                    EXPECT_LE(image.width(), MaxPictureSide) << m.name << " at " << at;
                    EXPECT_LE(image.height(), MaxPictureSide) << m.name << " at " << at;
                }
            }
        }
    }
}

TEST(PictureFile, TheExtensionChoosesTheReader) {
    TempDir dir;
    const std::string emf = FilledEmf(40, 30, ColorRef(1, 2, 3));
    const std::string wmf = FilledWmf(40, 30, ColorRef(1, 2, 3));
    const std::string png = SavedByQt("PNG");
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    const std::vector<Case> cases = {
        {"wmf.emf", wmf, false},
        {"emf.wmf", emf, false},
        {"png.emf", png, false},
        {"png.wmf", png, false},
        {"emf.jpg", emf, false},
        {"wmf.bmp", wmf, false},
        {"emf", emf, false},
        {"text.bmp", "BM not a picture at all", false},
        // Qt's readers fall back on the content.
        {"png.bmp", png, true},
        {"jpeg.ico", SavedByQt("JPEG"), true},
        {"bmp", SavedByQt("BMP"), true},
        {"icon.ICO", SavedByQt("ICO"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ReadPictureFile(dir.Write(c.name, c.bytes)).isNull(), c.read) << c.name;
}

// A JPEG declaring 40000 x 40000 pixels and a BMP declaring 16384 x 16384 (the most Qt's BMP
// reader takes) over a few bytes of data.
std::string EnormousJpeg() {
    std::string jpeg = SavedByQt("JPEG");
    const std::size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    // FF C0, length (2), precision (1), then height and width, big-endian.
    jpeg.replace(sof + 5, 4, "\x9C\x40\x9C\x40");
    return jpeg;
}
std::string EnormousBmp() {
    std::string bmp = SavedByQt("BMP");
    // The info header's width and height follow the 14-byte file header and its own size.
    bmp.replace(18, 8, std::string("\0\x40\0\0\0\x40\0\0", 8));
    return bmp;
}

TEST(PictureFile, EnormousDeclaredPicturesFailFast) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        QSize declared;
    };
    for (const Case& c : {Case{"huge.jpg", EnormousJpeg(), {40000, 40000}},
                          Case{"huge.bmp", EnormousBmp(), {16384, 16384}},
                          Case{"huge-jpeg.bmp", EnormousJpeg(), {40000, 40000}}}) {
        QByteArray data = QByteArray::fromStdString(c.bytes);
        QBuffer buffer(&data);
        ASSERT_EQ(QImageReader(&buffer).size(), c.declared) << c.name;
        const std::string path = dir.Write(c.name, c.bytes);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(ReadPictureFile(path).isNull()) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300))
            << c.name;
    }
}

TEST(PictureFile, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir dir;
    for (const char* name : {"fifo.emf", "fifo.wmf", "fifo.jpg"}) {
        const std::string fifo = (dir.path() / name).string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        EXPECT_TRUE(ReadPictureFile(fifo).isNull()) << name;
    }
    EXPECT_TRUE(ReadPictureFile(dir.path().string() + "/").isNull());
    EXPECT_TRUE(ReadPictureFile((dir.path() / "missing.emf").string()).isNull());

    // Bytes after the end-of-file record are ignored, up to the size limit.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
    };
    for (const Case& c : {Case{"padded.emf", FilledEmf(40, 30, 0), MaxEmfBytes},
                          Case{"padded.wmf", FilledWmf(40, 30, 0), MaxWmfBytes}}) {
        std::string bytes = c.bytes;
        bytes.resize(c.limit, '\0');
        EXPECT_FALSE(ReadPictureFile(dir.Write(c.name, bytes)).isNull()) << c.name;
        bytes.push_back('\0');
        EXPECT_TRUE(ReadPictureFile(dir.Write(c.name, bytes)).isNull()) << c.name;
    }
}

// The metafile with `count` copies of the record `shape` inserted before its end-of-file
// record of `eofSize` bytes.
std::string WithShapes(std::string file, std::size_t eofSize, const std::string& shape,
                       std::size_t count) {
    std::string shapes;
    for (std::size_t i = 0; i < count; ++i)
        shapes += shape;
    return file.insert(file.size() - eofSize, shapes);
}

TEST(MetafileConverters, SvgTextIsKeptWithinItsLimit) {
    const std::string emf =
        WithShapes(FilledEmf(40, 30, 0), 20, EmfRecord(43, {1, 1, 9, 9}), 200'000);
    const std::string wmf =
        WithShapes(FilledWmf(40, 30, 0), 6, WmfRecord(0x041B, {9, 9, 1, 1}), 100'000);
    ASSERT_LE(emf.size(), MaxEmfBytes);
    ASSERT_LE(wmf.size(), MaxWmfBytes);
    EXPECT_FALSE(EmfToSvg(emf));
    EXPECT_FALSE(WmfToSvg(wmf));
    // A tenth of the shapes is drawn.
    const std::optional<std::string> fewer =
        EmfToSvg(WithShapes(FilledEmf(40, 30, 0), 20, EmfRecord(43, {1, 1, 9, 9}), 20'000));
    ASSERT_TRUE(fewer);
    EXPECT_GT(fewer->size(), MaxEmfSvgBytes / 20);
}

TEST(MetafileConverters, WmfBitmapsAreLeftOutAndTheRestDrawn) {
    // A bitmap declaring 30000 x 30000 pixels over 16 bytes and a pattern brush, then a
    // rectangle filled by a solid brush made after them.
    // clang-format off
    const std::string bitmap = WmfRecord(0x0B41, {  // DIBSTRETCHBLT
        0x0020, 0x00CC, 2, 2, 0, 0, 30, 40, 0, 0,   // SRCCOPY, source and target
        40, 0, 30000, 0, 30000, 0, 1, 24,           // size, width, height, planes, bits
        0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // no compression, image bytes, ...
        0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF});       // the pixels
    const std::string patternBrush = WmfRecord(0x0142, {  // DIBCREATEPATTERNBRUSH
        0, 0, 40, 0, 2, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0xFFFF, 0xFFFF});
    const std::string wmf = Wmf(40, 30, bitmap + patternBrush +   // object 0
        WmfRecord(0x02FC, {0, 0x8246, 0xB4, 0}) +                // object 1: steelblue
        WmfRecord(0x012D, {1}) + WmfRecord(0x041B, {30, 40, 0, 0}));
    // clang-format on
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    ExpectFilled(ReadPictureFile(dir.Write("bitmap.wmf", wmf)), QSize(40, 30), qRgb(70, 130, 180),
                 "bitmap.wmf");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// EMR_EXTTEXTOUTW of the ASCII `text` at (5, 20).
std::string EmfText(const std::string& text) {
    // clang-format off
    std::vector<std::uint32_t> fields = {
        0, 0, 40, 30, 1, 0, 0,                                 // bounds, mode, scales
        5, 20, static_cast<std::uint32_t>(text.size()), 76, 0, // place, length, at, options
        0, 0, 0, 0, 0};                                        // clip, no spacing
    // clang-format on
    for (std::size_t i = 0; i < text.size(); i += 2)
        fields.push_back(static_cast<unsigned char>(text[i]) |
                         (i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) << 16 : 0));
    return EmfRecord(84, fields);
}

TEST(MetafileConverters, TextMakesNoLinkOutOfTheDocument) {
    // libemf2svg writes text as CDATA as it stands, so text can close it and add elements.
    TempDir dir;
    const std::string png = dir.Write("outside.png", SavedByQt("PNG"));
    const std::optional<std::string> svg =
        EmfToSvg(Emf(40, 30,
                     EmfText("]]></text><image width='40' height='30' xlink:href='" + png +
                             "'/><text><![CDATA[")));
    ASSERT_TRUE(svg);
    ASSERT_NE(svg->find("<image width='40'"), std::string::npos) << *svg;
    EXPECT_TRUE(RenderSvg(*svg).isNull());
}

TEST(SvgPicture, SizesAreFittedToTheLimit) {
    struct Case {
        double width, height;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {100, 50, {100, 50}},
        {4096, 4096, {4096, 4096}},
        {10000, 5000, {4096, 2048}},
        {1e9, 1, {4096, 1}},
        {0.2, 0.3, {1, 1}},
        {0, 5, {}},
        {5, -1, {}},
        {NAN, 5, {}},
        {INFINITY, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPictureSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(SvgPicture, OnlySelfContainedDocumentsAreDrawn) {
    TempDir dir;
    const std::string png = dir.Write("outside.png", SavedByQt("PNG"));
    const auto document = [](const std::string& inside) {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
               "width='20' height='10'>" +
               inside + "</svg>";
    };
    const std::string rect = "<rect id='r' width='20' height='10' fill='#0000ff'/>";
    ExpectFilled(RenderSvg(document(rect)), QSize(20, 10), qRgb(0, 0, 255), "rect");
    ExpectFilled(RenderSvg(document("<defs>" + rect + "</defs><use xlink:href='#r'/>")),
                 QSize(20, 10), qRgb(0, 0, 255), "use");

    for (const std::string& refused : {
             document("<image width='20' height='10' xlink:href='" + png + "'/>"),
             document("<image width='20' height='10' href='file://" + png + "'/>"),
             "<!DOCTYPE svg [<!ENTITY e 'x'>]>" + document(rect),
             document(rect).substr(0, 60),
             std::string("<svg xmlns='http://www.w3.org/2000/svg'/>"),
         })
        EXPECT_TRUE(RenderSvg(refused).isNull()) << refused;
}

TEST(MetafileConverters, OnlyWellFormedRecordsReachTheLibraries) {
    const std::string emf = FilledEmf(40, 30, 0);
    const std::string wmf = FilledWmf(40, 30, 0);
    ASSERT_TRUE(EmfToSvg(emf));
    ASSERT_TRUE(WmfToSvg(wmf));

    // A record claiming more bytes than the file holds, or fewer than a record has.
    std::string emfLong = emf;
    emfLong[88 + 5] = '\x10';
    std::string emfShort = emf;
    emfShort[88 + 4] = 4;
    std::string wmfLong = wmf;
    wmfLong[wmf.size() - 6] = 8;
    std::string wmfShort = wmf;
    wmfShort[22 + 18] = 2;
    // A WMF whose largest record is larger than the file: libwmf would allocate that much.
    std::string wmfMax = wmf;
    wmfMax.replace(22 + 12, 4, std::string("\xff\xff\xff\x7f", 4));
    // A WMF whose placeable header has no unit.
    std::string wmfInch = wmf;
    wmfInch.replace(14, 2, std::string("\0\0", 2));
    // An EMF whose description lies outside its header.
    std::string emfDescription = emf;
    emfDescription.replace(60, 8, std::string("\x10\0\0\0\x50\0\0\0", 8));

    for (const std::string& bad : {emfLong, emfShort, emfDescription})
        EXPECT_FALSE(EmfToSvg(bad));
    for (const std::string& bad : {wmfLong, wmfShort, wmfMax, wmfInch})
        EXPECT_FALSE(WmfToSvg(bad));
}

} // namespace
} // namespace pageloom
