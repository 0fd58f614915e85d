#include "BookShape.h"

#include "Noise.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace pageloom {
namespace {

// The book, in design pixels. The text areas are 33..263 and 306..536 across and 28..358
// down; the gutter lies half-way between them so both pages keep the same inner margin.
constexpr double Gutter = 284.5;
constexpr double BlockLeft = 3.5; // the lowest page of each stack
constexpr double BlockRight = 552.5;
constexpr double BlockTop = 5.0;
constexpr double BlockBottom = 374.5;
// The page stack at the outer edges: every page lies a little further in than the one below,
// so their edges show as thin lines. The top page begins at the 13-pixel page-turn strip.
constexpr int StackLayers = 7;
constexpr double StackStepSide = (13.0 - BlockLeft) / StackLayers;
constexpr double StackStepTop = 0.3;
constexpr double StackStepBottom = 0.5;
// How far the page edges dip where the pages curve down into the gutter.
constexpr double GutterDip = 2.5;
constexpr double GutterDipWidth = 34.0;
constexpr double PageCorner = 3.0;

// (Re)starts painting on a book image in design pixels with antialiasing.
void BeginDesign(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);
}

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// One page of the stack: square at the gutter, rounded at the outer corners, its top and
// bottom edges dipping towards the gutter.
QPainterPath PageShape(double outer, double top, double bottom, bool leftPage) {
    const double dir = leftPage ? 1.0 : -1.0; // from the outer edge towards the gutter
    const double r = PageCorner;
    const double dipStart = Gutter - dir * GutterDipWidth;
    QPainterPath path;
    path.moveTo(outer, top + r);
    path.quadTo(outer, top, outer + dir * r, top);
    path.lineTo(dipStart, top);
    path.cubicTo(Gutter - dir * GutterDipWidth * 0.4, top, Gutter - dir * 4, top + GutterDip * 0.6,
                 Gutter, top + GutterDip);
    path.lineTo(Gutter, bottom - GutterDip);
    path.cubicTo(Gutter - dir * 4, bottom - GutterDip * 0.6, Gutter - dir * GutterDipWidth * 0.4,
                 bottom, dipStart, bottom);
    path.lineTo(outer + dir * r, bottom);
    path.quadTo(outer, bottom, outer, bottom - r);
    path.closeSubpath();
    return path;
}

double LayerOuter(int layer, bool leftPage) {
    return leftPage ? BlockLeft + layer * StackStepSide : BlockRight - layer * StackStepSide;
}
double LayerTop(int layer) {
    return BlockTop + layer * StackStepTop;
}
double LayerBottom(int layer) {
    return BlockBottom - layer * StackStepBottom;
}
QPainterPath Layer(int layer, bool leftPage) {
    return PageShape(LayerOuter(layer, leftPage), LayerTop(layer), LayerBottom(layer), leftPage);
}

// The edge and shade colour of the paper.
QColor EdgeLine(const BookStyle& style) {
    return Mix(style.umber, style.paperEdge, 0.35);
}

// The cover is seen only along the edges, outside the lowest pages; the pages hide the rest.
std::array<QRect, 4> CoverBands(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    const int top = static_cast<int>((BlockTop + GutterDip + 1) * PictureScale);
    const int bottom = static_cast<int>((BlockBottom - GutterDip - 1) * PictureScale);
    const int side = static_cast<int>((BlockLeft + 1) * PictureScale);
    return {QRect(0, 0, w, top), QRect(0, bottom, w, h - bottom), QRect(0, top, side, bottom - top),
            QRect(w - side, top, side, bottom - top)};
}

void DrawCover(QPainter& p, QImage& image, const BookStyle& style) {
    QRadialGradient board(QPointF(Gutter, 150), 420);
    board.setColorAt(0.0, style.coverCentre);
    board.setColorAt(0.6, Mix(style.coverCentre, style.coverRim, 0.4));
    board.setColorAt(1.0, style.coverRim);
    for (const QRect& band : CoverBands(image))
        p.fillRect(QRectF(band.x() / double(PictureScale), band.y() / double(PictureScale),
                          band.width() / double(PictureScale),
                          band.height() / double(PictureScale)),
                   board);

    // The grain, before anything is drawn on the cover.
    p.end();
    const double grain = style.coverGrain;
    for (const QRect& band : CoverBands(image))
        Texture(image, band, [grain](int x, int y) {
            return grain * (9.0 * ValueNoise(x, y, 3.0, 11) + 5.0 * ValueNoise(x, y, 11.0, 12) +
                            3.0 * Lattice(x, y, 13));
        });
    BeginDesign(p, image);

    // The hinge: the cover folds down along the spine.
    const QColor deep = Mix(style.coverRim, Black, 0.65);
    QLinearGradient hinge(Gutter - 12, 0, Gutter + 12, 0);
    hinge.setColorAt(0.0, WithAlpha(deep, 0));
    hinge.setColorAt(0.5, WithAlpha(deep, 120));
    hinge.setColorAt(1.0, WithAlpha(deep, 0));
    p.fillRect(QRectF(Gutter - 12, 0, 24, BookDesignHeight), hinge);

    // Bevel of the board's edge.
    const QRectF all(0, 0, BookDesignWidth, BookDesignHeight);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(Mix(style.coverRim, Black, 0.8), 200), 1.0));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(WithAlpha(Mix(style.coverCentre, White, 0.7), 40), 0.6));
    p.drawLine(QPointF(1.3, 1.3), QPointF(BookDesignWidth - 1.3, 1.3));
    p.drawLine(QPointF(1.3, 1.3), QPointF(1.3, BookDesignHeight - 1.3));
}

// The head and tail bands: the striped cloth peeping out at the ends of the spine.
void DrawHeadbands(QPainter& p, const BookStyle& style) {
    for (double y : {BlockTop - 1.2, BlockBottom - 3.4}) {
        const QRectF band(Gutter - 6, y, 12, 4.6);
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(band, 1.6, 1.6);
        p.setClipPath(clip);
        p.fillRect(band, style.headband);
        p.setPen(QPen(style.headbandThread, 0.9));
        for (double x = band.left() - 6; x < band.right() + 6; x += 2.0)
            p.drawLine(QPointF(x, band.bottom()), QPointF(x + 4.6, band.top()));
        QLinearGradient round(0, band.top(), 0, band.bottom());
        round.setColorAt(0.0, QColor(255, 255, 255, 50));
        round.setColorAt(0.5, QColor(0, 0, 0, 0));
        round.setColorAt(1.0, QColor(0, 0, 0, 90));
        p.fillRect(band, round);
        p.restore();
    }
}

// The soft shadow the page block throws on the cover: layers of wide strokes around its
// outline; the pages drawn next cover their inner halves.
void DrawBlockShadow(QPainter& p, const BookStyle& style) {
    const QColor shadow = WithAlpha(Mix(style.coverRim, Black, 0.8), 26);
    for (bool left : {true, false})
        for (int i = 4; i >= 1; --i)
            p.strokePath(Layer(0, left).translated(0.4, 0.8),
                         QPen(shadow, i * 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Fades a page edge line out near the top and the bottom, so the corners stay quiet.
QBrush EdgeBrush(QColor color) {
    QLinearGradient g(0, BlockTop, 0, BlockBottom);
    const double span = BlockBottom - BlockTop;
    g.setColorAt(0.0, WithAlpha(color, color.alpha() / 4));
    g.setColorAt(22.0 / span, color);
    g.setColorAt(1.0 - 34.0 / span, color);
    g.setColorAt(1.0, WithAlpha(color, color.alpha() / 4));
    return QBrush(g);
}

QColor Darker(const QColor& color, int by) {
    return QColor(Clamp255(color.red() - by), Clamp255(color.green() - by),
                  Clamp255(color.blue() - by));
}

void DrawPageStack(QPainter& p, const BookStyle& style, bool left) {
    const QColor line = EdgeLine(style);
    const QColor lowSheet = Mix(style.paperEdge, style.umber, 0.06);
    for (int k = 0; k < StackLayers; ++k) {
        const double outer = LayerOuter(k, left);
        // Edges of lower pages are in the shade of the pages above them.
        const int shade = 10 - k;
        p.setPen(Qt::NoPen);
        p.setBrush(Darker(k % 2 ? style.paperEdge : lowSheet, shade));
        p.drawPath(Layer(k, left));
        // The visible edge: a thin line along the outer side and the bottom.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(EdgeBrush(WithAlpha(line, 150 - 8 * k)), 0.45));
        QPainterPath edge;
        const double dir = left ? 1.0 : -1.0;
        edge.moveTo(outer + 0.2 * dir, LayerTop(k) + PageCorner);
        edge.lineTo(outer + 0.2 * dir, LayerBottom(k) - PageCorner);
        p.drawPath(edge);
        // Along the bottom it follows the page up into the gutter.
        const double foot = LayerBottom(k) - 0.2;
        QPainterPath bottomEdge;
        bottomEdge.moveTo(outer + dir * (PageCorner + 1), foot);
        bottomEdge.lineTo(Gutter - dir * GutterDipWidth, foot);
        bottomEdge.cubicTo(Gutter - dir * GutterDipWidth * 0.4, foot, Gutter - dir * 4,
                           foot - GutterDip * 0.6, Gutter, foot - GutterDip);
        p.setPen(QPen(WithAlpha(line, 110 - 8 * k), 0.4));
        p.drawPath(bottomEdge);
    }
}

// A strip of the book's full height between two x positions.
QPainterPath Band(double x1, double x2) {
    QPainterPath band;
    band.addRect(QRectF(std::min(x1, x2), 0, std::abs(x2 - x1), BookDesignHeight));
    return band;
}

// The paper of a top page: its colour, the light on it, clouding and fibre.
void DrawPaper(QPainter& p, QImage& image, const BookStyle& style, bool left) {
    const QPainterPath page = TopPage(left);
    const double outer = LayerOuter(StackLayers, left);

    // A little darker towards the outer edge and where it turns into the gutter.
    QLinearGradient paper(outer, 0, Gutter, 0);
    paper.setColorAt(0.0, style.paperEdge);
    paper.setColorAt(0.08, Mix(style.paperEdge, style.paper, 0.67));
    paper.setColorAt(0.45, style.paper);
    paper.setColorAt(0.85, Mix(style.paperEdge, style.paper, 0.75));
    paper.setColorAt(1.0, style.paperEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);

    // Light from above: a touch brighter at the head, a touch warmer at the foot.
    QLinearGradient light(0, LayerTop(StackLayers), 0, LayerBottom(StackLayers));
    light.setColorAt(0.0, QColor(255, 255, 255, 26));
    light.setColorAt(0.4, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, WithAlpha(style.umber, 14));
    p.setBrush(light);
    p.drawPath(page);

    // Faint clouding and fibre, far too weak to disturb any text.
    const QRectF bounds = page.boundingRect().adjusted(0.5, 3, -0.5, -3);
    const QColor bright = Mix(style.paper, White, 0.8);
    const QColor dull = Mix(style.umber, style.paperEdge, 0.4);
    QImage clouds(24, 16, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < clouds.height(); ++y)
        for (int x = 0; x < clouds.width(); ++x) {
            const double v = Lattice(x, y, style.seed * 2 + (left ? 21 : 22));
            const QColor tint = v > 0 ? WithAlpha(bright, Clamp255(static_cast<int>(v * 8)))
                                      : WithAlpha(dull, Clamp255(static_cast<int>(-v * 6)));
            clouds.setPixel(x, y, qPremultiply(tint.rgba()));
        }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(bounds, clouds);
    const QRect area(static_cast<int>(bounds.left() * PictureScale),
                     static_cast<int>(bounds.top() * PictureScale),
                     static_cast<int>(bounds.width() * PictureScale),
                     static_cast<int>(bounds.height() * PictureScale));
    p.end();
    Texture(image, area, [](int x, int y) { return ((Hash(x, y, 23) & 7) - 3.5) * 0.4; });
    BeginDesign(p, image);
}

// Where the page curves down into the gutter: a soft lift of light before the shade, deep only
// right at the fold; the right page lies in a little more light.
void DrawPageCurve(QPainter& p, const BookStyle& style, bool left) {
    const QPainterPath page = TopPage(left);
    const double dir = left ? 1.0 : -1.0;
    QLinearGradient lift(Gutter - dir * 44, 0, Gutter - dir * 18, 0);
    const QColor glow = Mix(style.paper, White, 0.5);
    lift.setColorAt(0.0, WithAlpha(glow, 0));
    lift.setColorAt(0.6, WithAlpha(glow, 30));
    lift.setColorAt(1.0, WithAlpha(glow, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lift);
    p.drawPath(page.intersected(Band(Gutter - dir * 44, Gutter - dir * 18)));

    const double reach = 28.0;
    const int depth = left ? 150 : 132;
    const QColor umber = style.umber;
    const QColor deep = Mix(umber, Black, 0.2);
    QLinearGradient shade(Gutter - dir * reach, 0, Gutter, 0);
    shade.setColorAt(0.0, WithAlpha(umber, 0));
    shade.setColorAt(0.3, WithAlpha(umber, 3));
    shade.setColorAt(0.55, WithAlpha(umber, 12));
    shade.setColorAt(0.75, WithAlpha(umber, 30));
    shade.setColorAt(0.88, WithAlpha(Mix(umber, deep, 0.3), depth * 4 / 10));
    shade.setColorAt(0.96, WithAlpha(Mix(umber, deep, 0.6), depth * 75 / 100));
    shade.setColorAt(1.0, WithAlpha(deep, depth));
    p.setBrush(shade);
    p.drawPath(page.intersected(Band(Gutter - dir * reach, Gutter)));

    // Head and foot of the page: the thinnest line of shade where paper meets board.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(EdgeLine(style), 70), 0.4));
    p.drawPath(page);
}

void DrawFold(QPainter& p, const BookStyle& style) {
    const QColor ink = Mix(style.umber, Black, 0.25);
    QLinearGradient fold(Gutter - 1.2, 0, Gutter + 1.2, 0);
    fold.setColorAt(0.0, WithAlpha(style.umber, 0));
    fold.setColorAt(0.5, WithAlpha(ink, 200));
    fold.setColorAt(1.0, WithAlpha(style.umber, 0));
    const double top = LayerTop(0) + GutterDip;
    const double bottom = LayerBottom(0) - GutterDip;
    p.fillRect(QRectF(Gutter - 1.2, top, 2.4, bottom - top), fold);
}

} // namespace

QColor Mix(const QColor& a, const QColor& b, double t) {
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor WithAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

QPainterPath TopPage(bool leftPage) {
    return Layer(StackLayers, leftPage);
}

QPainterPath PageBlock() {
    return Layer(0, true).united(Layer(0, false));
}

QRectF TextArea(bool leftPage) {
    return QRectF(leftPage ? 33 : 306, 28, 230, 330);
}

double GutterX() {
    return Gutter;
}

QImage DrawBook(const BookStyle& style, const BookDecoration& decorate) {
    QImage image(BookDesignWidth * PictureScale, BookDesignHeight * PictureScale,
                 QImage::Format_RGB32);
    image.fill(style.coverRim);
    QPainter p;
    BeginDesign(p, image);
    DrawCover(p, image, style);
    DrawHeadbands(p, style);
    DrawBlockShadow(p, style);
    for (bool left : {true, false})
        DrawPageStack(p, style, left);
    for (bool left : {true, false})
        DrawPaper(p, image, style, left);
    if (decorate) {
        decorate(p);
        // Whatever state the decoration left, the rest is painted afresh.
        p.end();
        BeginDesign(p, image);
    }
    for (bool left : {true, false})
        DrawPageCurve(p, style, left);
    DrawFold(p, style);
    p.end();
    return image;
}

} // namespace pageloom
