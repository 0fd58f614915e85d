#include "reader/pictures/BookBackground.h"

#include "reader/pictures/BuiltinPictures.h"

#include "TempDir.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace pageloom {
namespace {

constexpr QRgb Unpainted = qRgb(255, 0, 255);

// A device of `size` logical pixels at `ratio`, painted by `draw` with smooth scaling on.
template <typename Draw> QImage Painted(QSize size, qreal ratio, Draw draw) {
    QImage device(size * ratio, QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(Unpainted);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter, QRect(QPoint(0, 0), size));
    return device;
}

struct Window {
    QSize size;
    qreal ratio;
};

// Each paint looks exactly as if the picture were stretched over the window afresh, whether it
// was stretched ahead for the size expected at loading, for an earlier paint or not at all.
TEST(BookBackground, PaintsTheBookStretchedOverTheWindowAtEverySize) {
    const QPixmap book = BookPicture();
    const Window expected[] = {{{596, 380}, 1}, {{300, 200}, 2}, {{0, 0}, 1}};
    const Window paints[] = {
        {{596, 380}, 1}, {{596, 380}, 1}, {{1600, 1000}, 1}, {{300, 200}, 2}, {{596, 380}, 1},
    };
    for (const Window& e : expected) {
        BookBackground background;
        bool useFile = false;
        ASSERT_EQ(background.Load(useFile, "", e.size, e.ratio), std::nullopt);
        for (const Window& w : paints) {
            SCOPED_TRACE(testing::Message()
                         << "expected " << e.size.width() << "x" << e.size.height() << " @"
                         << e.ratio << ", painted " << w.size.width() << "x" << w.size.height()
                         << " @" << w.ratio);
            const QImage cached = Painted(w.size, w.ratio, [&](QPainter& p, const QRect& target) {
                background.Paint(p, target);
            });
            const QImage direct = Painted(w.size, w.ratio, [&](QPainter& p, const QRect& target) {
                p.drawPixmap(target, book);
            });
            EXPECT_EQ(cached, direct);
        }
    }
}

// At a fractional ratio the window's last device pixels are covered too, not left as they were.
TEST(BookBackground, CoversTheWholeWindowAtAFractionalRatio) {
    for (const Window& expected : {Window{{301, 203}, 1.5}, Window{{596, 380}, 1}}) {
        BookBackground background;
        bool useFile = false;
        background.Load(useFile, "", expected.size, expected.ratio);
        const QImage painted = Painted({301, 203}, 1.5, [&](QPainter& p, const QRect& target) {
            background.Paint(p, target);
        });
        ASSERT_EQ(painted.size(), QSize(452, 305));
        int unpainted = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                unpainted += painted.pixel(x, y) == Unpainted;
        EXPECT_EQ(unpainted, 0) << expected.size.width();
    }
}

TEST(BookBackground, ChoosesTheFileOrTheBuiltInBookAsTheSettingsSay) {
    TempDir dir;
    QImage own(40, 30, QImage::Format_RGB32);
    own.fill(qRgb(30, 120, 200));
    const std::string ownFile = (dir.path() / "背景.png").string();
    ASSERT_TRUE(own.save(QString::fromStdString(ownFile), "PNG"));
    const QImage builtin = BookPicture().toImage();

    struct Case {
        const char* name;
        bool useFile;
        std::string file;
        bool usesFileAfter;
        bool error;
        QImage picture;
    };
    const Case cases[] = {
        {"setting off", false, ownFile, false, false, builtin},
        {"no file name", true, "", false, false, builtin},
        {"a picture file", true, ownFile, true, false, own},
        {"a missing file", true, (dir.path() / "gone.jpg").string(), false, true, builtin},
    };
    BookBackground background; // one for all: each load replaces the one before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool useFile = c.useFile;
        const std::optional<FileError> error = background.Load(useFile, c.file, {40, 30}, 1);
        EXPECT_EQ(useFile, c.usesFileAfter);
        EXPECT_EQ(error.has_value(), c.error);
        EXPECT_EQ(background.Picture().convertToFormat(QImage::Format_RGB32),
                  c.picture.convertToFormat(QImage::Format_RGB32));
        // What is painted follows the picture just loaded.
        const QImage painted = Painted(
            {40, 30}, 1, [&](QPainter& p, const QRect& target) { background.Paint(p, target); });
        EXPECT_EQ(painted.pixel(20, 15) == qRgb(30, 120, 200), c.usesFileAfter);
    }
}

} // namespace
} // namespace pageloom
