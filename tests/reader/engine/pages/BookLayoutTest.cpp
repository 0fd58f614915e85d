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
    EXPECT_EQ((UnderlineGuide{false, 3}).Top(28, 2, 16, false), 28 + 2 + 48);
    EXPECT_EQ((UnderlineGuide{false, 3}).Top(28, 0, 16, true), 28 + 80);
}

} // namespace
} // namespace pageloom
