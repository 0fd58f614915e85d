#include "reader/window/PageMeasure.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace pageloom {
namespace {

// The slow reference: each character's text laid out by Qt alone, as the reader always measured.
int LaidOutAlone(const QFontMetricsF& metrics, uint16_t code) {
    const QString text = PageMeasure::CodeText(code);
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

// Every single byte, then every double-byte GBK code (valid or not) in code order.
std::vector<uint16_t> AllCodes() {
    std::vector<uint16_t> codes;
    for (int c = 0; c < 0x100; ++c)
        codes.push_back(static_cast<uint16_t>(c));
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F)
                codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    return codes;
}

struct FontCase {
    const char* name;
    const char* family;
    int points;
    bool bold = false;
    bool italic = false;
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
    const char* drawnWith = nullptr; // the family Qt picks, when it is not `family`
    bool sharesLayouts = true;       // whether DesignAdvances answers for the font
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

QFont MakeFont(const FontCase& c) {
    QFont font(c.family);
    font.setPointSize(c.points);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setHintingPreference(c.hinting);
    return font;
}

class PageMeasureFonts : public testing::TestWithParam<FontCase> {};

// The new widths against the old per-character layout, for every code the line breaker may ask.
TEST_P(PageMeasureFonts, EveryCodeAsWideAsLaidOutAlone) {
    const FontCase& c = GetParam();
    const QFont font = MakeFont(c);
    ASSERT_EQ(QFontInfo(font).family(), c.drawnWith ? c.drawnWith : c.family);
    EXPECT_EQ(DesignAdvances(font).Usable(), c.sharesLayouts);

    PageMeasure measure;
    measure.SetPageFont(font);
    const QFontMetricsF reference(font);
    int wrong = 0;
    for (uint16_t code : AllCodes()) {
        const int expected = LaidOutAlone(reference, code);
        const int width = measure.CharWidth(code);
        if (width != expected && ++wrong <= 10)
            ADD_FAILURE() << std::hex << "code 0x" << code << std::dec << ": " << width
                          << " px, laid out alone " << expected << " px";
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ReaderFonts, PageMeasureFonts,
    testing::Values(
        // The default page font: 宋体 12 stands for Noto Serif CJK SC.
        FontCase{"DefaultPageFont", "宋体", 12, false, false, QFont::PreferDefaultHinting,
                 "Noto Serif CJK SC"},
        FontCase{"NotoSerif9", "Noto Serif CJK SC", 9},
        FontCase{"NotoSerif16Bold", "Noto Serif CJK SC", 16, true},
        FontCase{"NotoSans12", "Noto Sans CJK SC", 12},
        // AR PL UMing CN, at a size of its bitmaps.
        FontCase{"UMing15", "AR PL UMing CN", 15},
        FontCase{"UMing12Bold", "AR PL UMing CN", 12, true},
        FontCase{"UMing10Italic", "AR PL UMing CN", 10, false, true}, // 13.33 px
        FontCase{"UKai12", "AR PL UKai CN", 12}, FontCase{"UKai20", "AR PL UKai CN", 20},
        FontCase{"UKai16BoldItalic", "AR PL UKai CN", 16, true, true},
        // Every Chinese character from another font; Latin widths of many design advances.
        FontCase{"DejaVuSans11", "DejaVu Sans", 11},
        // Hinted advances are found glyph by glyph: each character is laid out itself.
        FontCase{"UMing13FullHinting", "AR PL UMing CN", 13, false, false, QFont::PreferFullHinting,
                 nullptr, false}),
    [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// Beyond GBK: every character of the Basic Multilingual Plane that DesignAdvances answers for
// is as wide alone as every other with the same design advance.
TEST(DesignAdvancesTest, EqualDesignAdvancesLayOutEquallyWide) {
    for (const char* family : {"DejaVu Sans", "AR PL UKai CN"}) {
        QFont font(family);
        font.setPointSize(11);
        const DesignAdvances advances(font);
        ASSERT_TRUE(advances.Usable()) << family;
        const QFontMetricsF reference(font);
        std::unordered_map<int, std::pair<char16_t, int>> first; // by design advance
        int answered = 0, wrong = 0;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const QChar c(static_cast<char16_t>(u));
            const int advance = advances.Of(c);
            if (advance < 0)
                continue;
            ++answered;
            const int width = static_cast<int>(std::ceil(reference.horizontalAdvance(c)));
            auto [seen, added] = first.try_emplace(advance, c.unicode(), width);
            if (!added && seen->second.second != width && ++wrong <= 10)
                ADD_FAILURE() << family << std::hex << ": U+" << int(u) << " is " << std::dec
                              << width << " px, U+" << std::hex << int(seen->second.first)
                              << " of the same design advance " << std::dec << seen->second.second
                              << " px";
        }
        EXPECT_EQ(wrong, 0) << family;
        EXPECT_GT(answered, 3000) << family;
    }
}

// GB2312's 6,763 Chinese characters in the default page font: one layout for nearly all.
TEST(PageMeasureTest, SharesOneLayoutAmongChineseCharacters) {
    QFont font("宋体");
    font.setPointSize(12);
    PageMeasure measure;
    measure.SetPageFont(font);
    const QFontMetricsF reference(font);
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const auto code = static_cast<uint16_t>(lead << 8 | trail);
            ASSERT_EQ(measure.CharWidth(code), LaidOutAlone(reference, code)) << std::hex << code;
        }
    EXPECT_LE(measure.Layouts(), 10);
}

// A new font forgets the widths of the old one, those shared by design advance included.
TEST(PageMeasureTest, NewFontMeasuresAgain) {
    PageMeasure measure;
    for (int points : {12, 24, 9}) {
        QFont font("AR PL UKai CN");
        font.setPointSize(points);
        measure.SetPageFont(font);
        const QFontMetricsF reference(font);
        for (uint16_t code : {uint16_t{0xB0A1}, uint16_t{0xA1A1}, uint16_t{'a'}, uint16_t{'\t'}})
            EXPECT_EQ(measure.CharWidth(code), LaidOutAlone(reference, code))
                << points << " pt, code " << std::hex << code;
    }
}

} // namespace
} // namespace pageloom
