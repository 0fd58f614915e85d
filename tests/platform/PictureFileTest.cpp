#include "platform/pictures/PictureFile.h"
#include "platform/pictures/EmfToSvg.h"
#include "platform/pictures/SvgPicture.h"
#include "platform/pictures/WmfToSvg.h"

#include "core/text/Gbk.h"

#include "Metafiles.h"
#include "TempDir.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>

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
    // Qt SVG reads what a document links to: no SVG file is a picture, whatever its name.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                            "<rect width='20' height='10' fill='blue'/></svg>";
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    const std::vector<Case> cases = {
        {"svg.jpg", svg, false},
        {"picture.svg", svg, false},
        {"svg", svg, false},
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

// What an SVG document holds: its elements in order and the text of each text element.
struct SvgContents {
    QStringList elements;
    QStringList texts;
    QStringList fontFamilies;
};
SvgContents ReadSvg(const std::string& svg) {
    SvgContents contents;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        contents.elements << xml.name().toString();
        if (xml.name() == u"text") {
            if (xml.attributes().hasAttribute("font-family"))
                contents.fontFamilies << xml.attributes().value("font-family").toString();
            contents.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << svg;
    return contents;
}

// libemf2svg writes text as CDATA and a face name as an attribute value as they stand, libwmf
// writes text as it stands: text that closes the CDATA, quotes or markup stays text, and a
// WMF's GBK text reads as Chinese.
TEST(MetafileConverters, TextStaysText) {
    TempDir dir;
    const std::string png = dir.Write("outside.png", SavedByQt("PNG"));
    const QString injected = "]]><image href=\"/etc/passwd\"/>";
    const QString closed = QString::fromStdString(
        "]]></text><image width='40' height='30' xlink:href='" + png + "'/><text><![CDATA[");
    const QString quoted = "x\"/><image href=\"/etc/pw\"/>";
    struct Case {
        const char* what;
        std::optional<std::string> svg;
        QStringList texts;
    };
    const auto emf = [](const QString& text, bool wide) {
        return EmfToSvg(Emf(40, 30, EmfText(text.toStdU16String(), wide)));
    };
    const auto wmf = [](const std::string& records) { return WmfToSvg(Wmf(40, 30, records)); };
    const std::vector<Case> cases = {
        {"EMF", emf(injected, true), {injected}},
        {"EMF closing its text", emf(closed, true), {closed}},
        {"EMF of bytes", emf(closed + "]]", false), {closed + "]]"}},
        {"EMF, a tab, a line and controls",
         emf(QString::fromStdU16String(u"a\tb\nc\vd\x01"
                                       u"e\xFFFE\xD800]"),
             true),
         {QString::fromStdU16String(u"a\tb\nc d e\xFFFD\xFFFD]")}},
        {"EMF small text",
         EmfToSvg(Emf(40, 30, EmfSmallText(injected.toStdU16String()))),
         {injected}},
        {"EMF small bytes",
         EmfToSvg(Emf(40, 30, EmfSmallText(u"]]><a/>\x01\xE9", false))),
         {"]]><a/>  "}},
        {"EMF glyph indexes", EmfToSvg(Emf(40, 30, EmfText(u"]]>]]>", true, 0x10))), {""}},
        {"WMF", wmf(WmfTextOut("<b>&amp;")), {"<b>&amp;"}},
        {"WMF closing its text", wmf(WmfTextOut(closed.toStdString())), {closed}},
        {"WMF ExtTextOut", wmf(WmfExtTextOut("a<b>", false)), {"a<b>"}},
        {"WMF in GBK", wmf(WmfTextOut(Utf8ToGbk("第一章 <青灯>"))), {"第一章 <青灯>"}},
        {"WMF byte by byte",
         wmf(WmfExtTextOut(Utf8ToGbk("<书>&"), true)),
         {"<", "书", "", ">", "&"}},
        {"WMF up to a null byte", wmf(WmfTextOut(std::string("a<\0</text>", 10))), {"a<"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.svg) << c.what;
        const SvgContents contents = ReadSvg(*c.svg);
        EXPECT_FALSE(contents.elements.contains("image")) << c.what << "\n" << *c.svg;
        EXPECT_EQ(contents.texts, c.texts) << c.what << "\n" << *c.svg;
    }

    // A face name is an attribute value.
    const std::optional<std::string> named =
        EmfToSvg(Emf(40, 30, EmfFont(quoted.toStdU16String(), 12) + EmfText(u"]]>", true)));
    ASSERT_TRUE(named);
    const SvgContents contents = ReadSvg(*named);
    EXPECT_EQ(contents.elements, (QStringList{"svg", "g", "text"})) << *named;
    EXPECT_EQ(contents.texts, QStringList{"]]>"});
    EXPECT_EQ(contents.fontFamilies,
              QStringList{QString(quoted).replace('"', ' ').replace('<', ' ').replace('>', ' ')});
}

// A text record whose text lies outside it, or a font record too short for its face name,
// never reaches the library: it would read other records as text.
TEST(MetafileConverters, TextOutsideItsRecordIsRefused) {
    std::string outside = EmfText(u"abcd");
    outside.replace(48, 4, std::string("\x50\0\0\0", 4)); // the text at 80 of 84 bytes
    std::string shortFont = EmfFont(u"Arial", 12);
    shortFont.replace(4, 4, std::string("\x60\0\0\0", 4));
    shortFont.erase(96, 8);
    ASSERT_TRUE(EmfToSvg(Emf(40, 30, EmfText(u"abcd"))));
    EXPECT_FALSE(EmfToSvg(Emf(40, 30, outside)));
    EXPECT_FALSE(EmfToSvg(Emf(40, 30, shortFont)));
    std::string wmfOutside = WmfTextOut("abcd");
    wmfOutside[6] = 9; // nine bytes of text in a record of four
    EXPECT_FALSE(WmfToSvg(Wmf(40, 30, wmfOutside)));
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
