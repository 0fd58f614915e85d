/*
 * Draws the music window's button pictures as vector shapes on a 16-unit grid, then renders each
 * one into pixmaps at 1× and 2× device pixel ratio, gathered into one QIcon. Draw holds one case
 * per glyph, and Arrow builds the triangles that several glyphs share. Shapes are filled in one
 * ink colour with no outline, except the repeat loop and the hide cross, which are stroked with a
 * pen.
 */
#include "reader/music/MusicGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pageloom {
namespace {

const QColor Ink(32, 40, 110);

// A triangle pointing right (or left) filling the box `x`..`x + w`, `top`..`bottom`.
QPolygonF Arrow(qreal x, qreal w, qreal top, qreal bottom, bool right) {
    // The apex sits halfway down the box; for example, top 2.5 and bottom 13.5 put the point at y
    // 8.
    const qreal middle = (top + bottom) / 2;
    if (right)
        return QPolygonF({QPointF(x, top), QPointF(x + w, middle), QPointF(x, bottom)});
    return QPolygonF({QPointF(x + w, top), QPointF(x, middle), QPointF(x + w, bottom)});
}

// Draws `glyph` on a 16 × 16 grid.
void Draw(QPainter& p, MusicGlyph glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    switch (glyph) {
    case MusicGlyph::Play:
        // Play's triangle spans x 4 to 13 and y 2.5 to 13.5, roughly centred on the 16-unit grid.
        p.drawPolygon(Arrow(4, 9, 2.5, 13.5, true));
        break;
    case MusicGlyph::Pause:
        p.drawRect(QRectF(3.5, 3, 3, 10));
        p.drawRect(QRectF(9.5, 3, 3, 10));
        break;
    case MusicGlyph::Stop:
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        break;
    case MusicGlyph::Open:
        p.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(13.5, 8.5), QPointF(2.5, 8.5)}));
        p.drawRect(QRectF(2.5, 10.5, 11, 3));
        break;
    case MusicGlyph::Previous:
        p.drawRect(QRectF(2.5, 3, 2, 10));
        p.drawPolygon(Arrow(5, 8.5, 3, 13, false));
        break;
    case MusicGlyph::Next:
        p.drawPolygon(Arrow(2.5, 8.5, 3, 13, true));
        p.drawRect(QRectF(11.5, 3, 2, 10));
        break;
    case MusicGlyph::Repeat: {
        // Two arrows chasing each other round a loop.
        p.setBrush(Qt::NoBrush);
        // Flat caps end each stroke exactly at its endpoint, so the line ends meet the arrowheads
        // drawn below instead of running past them.
        p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::FlatCap));
        QPainterPath loop;
        loop.moveTo(4, 10.5);
        loop.lineTo(4, 5.5);
        loop.lineTo(10.5, 5.5);
        // The second moveTo starts a separate subpath, leaving a gap between x 10.5 and 12 at the
        // top, which the right-pointing arrowhead covers.
        loop.moveTo(12, 5.5);
        loop.lineTo(12, 10.5);
        loop.lineTo(5.5, 10.5);
        p.drawPath(loop);
        // Back to fill mode for the two arrowheads: one points right at the top right, the other
        // points left at the bottom left.
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPolygon(Arrow(10, 4, 3, 8, true));
        p.drawPolygon(Arrow(2, 4, 8, 13, false));
        break;
    }
    case MusicGlyph::Hide:
        p.setPen(QPen(Ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    }
}

} // namespace

QIcon MusicIcon(MusicGlyph glyph, int size) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // With size 16 and ratio 2, the pixmap is 32×32 physical pixels but reports 16×16 logical,
        // so high-density screens pick the sharper copy.
        QPixmap picture(qRound(size * ratio), qRound(size * ratio));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 16-unit grid onto the requested logical size, and the device pixel ratio
        // supplies the 2× detail; for example, size 14 scales by 0.875 on both pixmaps.
        painter.scale(size / 16.0, size / 16.0);
        Draw(painter, glyph);
        // The painter is ended before the pixmap is handed to the icon, so every shape is finished
        // in it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace pageloom
