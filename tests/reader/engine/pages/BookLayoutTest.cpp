#include "reader/engine/pages/BookLayout.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(BookLayout, DesignSizeAndScaledBook) {
    BookLayout l = Init_Window(556, 380);
    EXPECT_EQ(l.LabelPage1(), (Rect{33, 28, 230, 330}));
    EXPECT_EQ(l.LabelPage2(), (Rect{306, 28, 230, 330}));
    EXPECT_EQ(l.ImagePageNext, (Rect{543, 0, 13, 380}));
    EXPECT_EQ(l.ImageMinSize, (Rect{543, 0, 13, 13}));
    EXPECT_EQ(l.ImageMove, (Rect{543, 353, 13, 13}));
    EXPECT_EQ(l.ImageResize, (Rect{543, 367, 13, 13}));
    EXPECT_EQ(l.PanelLabel, (Rect{300, 5, 40, 90}));

    l = Init_Window(1000, 700); // ScaleX 1.7985..., ScaleY 1.8421...
    EXPECT_EQ(l.LabelPage1(), (Rect{59, 51, 413, 607}));
    EXPECT_EQ(l.Page2Left, 550);
    EXPECT_EQ(l.ImagePageNext, (Rect{976, 0, 23, 700}));
    EXPECT_EQ(l.ImageResize, (Rect{987, 687, 13, 13})); // buttons keep their size
}

struct NumberCase {
    std::string code;
    Point left, right;
};

TEST(BookLayout, PageNumbersByPositionCode) {
    // A 556 x 380 book, numbers 40 x 16 pixels: margins 11 and 8.
    const NumberCase cases[] = {
        {"12", {24, 356}, {289, 356}},
        {"21", {125, 8}, {390, 8}},
        {"32", {227, 356}, {492, 356}},
        {"x9", {24, 356}, {492, 356}},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(LeftPageNumberPlace(c.code, 556, 380, 1.0, 40, 16), c.left) << c.code;
        EXPECT_EQ(RightPageNumberPlace(c.code, 556, 380, 1.0, 40, 16), c.right) << c.code;
    }
    EXPECT_EQ(PageNumberText(37, true, 120), "37/120");
    EXPECT_EQ(PageNumberText(37, false, 120), "37");
}

TEST(BookLayout, UnderlineWalksThroughTheSpreadAndTurns) {
    const int lines = 5;
    UnderlineGuide guide;
    for (int step = 1; step < 2 * lines; ++step) {
        UnderlineMove m = MoveUnderLine(guide, +1, 1, 9, lines, false);
        EXPECT_EQ(m.turnTo, 0);
        guide = m.guide;
    }
    EXPECT_EQ(guide.onRightPage, true);
    EXPECT_EQ(guide.line, lines);
    UnderlineMove m = MoveUnderLine(guide, +1, 1, 9, lines, false);
    EXPECT_EQ(m.turnTo, 3);
    EXPECT_EQ(m.guide.onRightPage, false);
    EXPECT_EQ(m.guide.line, 1);

    // Waiting for the automatic turn, or on the last spread, the guide stays at the bottom.
    EXPECT_EQ(MoveUnderLine(guide, +1, 1, 9, lines, true).turnTo, 0);
    EXPECT_EQ(MoveUnderLine(guide, +1, 9, 9, lines, false).guide.line, lines);
    // A last spread without a right page keeps the guide on the left page.
    m = MoveUnderLine({false, lines}, +1, 9, 9, lines, false);
    EXPECT_EQ(m.guide.onRightPage, false);
    EXPECT_EQ(m.guide.line, lines);
}

TEST(BookLayout, UnderlineGoesBackUp) {
    UnderlineMove m = MoveUnderLine({false, 1}, -1, 1, 9, 5, false);
    EXPECT_EQ(m.turnTo, 0);
    EXPECT_EQ(m.guide.line, 1);
    m = MoveUnderLine({true, 1}, -1, 5, 9, 5, false);
    EXPECT_EQ(m.guide.onRightPage, false);
    EXPECT_EQ(m.guide.line, 5);
    m = MoveUnderLine({false, 1}, -1, 5, 9, 5, false);
    EXPECT_EQ(m.turnTo, 3);
    EXPECT_EQ(m.guide.onRightPage, true);
    EXPECT_EQ(m.guide.line, 5);
}

// The guide lies under its line's row: the row's top plus the guide's place in a row.
TEST(BookLayout, UnderlineSitsUnderTheRowOfItsLine) {
    const PageRows rows{23, 18, 24};
    EXPECT_EQ((UnderlineGuide{false, 1}).Top(28, 0, rows, false), 28 + 24);
    EXPECT_EQ((UnderlineGuide{false, 3}).Top(28, 2, rows, false), 28 + 2 + 2 * 23 + 24);
    // Double spacing: line 3 is the fifth row.
    EXPECT_EQ((UnderlineGuide{true, 3}).Top(28, 0, rows, true), 28 + 4 * 23 + 24);
}

// The rows keep half a row of white from a page number at the bottom, at the top, or both; with
// no page numbers they fill the page area.
TEST(BookLayout, TextBandKeepsClearOfThePageNumbers) {
    const BookLayout layout = Init_Window(596, 380); // PageTop 28, PageHeight 330, margin 8
    struct Case {
        int pitch, numberHeight;
        bool top, bottom;
        TextBand band;
    };
    for (const Case& c : {
             Case{23, 23, false, false, {28, 330}},
             Case{23, 23, false, true, {28, 380 - 8 - 23 - 12 - 28}},
             Case{18, 16, false, true, {28, 380 - 8 - 16 - 9 - 28}},
             Case{23, 23, true, false, {8 + 23 + 12, 358 - 43}},
             Case{23, 23, true, true, {43, 337 - 43}},
             // A small number far from the text changes nothing.
             Case{12, 4, true, true, {28, 330}},
         }) {
        EXPECT_EQ(PageTextBand(layout, 380, c.pitch, c.numberHeight, c.top, c.bottom), c.band)
            << c.pitch << " " << c.numberHeight << " " << c.top << c.bottom;
    }
    // A book too small for any row leaves none, not a negative height.
    EXPECT_EQ(PageTextBand(Init_Window(126, 79), 79, 40, 40, true, true).height, 0);
}

} // namespace
} // namespace pageloom
