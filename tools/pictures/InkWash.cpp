/*
 * Paints two ink-wash motifs. The first is a mountain range whose outline comes from layered
 * ValueNoise, filled with a fading gradient and traced by a darker stroke. The second is a seal, a
 * rounded red square with random straight cuts and worn specks in paper colour. All of its
 * randomness comes from one RandomSequence, so each seed gives a fixed design.
 */
#include "InkWash.h"

#include "BookShape.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace pageloom {

void DrawMountains(QPainter& p, const Ridge& ridge) {
    // Sharp peaks from folded noise, broad shoulders from smooth noise.
    const auto top = [&](double x) {
        // The three noises use different y rows and seeds, so they vary independently along x.
        const double broad = 0.5 + 0.5 * ValueNoise(x, 0, 60, ridge.seed);
        // One minus the absolute value creases sharply wherever the noise crosses zero, forming
        // peaks.
        const double peaks = 1.0 - std::abs(ValueNoise(x, 7, 22, ridge.seed + 1));
        const double rocks = ValueNoise(x, 3, 5, ridge.seed + 2);
        // The rise is between 0.2 and 1.0 of height: 0.2 when broad is 0, the full height when
        // broad and peaks are both 1. The rocks term adds up to ±1 pixel of jitter.
        return ridge.foot - ridge.height * (0.2 + 0.5 * broad * peaks + 0.3 * broad) + rocks;
    };
    QPainterPath range;
    range.moveTo(ridge.left, ridge.foot);
    // One sample per design pixel. The final lineTo drops the outline back to the foot at right.
    for (double x = ridge.left; x <= ridge.right; x += 1.0)
        range.lineTo(x, top(x));
    range.lineTo(ridge.right, ridge.foot);
    range.closeSubpath();

    // Vertical gradient: full ink at the highest possible peak, 60% alpha at 0.45, transparent at
    // the foot.
    QLinearGradient mist(0, ridge.foot - ridge.height, 0, ridge.foot);
    mist.setColorAt(0.0, ridge.ink);
    mist.setColorAt(0.45, WithAlpha(ridge.ink, ridge.ink.alpha() * 6 / 10));
    mist.setColorAt(1.0, WithAlpha(ridge.ink, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(mist);
    p.drawPath(range);
    // A darker brush line along the ridge, as the painter would start.
    QPainterPath line;
    // The same function traces the same outline, without the closing edges.
    line.moveTo(ridge.left, top(ridge.left));
    for (double x = ridge.left; x <= ridge.right; x += 1.0)
        line.lineTo(x, top(x));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(ridge.ink, std::min(255, ridge.ink.alpha() * 3 / 2)), 0.5));
    p.drawPath(line);
}

void DrawSeal(QPainter& p, const QRectF& area, const QColor& red, uint32_t seed) {
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRoundedRect(area, area.width() * 0.06, area.width() * 0.06);

    // Four signs, each a few straight cuts on a 4x4 grid of its quarter.
    const double margin = area.width() * 0.12;
    const QRectF inner = area.adjusted(margin, margin, -margin, -margin);
    // The inner square is split into 2 by 2 cells of 4 by 4 units. A 12-pixel seal gives margin
    // 1.44, inner 9.12, cell 4.56 and unit 1.14.
    const double cell = inner.width() / 2;
    const double unit = cell / 4;
    const QColor paper(250, 240, 228);
    p.setPen(QPen(paper, unit * 0.55, Qt::SolidLine, Qt::SquareCap));
    RandomSequence random(seed);
    for (int sign = 0; sign < 4; ++sign) {
        // sign / 2 picks the column and sign % 2 the row, so the order is top-left, bottom-left,
        // top-right, bottom-right.
        const QPointF origin = inner.topLeft() + QPointF((sign / 2) * cell, (sign % 2) * cell);
        const int cuts = 3 + static_cast<int>(random.Next() * 3);
        for (int c = 0; c < cuts; ++c) {
            const bool across = random.Next() < 0.55;
            // Lands on a unit centre from 0.5 to 3.5. Each cut starts at from + 0.5 (0.5 or 1.5)
            // and ends at most at 3.5, so it stays inside its cell.
            const double fixed = 0.5 + std::floor(random.Next() * 3.99);
            const double from = std::floor(random.Next() * 2);
            const double to = from + 1.5 + std::floor(random.Next() * 2);
            const double end = std::min(to, 3.5);
            if (across)
                p.drawLine(origin + QPointF(from + 0.5, fixed) * unit,
                           origin + QPointF(end, fixed) * unit);
            else
                p.drawLine(origin + QPointF(fixed, from + 0.5) * unit,
                           origin + QPointF(fixed, end) * unit);
        }
    }
    // Worn ink: specks of paper along the edge and a few inside.
    p.setPen(Qt::NoPen);
    for (int speck = 0; speck < 40; ++speck) {
        QPointF at = random.NextIn(area);
        const double size = random.Next();
        // The first 28 specks are moved onto the border, seven per side in turn. The other twelve
        // stay inside at lower alpha.
        const bool edge = speck < 28;
        if (edge) {
            const int side = speck % 4;
            at = side == 0   ? QPointF(at.x(), area.top())
                 : side == 1 ? QPointF(at.x(), area.bottom())
                 : side == 2 ? QPointF(area.left(), at.y())
                             : QPointF(area.right(), at.y());
        }
        p.setBrush(WithAlpha(paper, edge ? 230 : 120));
        p.drawEllipse(at, 0.25 + 0.35 * size, 0.25 + 0.3 * (1 - size));
    }
}

} // namespace pageloom
