// The open book every book picture shares: the cover seen around the edges, the page stacks at
// the outer edges, two top pages and the gutter between them, drawn in the 556x380 design at
// PictureScale. A BookStyle gives its colours; a decoration paints on the pages and the cover
// before the gutter's shade falls over them, so the built-in book and every theme keep the
// same page geometry and their text lands on the pages.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <functional>

namespace pageloom {

// Design size of the book; the page areas, strips and buttons are laid out for it.
constexpr int BookDesignWidth = 556;
constexpr int BookDesignHeight = 380;
// Pixels drawn per design pixel.
constexpr int PictureScale = 2;

// The colour a fraction t of the way from a to b, alpha included.
QColor Mix(const QColor& a, const QColor& b, double t);
// The colour with another alpha.
QColor WithAlpha(QColor color, int alpha);

struct BookStyle {
    QColor coverCentre; // the cover board: a radial gradient from the spine's centre out
    QColor coverRim;
    double coverGrain = 1.0; // strength of the board's grain; 1 is leather
    QColor headband;         // the cloth at the ends of the spine and its thread
    QColor headbandThread;
    QColor paper;      // the brightest paper, in the middle of a page
    QColor paperEdge;  // paper at the outer edge and at the fold, and the page stack
    QColor umber;      // the shade in the gutter, the page edges and the fold
    uint32_t seed = 0; // clouding of the paper
};

// Paints on the book in design pixels, with antialiasing, after the paper and before the
// gutter's shade; whatever painter state it leaves is dropped.
using BookDecoration = std::function<void(QPainter& p)>;

// The book, 1112x760 pixels, opaque (Format_RGB32).
QImage DrawBook(const BookStyle& style, const BookDecoration& decorate = {});

// The outline of a top page, for clipping what is painted on it.
QPainterPath TopPage(bool leftPage);
// The outline of the lowest pages: everything outside it shows the cover.
QPainterPath PageBlock();
// Where the reader sets the text of a page (BookLayout's Init_Window).
QRectF TextArea(bool leftPage);
// The x of the fold between the pages.
double GutterX();

} // namespace pageloom
