#include "ShelfCover.h"

#include "BookShape.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pageloom {
namespace {

// Everything in picture pixels; a 1-pixel line sits on a half-pixel to stay sharp.
const QColor Ground(240, 240, 240);
const QRectF Cover(10, 4, 60, 83);
// The pages lie this far down and to the right of the cover, so their edges show at the right
// and the bottom as if the book were seen a little from the side.
constexpr double PageShow = 3.0;
// The stitch line and its four holes, 20 pixels apart and about half that from the head and
// the tail.
constexpr double StitchX = 17.5;
constexpr double Holes[] = {15.5, 35.5, 55.5, 75.5};
// The title slip in the upper right of the cover.
const QRectF Slip(54, 9, 11, 42);

const QColor Ink(44, 36, 30);
const QColor Thread(228, 222, 204);

// A 1-pixel pen that ends where its line ends and keeps a rectangle's corners square.
QPen Hairline(const QColor& color) {
    return QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QRectF BookBlock() {
    return Cover.translated(PageShow, PageShow);
}

// The book's soft shadow on the ground, thrown down and to the right: rings of faint grey
// that stack up towards the book, reaching out mostly on the far sides.
void DrawShadow(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 48, 15));
    const QRectF under = BookBlock().translated(1.5, 1.5);
    for (int ring = 5; ring >= 0; --ring) {
        const double grow = ring * 0.7;
        p.drawRoundedRect(under.adjusted(-0.3 * grow, -0.3 * grow, grow, grow), 1 + grow, 1 + grow);
    }
}

// The pages beyond the cover: their edges seen as fine lines.
void DrawPages(QPainter& p) {
    const QRectF block = BookBlock();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(234, 227, 206));
    p.drawRect(block);
    p.setBrush(Qt::NoBrush);
    p.setPen(Hairline(QColor(200, 188, 160)));
    const QPointF corner = block.bottomRight() - QPointF(1.5, 1.5);
    p.drawLine(QPointF(corner.x(), block.top() + 1), corner);
    p.drawLine(QPointF(block.left() + 1, corner.y()), corner);
    p.setPen(Hairline(QColor(150, 138, 112)));
    p.drawRect(block.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The indigo cloth: lit from the upper left.
void DrawCloth(QPainter& p) {
    QLinearGradient cloth(Cover.topLeft(), Cover.bottomRight());
    cloth.setColorAt(0.0, QColor(46, 60, 92));
    cloth.setColorAt(1.0, QColor(27, 36, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawRect(Cover);
}

// The weave and the mottling of the dyed cloth; no painter may be active on the image.
void WeaveCloth(QImage& image) {
    Texture(image, Cover.toRect(), [](int x, int y) {
        const double weave = (y % 2 ? -1.6 : 1.0) + (x % 2 ? -0.6 : 0.6);
        return weave + 3.5 * ValueNoise(x, y, 6.0, 31) + 2.0 * ValueNoise(x, y, 2.5, 32) +
               1.5 * Lattice(x, y, 33);
    });
}

// The strip between the spine and the stitches, where the cover is folded and pressed.
void DrawSpineStrip(QPainter& p) {
    p.fillRect(QRectF(Cover.left(), Cover.top(), StitchX - Cover.left(), Cover.height()),
               QColor(0, 0, 0, 26));
    // A crease just inside the stitches, where the cover bends open.
    p.setPen(Hairline(QColor(0, 0, 10, 60)));
    p.drawLine(QPointF(StitchX + 3, Cover.top() + 1), QPointF(StitchX + 3, Cover.bottom() - 1));
    p.setPen(Hairline(QColor(255, 255, 255, 22)));
    p.drawLine(QPointF(StitchX + 4, Cover.top() + 1), QPointF(StitchX + 4, Cover.bottom() - 1));
}

// Silk guards over the two corners at the spine, where a book wears first.
void DrawCornerGuards(QPainter& p) {
    const double width = StitchX + 0.5 - Cover.left();
    const double height = 6;
    for (const QRectF& guard : {QRectF(Cover.left(), Cover.top(), width, height),
                                QRectF(Cover.left(), Cover.bottom() - height, width, height)}) {
        p.fillRect(guard, QColor(104, 80, 58));
        p.setPen(Hairline(QColor(20, 14, 10, 110)));
        const bool top = guard.top() == Cover.top();
        const double edge = top ? guard.bottom() - 0.5 : guard.top() + 0.5;
        p.drawLine(QPointF(guard.left(), edge), QPointF(guard.right(), edge));
    }
}

// The cover's edge: a dark rim and a faint light catch along the top and the left.
void DrawCoverEdge(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Hairline(QColor(16, 22, 38)));
    p.drawRect(Cover.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Hairline(QColor(255, 255, 255, 34)));
    p.drawLine(QPointF(Cover.left() + 1.5, Cover.top() + 1.5),
               QPointF(Cover.right() - 1.5, Cover.top() + 1.5));
    p.drawLine(QPointF(Cover.left() + 1.5, Cover.top() + 1.5),
               QPointF(Cover.left() + 1.5, Cover.bottom() - 1.5));
}

// The silk thread: down the stitch line from head to tail, and from every hole round the
// spine; each run casts a hairline of shadow on the cloth, none on the pages.
void DrawBinding(QPainter& p) {
    QPainterPath thread;
    thread.moveTo(StitchX, Cover.top());
    thread.lineTo(StitchX, Cover.bottom());
    for (double y : Holes) {
        thread.moveTo(Cover.left(), y);
        thread.lineTo(StitchX, y);
    }
    p.setBrush(Qt::NoBrush);
    p.save();
    p.setClipRect(Cover);
    p.setPen(Hairline(QColor(0, 0, 12, 90)));
    p.drawPath(thread.translated(1, 1));
    p.restore();
    p.setPen(Hairline(Thread));
    p.drawPath(thread);
    // The holes: the thread sinks into the cloth.
    p.setPen(Qt::NoPen);
    for (double y : Holes) {
        p.setBrush(QColor(10, 14, 26, 150));
        p.drawEllipse(QPointF(StitchX + 0.6, y + 0.6), 1.2, 1.2);
        p.setBrush(Thread.darker(115));
        p.drawRect(QRectF(StitchX - 0.5, y - 0.5, 1, 1));
    }
}

// The pasted title slip: pale paper in a thin ruled frame, with the ghost of a title in worn
// ink strokes (no font, so every machine draws the same pixels).
void DrawSlip(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 10, 70));
    p.drawRect(Slip.translated(1, 1));
    p.setBrush(QColor(236, 229, 208));
    p.drawRect(Slip);
    p.setBrush(Qt::NoBrush);
    p.setPen(Hairline(WithAlpha(Ink, 70)));
    p.drawRect(Slip.adjusted(1.5, 1.5, -1.5, -1.5));

    // Three signs down the slip, each a handful of strokes on a 5x8 grid: too small to read,
    // enough to look written.
    struct Stroke {
        double x1, y1, x2, y2;
    };
    const std::vector<Stroke> signs[] = {
        {{0, 1, 4, 1},
         {2, 0, 2, 3},
         {0, 3, 4, 3},
         {1, 5, 1, 8},
         {4, 5, 4, 8},
         {1, 5, 4, 5},
         {1, 7, 4, 7}},
        {{0, 2, 4, 2}, {2, 0, 2, 8}, {2, 3, 0, 6}, {2, 3, 4, 6}},
        {{1, 0, 3, 0}, {0, 2, 4, 2}, {2, 2, 2, 6}, {0, 4, 0, 6}, {0, 7, 4, 7}, {4, 5, 4, 7}},
    };
    p.setPen(QPen(WithAlpha(Ink, 95), 1.0, Qt::SolidLine, Qt::SquareCap));
    for (int sign = 0; sign < 3; ++sign) {
        const QPointF origin(Slip.left() + 3, Slip.top() + 4 + sign * 12);
        for (const Stroke& s : signs[sign]) {
            // Grid points are pixel centres; the square caps fill the end pixels too.
            const QPointF a(s.x1 + 0.5, s.y1 + 0.5);
            const QPointF b(s.x2 + 0.5, s.y2 + 0.5);
            p.drawLine(origin + a, origin + b);
        }
    }
}

} // namespace

QImage ShelfCoverPicture() {
    QImage image(ShelfCoverWidth, ShelfCoverHeight, QImage::Format_RGB32);
    image.fill(Ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawShadow(p);
    DrawPages(p);
    DrawCloth(p);
    DrawCornerGuards(p);
    p.end();
    WeaveCloth(image);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSpineStrip(p);
    DrawCoverEdge(p);
    DrawBinding(p);
    DrawSlip(p);
    p.end();
    return image;
}

} // namespace pageloom
