/*
 * Paints small ornaments with radial gradients and simple paths, each in one call. The fill
 * functions set their own pen and brush and leave them set afterwards.
 */
#include "Ornaments.h"

#include "BookShape.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace pageloom {

void DrawGlow(QPainter& p, QPointF centre, double radius, const QColor& color) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, color);
    // Alpha falls to 60% at 0.4 of the radius, then to 0 at the rim. An alpha of 200 gives 120
    // there.
    glow.setColorAt(0.4, WithAlpha(color, color.alpha() * 6 / 10));
    glow.setColorAt(1.0, WithAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void DrawBokeh(QPainter& p, QPointF centre, double radius, const QColor& color) {
    QRadialGradient disc(centre, radius);
    // Alpha holds at 70% to 80% across most of the disc and peaks at 0.93 of the radius. It then
    // fades in the last 7%, which makes the rim read brighter.
    disc.setColorAt(0.0, WithAlpha(color, color.alpha() * 7 / 10));
    disc.setColorAt(0.8, WithAlpha(color, color.alpha() * 8 / 10));
    disc.setColorAt(0.93, color);
    disc.setColorAt(1.0, WithAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
}

void DrawSparkle(QPainter& p, QPointF centre, double size, const QColor& color) {
    // A half-strength glow of 0.45 of size lies under the star.
    DrawGlow(p, centre, size * 0.45, WithAlpha(color, color.alpha() / 2));
    const double r = size / 2;
    const double waist = size * 0.07;
    QPainterPath star;
    star.moveTo(centre + QPointF(0, -r));
    // Each side bends through a control point near the centre, pinching the points into a thin
    // four-pointed star.
    star.quadTo(centre + QPointF(waist, -waist), centre + QPointF(r, 0));
    star.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, r));
    star.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-r, 0));
    star.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -r));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(star);
}

void DrawFretCorner(QPainter& p, QPointF centre, double size, const QColor& color,
                    const QColor& paper) {
    const QRectF block(centre - QPointF(size / 2, size / 2), QSizeF(size, size));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(block);
    // Three nested squares: colour, paper inset by 17%, colour again inset by 34%. Size 5 gives
    // ring 0.85, a 3.3 paper square and a 1.6 core.
    const double ring = size * 0.17;
    p.setBrush(paper);
    p.drawRect(block.adjusted(ring, ring, -ring, -ring));
    p.setBrush(color);
    p.drawRect(block.adjusted(2 * ring, 2 * ring, -2 * ring, -2 * ring));
}

void DrawDiamondRule(QPainter& p, double x1, double x2, double y, const QColor& color) {
    const double middle = (x1 + x2) / 2;
    // The line stops 9 pixels either side of the middle. The dots at ±5.4 with radius 0.8 sit
    // inside that gap, next to the 4.4-wide diamond.
    const double gap = 9.0;
    p.setPen(QPen(color, 0.4));
    p.drawLine(QPointF(x1, y), QPointF(middle - gap, y));
    p.drawLine(QPointF(middle + gap, y), QPointF(x2, y));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath diamond;
    diamond.moveTo(middle, y - 2.6);
    diamond.lineTo(middle + 2.2, y);
    diamond.lineTo(middle, y + 2.6);
    diamond.lineTo(middle - 2.2, y);
    diamond.closeSubpath();
    p.drawPath(diamond);
    for (double side : {-1.0, 1.0})
        p.drawEllipse(QPointF(middle + side * 5.4, y), 0.8, 0.8);
}

} // namespace pageloom
