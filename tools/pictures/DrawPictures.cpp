#include "DrawPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Random value in [-1, 1] for a lattice point.
double Lattice(int x, int y, uint32_t seed) {
    return static_cast<double>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) &
                               0xFFFF) /
               32767.5 -
           1.0;
}

// Smooth value noise in [-1, 1] with features about `cell` pixels across.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
    double fx = x / cell;
    double fy = y / cell;
    int ix = static_cast<int>(std::floor(fx));
    int iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix;
    double ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double top = Lattice(ix, iy, seed) * (1 - tx) + Lattice(ix + 1, iy, seed) * tx;
    double bottom = Lattice(ix, iy + 1, seed) * (1 - tx) + Lattice(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// Adds `amount(x, y)` to the brightness of every pixel in `area` (image pixels) of an opaque
// image.
template <typename Amount> void Texture(QImage& image, const QRect& area, Amount amount) {
    QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb p = line[x];
            int d = static_cast<int>(std::lround(amount(x, y)));
            line[x] = qRgb(Clamp255(qRed(p) + d), Clamp255(qGreen(p) + d), Clamp255(qBlue(p) + d));
        }
    }
}

// One page of the stack: square at the gutter, rounded at the outer corners, its top and
// bottom edges dipping towards the gutter.
QPainterPath PageShape(double outer, double top, double bottom, bool leftPage) {
    double dir = leftPage ? 1.0 : -1.0; // from the outer edge towards the gutter
    double r = PageCorner;
    double dipStart = Gutter - dir * GutterDipWidth;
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

void DrawCover(QPainter& p, QImage& image) {
    QRadialGradient leather(QPointF(Gutter, 150), 420);
    leather.setColorAt(0.0, QColor(98, 52, 34));
    leather.setColorAt(0.6, QColor(80, 40, 26));
    leather.setColorAt(1.0, QColor(54, 26, 17));
    for (const QRect& band : CoverBands(image))
        p.fillRect(QRectF(band.x() / double(PictureScale), band.y() / double(PictureScale),
                          band.width() / double(PictureScale),
                          band.height() / double(PictureScale)),
                   leather);

    // Leather grain, before anything is drawn on the cover.
    p.end();
    for (const QRect& band : CoverBands(image))
        Texture(image, band, [](int x, int y) {
            return 9.0 * ValueNoise(x, y, 3.0, 11) + 5.0 * ValueNoise(x, y, 11.0, 12) +
                   3.0 * Lattice(x, y, 13);
        });
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);

    // The hinge: the cover folds down along the spine.
    QLinearGradient hinge(Gutter - 12, 0, Gutter + 12, 0);
    hinge.setColorAt(0.0, QColor(0, 0, 0, 0));
    hinge.setColorAt(0.5, QColor(20, 8, 4, 120));
    hinge.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(Gutter - 12, 0, 24, BookDesignHeight), hinge);

    // Bevel of the board's edge.
    const QRectF all(0, 0, BookDesignWidth, BookDesignHeight);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 4, 2, 200), 1.0));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(255, 220, 180, 40), 0.6));
    p.drawLine(QPointF(1.3, 1.3), QPointF(BookDesignWidth - 1.3, 1.3));
    p.drawLine(QPointF(1.3, 1.3), QPointF(1.3, BookDesignHeight - 1.3));
}

// The head and tail bands: the striped cloth peeping out at the ends of the spine.
void DrawHeadbands(QPainter& p) {
    for (double y : {BlockTop - 1.2, BlockBottom - 3.4}) {
        QRectF band(Gutter - 6, y, 12, 4.6);
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(band, 1.6, 1.6);
        p.setClipPath(clip);
        p.fillRect(band, QColor(122, 26, 28));
        p.setPen(QPen(QColor(226, 206, 160), 0.9));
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
void DrawBlockShadow(QPainter& p) {
    for (bool left : {true, false}) {
        QPainterPath block = PageShape(LayerOuter(0, left), LayerTop(0), LayerBottom(0), left);
        for (int i = 4; i >= 1; --i)
            p.strokePath(
                block.translated(0.4, 0.8),
                QPen(QColor(12, 5, 2, 26), i * 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

// Fades a page edge line out near the top and the bottom, so the corners stay quiet.
QBrush EdgeBrush(QColor color) {
    QLinearGradient g(0, BlockTop, 0, BlockBottom);
    double span = BlockBottom - BlockTop;
    QColor faint = color;
    faint.setAlpha(color.alpha() / 4);
    g.setColorAt(0.0, faint);
    g.setColorAt(22.0 / span, color);
    g.setColorAt(1.0 - 34.0 / span, color);
    g.setColorAt(1.0, faint);
    return QBrush(g);
}

void DrawPageStack(QPainter& p, bool left) {
    for (int k = 0; k < StackLayers; ++k) {
        double outer = LayerOuter(k, left);
        QPainterPath page = PageShape(outer, LayerTop(k), LayerBottom(k), left);
        // Edges of lower pages are in the shade of the pages above them.
        int shade = 10 - k;
        p.setPen(Qt::NoPen);
        p.setBrush(k % 2 ? QColor(236 - shade, 225 - shade, 199 - shade)
                         : QColor(228 - shade, 215 - shade, 186 - shade));
        p.drawPath(page);
        // The visible edge: a thin line along the outer side and the bottom.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(EdgeBrush(QColor(128, 98, 62, 150 - 8 * k)), 0.45));
        QPainterPath edge;
        double dir = left ? 1.0 : -1.0;
        edge.moveTo(outer + 0.2 * dir, LayerTop(k) + PageCorner);
        edge.lineTo(outer + 0.2 * dir, LayerBottom(k) - PageCorner);
        p.drawPath(edge);
        // Along the bottom it follows the page up into the gutter.
        double foot = LayerBottom(k) - 0.2;
        QPainterPath bottomEdge;
        bottomEdge.moveTo(outer + dir * (PageCorner + 1), foot);
        bottomEdge.lineTo(Gutter - dir * GutterDipWidth, foot);
        bottomEdge.cubicTo(Gutter - dir * GutterDipWidth * 0.4, foot, Gutter - dir * 4,
                           foot - GutterDip * 0.6, Gutter, foot - GutterDip);
        p.setPen(QPen(QColor(128, 98, 62, 110 - 8 * k), 0.4));
        p.drawPath(bottomEdge);
    }
}

// A strip of the book's full height between two x positions.
QPainterPath Band(double x1, double x2) {
    QPainterPath band;
    band.addRect(QRectF(std::min(x1, x2), 0, std::abs(x2 - x1), BookDesignHeight));
    return band;
}

void DrawTopPage(QPainter& p, QImage& image, bool left) {
    double outer = LayerOuter(StackLayers, left);
    double top = LayerTop(StackLayers);
    double bottom = LayerBottom(StackLayers);
    QPainterPath page = PageShape(outer, top, bottom, left);

    // Warm paper, a little darker towards the outer edge and where it turns into the gutter.
    QLinearGradient paper(outer, 0, Gutter, 0);
    paper.setColorAt(0.0, QColor(236, 224, 197));
    paper.setColorAt(0.08, QColor(244, 235, 212));
    paper.setColorAt(0.45, QColor(248, 241, 222));
    paper.setColorAt(0.85, QColor(245, 237, 215));
    paper.setColorAt(1.0, QColor(236, 225, 199));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);

    // Light from above: a touch brighter at the head, a touch warmer at the foot.
    QLinearGradient light(0, top, 0, bottom);
    light.setColorAt(0.0, QColor(255, 255, 255, 26));
    light.setColorAt(0.4, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(120, 80, 30, 14));
    p.setBrush(light);
    p.drawPath(page);

    // Paper: faint clouding and fibre, far too weak to disturb any text.
    QRectF bounds = page.boundingRect().adjusted(0.5, 3, -0.5, -3);
    QImage clouds(24, 16, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < clouds.height(); ++y)
        for (int x = 0; x < clouds.width(); ++x) {
            double v = Lattice(x, y, left ? 21 : 22);
            QRgb tint = v > 0 ? qRgba(255, 255, 250, Clamp255(static_cast<int>(v * 8)))
                              : qRgba(140, 100, 50, Clamp255(static_cast<int>(-v * 6)));
            clouds.setPixel(x, y, qPremultiply(tint));
        }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(bounds, clouds);
    QRect area(static_cast<int>(bounds.left() * PictureScale),
               static_cast<int>(bounds.top() * PictureScale),
               static_cast<int>(bounds.width() * PictureScale),
               static_cast<int>(bounds.height() * PictureScale));
    p.end();
    Texture(image, area, [](int x, int y) { return ((Hash(x, y, 23) & 7) - 3.5) * 0.4; });
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);
    p.setPen(Qt::NoPen);

    // The page curves down into the gutter: a soft lift of light before the shade.
    double dir = left ? 1.0 : -1.0;
    QLinearGradient lift(Gutter - dir * 44, 0, Gutter - dir * 18, 0);
    lift.setColorAt(0.0, QColor(255, 255, 255, 0));
    lift.setColorAt(0.6, QColor(255, 252, 240, 30));
    lift.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(lift);
    p.drawPath(page.intersected(Band(Gutter - dir * 44, Gutter - dir * 18)));

    // The shade of the gutter, deep only right at the fold. The right page lies in a little
    // more light.
    double reach = 28.0;
    QLinearGradient shade(Gutter - dir * reach, 0, Gutter, 0);
    int depth = left ? 150 : 132;
    shade.setColorAt(0.0, QColor(70, 42, 18, 0));
    shade.setColorAt(0.3, QColor(70, 42, 18, 3));
    shade.setColorAt(0.55, QColor(70, 42, 18, 12));
    shade.setColorAt(0.75, QColor(70, 42, 18, 30));
    shade.setColorAt(0.88, QColor(66, 38, 16, depth * 4 / 10));
    shade.setColorAt(0.96, QColor(62, 36, 15, depth * 75 / 100));
    shade.setColorAt(1.0, QColor(56, 32, 13, depth));
    p.setBrush(shade);
    p.drawPath(page.intersected(Band(Gutter - dir * reach, Gutter)));

    // Head and foot of the page: the thinnest line of shade where paper meets board.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 90, 55, 70), 0.4));
    p.drawPath(page);
}

void DrawGutter(QPainter& p) {
    QLinearGradient fold(Gutter - 1.2, 0, Gutter + 1.2, 0);
    fold.setColorAt(0.0, QColor(60, 34, 14, 0));
    fold.setColorAt(0.5, QColor(52, 28, 12, 200));
    fold.setColorAt(1.0, QColor(60, 34, 14, 0));
    double top = LayerTop(0) + GutterDip;
    double bottom = LayerBottom(0) - GutterDip;
    p.fillRect(QRectF(Gutter - 1.2, top, 2.4, bottom - top), fold);
}

QImage DrawBook() {
    QImage image(BookDesignWidth * PictureScale, BookDesignHeight * PictureScale,
                 QImage::Format_RGB32);
    image.fill(QColor(80, 40, 26));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);
    DrawCover(p, image);
    DrawHeadbands(p);
    DrawBlockShadow(p);
    for (bool left : {true, false}) {
        DrawPageStack(p, left);
        DrawTopPage(p, image, left);
    }
    DrawGutter(p);
    p.end();
    return image;
}

QImage DrawRibbon() {
    const int w = RibbonDesignWidth * PictureScale;
    const int h = RibbonDesignHeight * PictureScale;
    const double left = 7.0;
    const double right = 33.0;
    const double mid = (left + right) / 2;
    const double tips = 88.5;
    const double notch = 77.0;
    QPainterPath body;
    body.moveTo(left, 0);
    body.lineTo(right, 0);
    body.lineTo(right, tips);
    body.lineTo(mid, notch);
    body.lineTo(left, tips);
    body.closeSubpath();

    // A soft shadow on the page below, blurred by shrinking and growing it again.
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(PictureScale, PictureScale);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(40, 18, 8, 120));
        s.drawPath(body.translated(2.0, 1.2));
    }
    shadow = shadow.scaled(w / 4, h / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(0, 0, shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);

    // Silk: deep red at the folded edges, a sheen running down one side.
    QLinearGradient silk(left, 0, right, 0);
    silk.setColorAt(0.0, QColor(112, 14, 20));
    silk.setColorAt(0.1, QColor(156, 24, 30));
    silk.setColorAt(0.28, QColor(192, 40, 44));
    silk.setColorAt(0.38, QColor(226, 88, 88));
    silk.setColorAt(0.48, QColor(196, 44, 48));
    silk.setColorAt(0.78, QColor(164, 28, 34));
    silk.setColorAt(1.0, QColor(108, 13, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(silk);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    // The weave: fine threads along the ribbon.
    for (double x = left + 0.5; x < right; x += 1.0) {
        bool light = static_cast<int>((x - left) * 2) % 4 == 1;
        p.setPen(QPen(light ? QColor(255, 200, 200, 16) : QColor(60, 0, 0, 18), 0.5));
        p.drawLine(QPointF(x, 0), QPointF(x, tips));
    }
    // The selvedges.
    p.setPen(QPen(QColor(80, 6, 12, 110), 0.6));
    p.drawLine(QPointF(left + 1.2, 0), QPointF(left + 1.2, tips));
    p.drawLine(QPointF(right - 1.2, 0), QPointF(right - 1.2, tips));
    // Where the ribbon comes out from between the pages it lies in their shade.
    QLinearGradient out(0, 0, 0, 10);
    out.setColorAt(0.0, QColor(30, 0, 0, 130));
    out.setColorAt(1.0, QColor(30, 0, 0, 0));
    p.fillRect(QRectF(left, 0, right - left, 10), out);
    // A second, broad gleam lower down where the silk lies flat.
    QLinearGradient gleam(0, 30, 0, 76);
    gleam.setColorAt(0.0, QColor(255, 230, 230, 0));
    gleam.setColorAt(0.5, QColor(255, 230, 230, 22));
    gleam.setColorAt(1.0, QColor(255, 230, 230, 0));
    p.fillRect(QRectF(left, 30, right - left, 46), gleam);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 6, 10, 170), 0.5));
    p.drawPath(body);
    p.end();
    return image;
}

enum class ButtonGlyph { Minimize, Move, Resize };

QImage DrawButton(ButtonGlyph glyph) {
    const int side = ButtonDesignSize * PictureScale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);

    // A small tile of the cover's leather with a stamped, pale gold sign.
    const QRectF tile(0.5, 0.5, ButtonDesignSize - 1.0, ButtonDesignSize - 1.0);
    QLinearGradient face(0, tile.top(), 0, tile.bottom());
    face.setColorAt(0.0, QColor(112, 66, 42, 235));
    face.setColorAt(1.0, QColor(70, 38, 24, 235));
    p.setPen(QPen(QColor(34, 16, 8, 220), 0.5));
    p.setBrush(face);
    p.drawRoundedRect(tile, 2.6, 2.6);
    p.setPen(QPen(QColor(255, 228, 190, 55), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tile.adjusted(0.6, 0.6, -0.6, -0.6), 2.0, 2.0);

    const QColor gold(236, 218, 170);
    const double c = ButtonDesignSize / 2.0;
    switch (glyph) {
    case ButtonGlyph::Minimize:
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawRoundedRect(QRectF(3.5, 8.0, 6.0, 1.5), 0.6, 0.6);
        break;
    case ButtonGlyph::Move: {
        p.setPen(QPen(gold, 0.9, Qt::SolidLine, Qt::FlatCap));
        const double reach = 3.2;
        p.drawLine(QPointF(c, c - reach), QPointF(c, c + reach));
        p.drawLine(QPointF(c - reach, c), QPointF(c + reach, c));
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        const double tip = 4.4;
        const double head = 1.7;
        for (int turn = 0; turn < 4; ++turn) {
            QTransform t;
            t.translate(c, c);
            t.rotate(90.0 * turn);
            QPolygonF arrow;
            arrow << t.map(QPointF(0, -tip)) << t.map(QPointF(head, -tip + head * 1.1))
                  << t.map(QPointF(-head, -tip + head * 1.1));
            p.drawPolygon(arrow);
        }
        break;
    }
    case ButtonGlyph::Resize:
        p.setPen(QPen(gold, 0.9, Qt::SolidLine, Qt::RoundCap));
        for (double d : {2.4, 4.8, 7.2}) {
            const double corner = 10.0;
            p.drawLine(QPointF(corner, corner - d), QPointF(corner - d, corner));
        }
        break;
    }
    p.end();
    image.setDevicePixelRatio(PictureScale);
    return image;
}

} // namespace

QImage BookPicture() {
    return DrawBook();
}

QImage RibbonPicture() {
    return DrawRibbon();
}

QImage MinimizeButtonPicture() {
    return DrawButton(ButtonGlyph::Minimize);
}

QImage MoveButtonPicture() {
    return DrawButton(ButtonGlyph::Move);
}

QImage ResizeButtonPicture() {
    return DrawButton(ButtonGlyph::Resize);
}

} // namespace pageloom
