#include "reader/window/RowMetrics.h"

#include "GbkCharacters.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace pageloom {
namespace {

// Every character of GBK (both bytes 0x81..0xFE and 0x40..0xFE, private use left out) and the
// printable ASCII: what a novel may hold.
const QString& AllOfGbk() {
    static const QString all = [] {
        QString text = GbkCharacters(0x81, 0xFE, 0x40, 0xFE);
        for (char c = '!'; c <= '~'; ++c)
            text += QChar(c);
        return text;
    }();
    return all;
}

struct Ink {
    qreal top = 0;
    qreal bottom = 0;
};

Ink InkOf(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    Ink ink;
    for (const QChar c : text) {
        const QRectF r = metrics.boundingRect(c);
        ink.top = std::min(ink.top, r.top());
        ink.bottom = std::max(ink.bottom, r.bottom());
    }
    return ink;
}

QFont Face(const char* family, int points, bool bold = false) {
    QFont font(family);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

class RowMetricsFaces : public testing::TestWithParam<const char*> {};

// The few characters measured when a font is chosen reach as high and as low as any character
// of GBK, in each face the reader draws with: the slow reference is every character.
TEST_P(RowMetricsFaces, TheProbeReachesTheInkOfAllOfGbk) {
    const char* family = GetParam();
    if (!QFontDatabase::hasFamily(family))
        GTEST_SKIP() << family << " is not installed (Debian: fonts-noto-cjk, fonts-arphic-*)";
    for (auto [points, bold] :
         {std::pair{9, false}, {12, false}, {12, true}, {16, false}, {20, false}}) {
        const QFont font = Face(family, points, bold);
        const Ink all = InkOf(font, AllOfGbk());
        const Ink probe = InkOf(font, InkProbe());
        EXPECT_EQ(probe.top, all.top) << family << " " << points << " pt" << (bold ? " bold" : "");
        EXPECT_EQ(probe.bottom, all.bottom)
            << family << " " << points << " pt" << (bold ? " bold" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderFaces, RowMetricsFaces,
                         testing::Values("Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN",
                                         "AR PL UKai CN"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// Rows are the face's line spacing apart, and farther where its ink would touch: UMing's ink
// fills more than its line spacing. The ink stays inside its row, one white line at least
// between rows, and the guide lies in that white.
TEST(RowMetrics, RowsNeverTouch) {
    for (const char* family : {"宋体", "Noto Serif CJK SC", "AR PL UMing CN", "AR PL UKai CN"})
        for (int points = 8; points <= 24; ++points) {
            const QFont font = Face(family, points);
            const PageRows rows = MeasureRows(font);
            const QFontMetricsF metrics(font);
            const Ink ink = InkOf(font, InkProbe());
            const int above = static_cast<int>(std::ceil(-ink.top));
            const int below = static_cast<int>(std::ceil(ink.bottom));
            SCOPED_TRACE(std::string(family) + " " + std::to_string(points) + " pt");
            EXPECT_GE(rows.pitch, std::ceil(metrics.lineSpacing()));
            EXPECT_GE(rows.pitch, above + below + 1);
            EXPECT_GE(rows.baseline - above, 0);
            EXPECT_LE(rows.baseline + below, rows.pitch);
            EXPECT_GE(rows.guide, rows.baseline + below);
            EXPECT_LT(rows.guide, rows.pitch + rows.baseline - above);
        }
    // The old face's rows touched: its ink is taller than its line spacing.
    const QFont uming = Face("AR PL UMing CN", 12);
    EXPECT_GT(MeasureRows(uming).pitch, std::ceil(QFontMetricsF(uming).lineSpacing()));
}

} // namespace
} // namespace pageloom
