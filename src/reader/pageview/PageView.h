// The two pages on show, drawn on the book: their lines of text, the page numbers and the
// underline guide that a reader can walk down the lines.
#pragma once

#include "reader/engine/pages/BookLayout.h"
#include "reader/window/BookWindow.h"
#include "reader/window/PageMeasure.h"

#include <QFont>
#include <QPoint>
#include <QStringList>

class QPainter;

namespace pageloom {

class PageView {
public:
    // `window` and `measure` must outlive the view.
    PageView(BookWindow& window, const PageMeasure& measure);

    // The fonts of the page text and of the page numbers.
    void SetFonts(const QFont& pageFont, const QFont& numberFont);

    // After every page change: the new spread's lines, and the guide back on the first line.
    void ShowSpread();

    // The page texts on show (page 1 left, 2 right), one string per line.
    const QStringList& PageLines(int page) const { return page == 1 ? page1_ : page2_; }
    // The page-number texts on show and where they start; the right one is empty when the
    // right page has no number. A prefix or suffix longer than a few hundred characters shows
    // its beginning and "…".
    QString PageNumber(int page) const;
    QPoint PageNumberPlace(int page) const;
    const UnderlineGuide& Guide() const { return guide_; }

    // Moves the guide by `delta` lines, turning the spread when it runs off either end; with
    // `waitForTurn` (automatic turning) it stops on the right page's last line instead.
    void MoveUnderLine(int delta, bool waitForTurn = false);
    // Puts the guide under a line of the spread on show and draws it.
    void PlaceGuide(const UnderlineGuide& guide);
    // The font of the page text, and the height of its lines on the page.
    const QFont& PageTextFont() const { return PageFont; }
    int LineHeight() const;
    // Where the rows of text lie on both pages, clear of the page numbers, for the layout, the
    // fonts and the page-number settings of now; Text() gives it until the next call.
    const TextBand& PlaceText();
    const TextBand& Text() const { return band_; }
    // The guide moved or its setting changed: it is drawn anew.
    void Init_UnderLine();

    // Draws the page texts, the page numbers (Init_Ye) and the guide.
    void Paint(QPainter& painter) const;

private:
    QPoint PageNumberPlace(int page, const QString& text) const;
    void Init_Ye(QPainter& painter) const;

    BookWindow& window_;
    const PageMeasure& measure_;
    QFont PageFont;
    QFont YeFont;
    QStringList page1_;
    QStringList page2_;
    UnderlineGuide guide_;
    TextBand band_;
};

} // namespace pageloom
