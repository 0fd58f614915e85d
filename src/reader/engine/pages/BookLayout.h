// The book's geometry: where the pages, the strips, the buttons, the ribbon, the page
// numbers and the underline guide lie for a window of a given size. The picture and its
// layout are designed for a 556 x 380 book and scale with the window.
#pragma once

#include <string>

namespace pageloom {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const Rect&) const = default;
};

inline constexpr int ButtonSize = 13; // the three window buttons; they do not scale
inline constexpr int MinBookWidth = 2 * ButtonSize + 100;
inline constexpr int MinBookHeight = 3 * ButtonSize + 40;
// The largest book, each way: a few screens. Every size and place below it stays far from
// the ends of int however it is scaled and added up.
inline constexpr int MaxBookSize = 16384;

// Init_Window's table for a W x H book.
struct BookLayout {
    double ScaleX = 1;
    double ScaleY = 1;
    Rect ImagePagePrev;
    Rect ImagePageNext;
    Rect ImageMinSize;
    Rect ImageMove;
    Rect ImageResize;
    int Page1Left = 0;
    int Page2Left = 0;
    int PageTop = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    Rect PanelLabel; // the bookmark ribbon
    Rect LabelPage1() const { return {Page1Left, PageTop, PageWidth, PageHeight}; }
    Rect LabelPage2() const { return {Page2Left, PageTop, PageWidth, PageHeight}; }
};

BookLayout Init_Window(int width, int height);

// The text of a page number: the page, and "/" with the page count when asked.
std::string PageNumberText(int page, bool showTotal, int YeCount);

// Where a page number of `textWidth` x `textHeight` pixels starts, by its two-character
// position code: horizontal "1" left, "2" centre, "3" right; vertical "1" top, else bottom.
// The left number lies in the left half of the book, the right number in the right half.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
Point LeftPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int textWidth,
                          int textHeight);
Point RightPageNumberPlace(const std::string& code, int W, int H, double ScaleX, int textWidth,
                           int textHeight);
// Whether a page number of this position code stands at the top of its page.
inline bool NumberAtTop(const std::string& code) {
    return code.size() > 1 && code[1] == '1';
}

// The rows of text on a page: how far apart they are and where, from a row's top, its baseline
// and its underline guide lie. `guide` is in the white between the row's ink and the next
// row's ink.
struct PageRows {
    int pitch = 16;
    int baseline = 13;
    int guide = 15;
    bool operator==(const PageRows&) const = default;
};

// Where the rows of text of both pages lie: from `top`, `height` pixels high, `top` at least
// PageTop and the bottom at most PageTop + PageHeight. A page number shown at the top or the
// bottom keeps half a row of white (half of `rowPitch`, rounded up) from the text, whatever its
// font: `numberHeight` is the height of a page number's line.
struct TextBand {
    int top = 0;
    int height = 0;
    bool operator==(const TextBand&) const = default;
};
TextBand PageTextBand(const BookLayout& layout, int H, int rowPitch, int numberHeight,
                      bool numbersAtTop, bool numbersAtBottom);

// The underline guide: which page it is on and under which line (1..PageLines).
struct UnderlineGuide {
    bool onRightPage = false;
    int line = 1;

    // Top of the guide for a page whose rows start at `textTop`: under the ink of its line's row,
    // `distance` pixels lower still; with double spacing, line n is the (2n - 1)-th text row.
    int Top(int textTop, int distance, const PageRows& rows, bool doubleSpacing) const {
        const int row = doubleSpacing ? 2 * line - 2 : line - 1;
        return textTop + distance + rows.pitch * row + rows.guide;
    }
};

// MoveUnderLine: the guide after moving by `delta` lines, and the left page of the spread to
// turn to first (0 when the spread stays). `waitForTurn` holds the guide at the last line
// while pages turn automatically.
struct UnderlineMove {
    UnderlineGuide guide;
    int turnTo = 0;
};
UnderlineMove MoveUnderLine(UnderlineGuide guide, int delta, int CurYe, int YeCount, int PageLines,
                            bool waitForTurn);

} // namespace pageloom
