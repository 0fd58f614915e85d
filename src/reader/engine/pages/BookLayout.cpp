/*
 * Computes the book's on-screen geometry by scaling a 556 x 380 design to a W x H window and
 * truncating each scaled value. It also places page numbers by a two-character code, finds the
 * band left for text between those numbers, and steps the underline guide across lines, pages and
 * spreads. The functions share no state; PageTextBand works from a layout that Init_Window
 * returned.
 */
#include "reader/engine/pages/BookLayout.h"

#include <algorithm>

namespace pageloom {
namespace {

// Truncates toward zero, so a positive scaled size rounds down: 1.5 * 13 = 19.5 gives 19.
int Trunc(double value) {
    return static_cast<int>(value);
}

} // namespace

BookLayout Init_Window(int W, int H) {
    BookLayout l;
    // With W = 1112, ScaleX is 2.0, so each strip is 26 pixels wide and the next-page strip starts
    // at x = 1086.
    l.ScaleX = W / 556.0;
    l.ScaleY = H / 380.0;
    const int strip = Trunc(l.ScaleX * 13);
    l.ImagePagePrev = {0, 0, strip, H};
    l.ImagePageNext = {Trunc(l.ScaleX * 543), 0, strip, H};
    // The buttons keep ButtonSize at any scale and are anchored to the right edge; ImageMove ends
    // at H - 14, one pixel above ImageResize.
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
    if (showTotal) {
        text += '/';
        text += std::to_string(YeCount);
    }
    return text;
}

namespace {

// The page-number margins (both from ScaleX) and the code's two characters.
struct NumberPlacing {
    int marginX, marginY;
    char horizontal, vertical;
    // A code shorter than two characters falls back to the caller's horizontal default and to
    // bottom ('2') vertically.
    NumberPlacing(const std::string& code, double ScaleX, char defaultHorizontal)
        : marginX(Trunc(ScaleX * 11)), marginY(Trunc(ScaleX * 8)),
          horizontal(code.size() > 0 ? code[0] : defaultHorizontal),
          vertical(code.size() > 1 ? code[1] : '2') {}
    int Top(int H, int textHeight) const {
        // Any vertical character other than '1' places the number at the bottom, marginY above the
        // lower edge.
        return vertical == '1' ? marginY : Trunc(H - marginY - textHeight);
    }
};

} // namespace

TextBand PageTextBand(const BookLayout& layout, int H, int rowPitch, int numberHeight,
                      bool numbersAtTop, bool numbersAtBottom) {
    // Only the vertical character reaches Top, so these fixed codes just select the top and bottom
    // placings.
    const NumberPlacing top("21", layout.ScaleX, '1');
    const NumberPlacing bottom("22", layout.ScaleX, '1');
    // Half a row, rounded up: a pitch of 16 or 15 both give 8.
    const int white = (rowPitch + 1) / 2;
    int first = layout.PageTop;
    int end = layout.PageTop + layout.PageHeight;
    if (numbersAtTop)
        first = std::max(first, top.Top(H, numberHeight) + numberHeight + white);
    if (numbersAtBottom)
        end = std::min(end, bottom.Top(H, numberHeight) - white);
    // The height is clamped at 0 when the numbers leave no room between them.
    return {first, std::max(0, end - first)};
}

Point LeftPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int w1, int h) {
    const NumberPlacing n(code, ScaleX, '1');
    // Centres the number in the left half minus the 13-pixel strip: W = 556 and w1 = 20 give (278
    // - 13) / 2 - 10 + 13 = 135.5, so 135.
    if (n.horizontal == '2')
        return {Trunc((W / 2.0 - 13) / 2 - w1 / 2.0 + 13), n.Top(H, h)};
    if (n.horizontal == '3')
        return {Trunc(W / 2.0 - n.marginX - w1), n.Top(H, h)};
    return {n.marginX + 13, n.Top(H, h)};
}

Point RightPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int w2, int h) {
    const NumberPlacing n(code, ScaleX, '3');
    if (n.horizontal == '1')
        return {Trunc(W / 2.0 + n.marginX), n.Top(H, h)};
    if (n.horizontal == '2')
        return {Trunc((W / 2.0 - 13) / 2 - w2 / 2.0 + W / 2.0), n.Top(H, h)};
    return {Trunc(W - 13 - n.marginX - w2), n.Top(H, h)};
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
            // Turns back one spread, for example from 5 to 3, and puts the guide on the last line
            // of its right page.
            move.turnTo = CurYe - 2;
            g = {true, PageLines};
        }
    } else if (g.line > PageLines) {
        if (!g.onRightPage) {
            // Past the left page's last line, the guide goes to the right page only when that page
            // exists (CurYe + 1 <= YeCount).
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
