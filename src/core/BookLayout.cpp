/*
 * Scales the book window's layout to its size and places page numbers and the reading underline on
 * the spread; each function only computes from its arguments.
 */
#include "core/BookLayout.h"

namespace pageloom {
namespace {

int Trunc(double value) {
    return static_cast<int>(value);
}

} // namespace

BookLayout Init_Window(int W, int H) {
    BookLayout l;
    // For a 1112 by 760 window both scales are 2, so the pages start at x 66 and 612, y 56, and
    // are 460 by 660.
    l.ScaleX = W / 556.0;
    l.ScaleY = H / 380.0;
    const int strip = Trunc(l.ScaleX * 13);
    l.ImagePagePrev = {0, 0, strip, H};
    l.ImagePageNext = {Trunc(l.ScaleX * 543), 0, strip, H};
    l.ImageMinSize = {W - ButtonSize, 0, ButtonSize, ButtonSize};
    l.ImageMove = {W - ButtonSize, H - 2 * ButtonSize - 1, ButtonSize, ButtonSize};
    l.ImageResize = {W - ButtonSize, H - ButtonSize, ButtonSize, ButtonSize};
    l.Page1Left = Trunc(l.ScaleX * 33);
    l.Page2Left = Trunc(l.ScaleX * 306);
    l.PageTop = Trunc(l.ScaleY * 28);
    l.PageWidth = Trunc(l.ScaleX * 230);
    l.PageHeight = Trunc(l.ScaleY * 330);
    l.PanelLabel = {Trunc(l.ScaleX * 300), Trunc(l.ScaleY * 5), Trunc(l.ScaleX * 40),
                    Trunc(l.ScaleY * 90)};
    return l;
}

std::string PageNumberText(int page, bool showTotal, int YeCount) {
    std::string text = std::to_string(page);
    if (showTotal)
        text += "/" + std::to_string(YeCount);
    return text;
}

// The code's first character picks the horizontal place (2 centre, 3 right, else left) and its
// second the vertical (1 top, else bottom); W 1112, ScaleX 2 and w1 30 centre it at trunc(271.5 -
// 15 + 13) = 269.
Point LeftPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int w1, int h) {
    const int marginX = Trunc(ScaleX * 11);
    const int marginY = Trunc(ScaleX * 8);
    const char horizontal = code.size() > 0 ? code[0] : '1';
    const char vertical = code.size() > 1 ? code[1] : '2';
    Point p;
    if (horizontal == '2')
        p.x = Trunc((W / 2.0 - 13) / 2 - w1 / 2.0 + 13);
    else if (horizontal == '3')
        p.x = Trunc(W / 2.0 - marginX - w1);
    else
        p.x = marginX + 13;
    p.y = vertical == '1' ? marginY : Trunc(H - marginY - h);
    return p;
}

// Mirrors the left placement, defaulting to the right edge: W 1112, ScaleX 2 and w2 30 give x
// 1047.
Point RightPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int w2, int h) {
    const int marginX = Trunc(ScaleX * 11);
    const int marginY = Trunc(ScaleX * 8);
    const char horizontal = code.size() > 0 ? code[0] : '3';
    const char vertical = code.size() > 1 ? code[1] : '2';
    Point p;
    if (horizontal == '1')
        p.x = Trunc(W / 2.0 + marginX);
    else if (horizontal == '2')
        p.x = Trunc((W / 2.0 - 13) / 2 - w2 / 2.0 + W / 2.0);
    else
        p.x = Trunc(W - 13 - marginX - w2);
    p.y = vertical == '1' ? marginY : Trunc(H - marginY - h);
    return p;
}

UnderlineMove MoveUnderLine(UnderlineGuide guide, int delta, int CurYe, int YeCount, int PageLines,
                            bool waitForTurn) {
    UnderlineMove move{guide, 0};
    UnderlineGuide& g = move.guide;
    g.line += delta;
    if (g.line < 1) {
        if (g.onRightPage) {
            g = {false, PageLines};
        } else if (CurYe < 3) {
            g.line = 1;
        } else {
            move.turnTo = CurYe - 2;
            g = {true, PageLines};
        }
    } else if (g.line > PageLines) {
        if (!g.onRightPage) {
            g = CurYe + 1 <= YeCount ? UnderlineGuide{true, 1} : UnderlineGuide{false, PageLines};
        } else if (YeCount < CurYe + 2 || waitForTurn) {
            g.line = PageLines;
        } else {
            move.turnTo = CurYe + 2;
            g = {false, 1};
        }
    }
    return move;
}

} // namespace pageloom
