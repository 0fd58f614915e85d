/*
 * Turns the book's composed pages into drawn lines and paints them, with the page numbers and the
 * underline guide, on the book widget. ShowSpread, MoveUnderLine and PlaceGuide change the stored
 * lines or guide and ask the widget to repaint through Init_UnderLine. Paint then draws only from
 * that stored state and from the band set by the last PlaceText, which clips the text rows and
 * places the guide.
 */
#include "reader/pageview/PageView.h"

#include "reader/window/FontSettings.h"
#include "widgets/GbkText.h"
#include "widgets/ShownText.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace pageloom {
namespace {

// The most of a page number's prefix or suffix that is drawn; the settings keep it whole.
constexpr qsizetype MaxShownAffix = 200;

// A page's composed text as drawn: one string per line, tabs as blanks.
QStringList ViewLines(const std::string& gbk) {
    // A page ends in CR LF, so the split leaves an empty last piece, which is dropped:
    // "a\r\nb\r\n" gives "a", "b".
    QStringList lines = FromGbk(gbk).split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QString& line : lines)
        line.replace('\t', QString(PageMeasure::TabBlanks, ' '));
    return lines;
}

} // namespace

PageView::PageView(BookWindow& window, const PageMeasure& measure)
    : window_(window), measure_(measure) {}

void PageView::SetFonts(const QFont& pageFont, const QFont& numberFont) {
    PageFont = pageFont;
    YeFont = numberFont;
}

void PageView::ShowSpread() {
    const BookCore& book = window_.Session().book;
    page1_ = ViewLines(book.LabelPage1());
    page2_ = ViewLines(book.LabelPage2());
    // A default guide sits under the first line of the left page.
    guide_ = {};
    Init_UnderLine();
}

void PageView::MoveUnderLine(int delta, bool waitForTurn) {
    const Pagination& pages = window_.Session().book.pages();
    // The free MoveUnderLine works out the new guide and, when the guide runs off the spread, the
    // page to turn to (zero for none).
    UnderlineMove move = pageloom::MoveUnderLine(guide_, delta, pages.CurYe(), pages.YeCount(),
                                                 pages.PageLines(), waitForTurn);
    if (move.turnTo)
        window_.ChangeYe(move.turnTo);
    // Stored after the turn, so whatever the turn does to guide_ is overwritten by the moved
    // guide.
    guide_ = move.guide;
    Init_UnderLine();
}

int PageView::LineHeight() const {
    return measure_.LineHeight();
}

const TextBand& PageView::PlaceText() {
    const Settings& settings = window_.Options();
    const bool atTop = NumberAtTop(settings.Ye1Position) || NumberAtTop(settings.Ye2Position);
    // Either page's number at the top reserves room at the top, either at the bottom reserves room
    // at the bottom, so mixed positions reserve both.
    const bool atBottom = !NumberAtTop(settings.Ye1Position) || !NumberAtTop(settings.Ye2Position);
    band_ = PageTextBand(window_.Layout(), window_.Widget()->height(), measure_.LineHeight(),
                         QFontMetrics(YeFont).height(), settings.ShowYe && atTop,
                         settings.ShowYe && atBottom);
    return band_;
}

void PageView::PlaceGuide(const UnderlineGuide& guide) {
    guide_ = guide;
    Init_UnderLine();
}

void PageView::Init_UnderLine() {
    window_.Widget()->update();
}

QString PageView::PageNumber(int page) const {
    const Settings& settings = window_.Options();
    const Pagination& pages = window_.Session().book.pages();
    // The right page has no number when it lies past the last page: CurYe 9 of 9 would make it 10,
    // so it is empty.
    if (!settings.ShowYe || (page == 2 && pages.CurYe() + 1 > pages.YeCount()))
        return {};
    const bool left = page == 1;
    // The left number is CurYe and the right CurYe + 1, each with its own prefix, suffix and total
    // setting.
    return ShownHead(left ? settings.Ye1Prefix : settings.Ye2Prefix, MaxShownAffix) +
           QString::fromStdString(PageNumberText(
               pages.CurYe() + (left ? 0 : 1), left ? settings.Ye1ShowTotal : settings.Ye2ShowTotal,
               pages.YeCount())) +
           ShownHead(left ? settings.Ye1Suffix : settings.Ye2Suffix, MaxShownAffix);
}

QPoint PageView::PageNumberPlace(int page) const {
    return PageNumberPlace(page, PageNumber(page));
}

QPoint PageView::PageNumberPlace(int page, const QString& text) const {
    const Settings& settings = window_.Options();
    const QFontMetrics metrics(YeFont);
    // The text's width and height let the position code align the number by its size.
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const QSize book = window_.Widget()->size();
    const double scaleX = window_.Layout().ScaleX;
    const Point p =
        page == 1
            ? LeftPageNumberPlace(settings.Ye1Position, book.width(), book.height(), scaleX, w, h)
            : RightPageNumberPlace(settings.Ye2Position, book.width(), book.height(), scaleX, w, h);
    return {p.x, p.y};
}

void PageView::Paint(QPainter& painter) const {
    const Settings& settings = window_.Options();
    const BookLayout& layout = window_.Layout();
    painter.setFont(PageFont);
    painter.setPen(WindowsColor(settings.PageFont.color));
    const PageRows& rows = measure_.Rows();
    for (int page = 1; page <= 2; ++page) {
        const int left = page == 1 ? layout.Page1Left : layout.Page2Left;
        // Each page's rows are clipped to its own width and to the band, so long lines and extra
        // rows stay off the margins and the numbers.
        painter.setClipRect(left, band_.top, layout.PageWidth, band_.height);
        const QStringList& lines = PageLines(page);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(left, band_.top + i * rows.pitch + rows.baseline, lines[i]);
    }
    painter.setClipping(false);

    Init_Ye(painter);

    // The guide shows only when switched on and not in edit mode; it is at least one pixel thick,
    // even for a width setting of 0.
    if (settings.switches.UnderLine && !window_.Session().book.EditMode()) {
        const int left = guide_.onRightPage ? layout.Page2Left : layout.Page1Left;
        const int top =
            guide_.Top(band_.top, settings.UnderLineDistance, rows, settings.switches.HangD);
        painter.fillRect(left, top, layout.PageWidth, std::max(1, settings.UnderLineWidth),
                         WindowsColor(settings.UnderLineColor));
    }
}

// The page numbers of the spread, each at the place its position code gives.
void PageView::Init_Ye(QPainter& painter) const {
    painter.setFont(YeFont);
    painter.setPen(WindowsColor(window_.Options().YeFont.color));
    // PageNumberPlace gives a top-left corner, and drawText wants the baseline, so the ascent is
    // added.
    const int ascent = QFontMetrics(YeFont).ascent();
    for (int page = 1; page <= 2; ++page) {
        const QString number = PageNumber(page);
        if (!number.isEmpty()) {
            // The text already made is passed in, so PageNumber is not worked out a second time.
            const QPoint at = PageNumberPlace(page, number);
            painter.drawText(at.x(), at.y() + ascent, number);
        }
    }
}

} // namespace pageloom
