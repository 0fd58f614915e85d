// Small ornaments the themes share, painted in design pixels: soft spots of light, sparkles,
// fretwork blocks and a rule with a diamond at its middle.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace pageloom {

// A soft round spot of `color` fading out to its radius.
void DrawGlow(QPainter& p, QPointF centre, double radius, const QColor& color);

// A bokeh disc: an evenly lit spot of `color` with a slightly brighter rim.
void DrawBokeh(QPainter& p, QPointF centre, double radius, const QColor& color);

// A four-pointed sparkle `size` across with a glow around its heart.
void DrawSparkle(QPainter& p, QPointF centre, double size, const QColor& color);

// A square fretwork block (回) `size` across at `centre`: a frame corner set in it looks
// like an old printed page. Its ring is cut out in `paper`.
void DrawFretCorner(QPainter& p, QPointF centre, double size, const QColor& color,
                    const QColor& paper);

// A thin rule from x1 to x2 at y, broken at its middle by a small diamond between two dots.
void DrawDiamondRule(QPainter& p, double x1, double x2, double y, const QColor& color);

} // namespace pageloom
