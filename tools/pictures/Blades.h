// The swords of the wuxia theme, painted in design pixels: polished steel with a bright edge,
// bronze fittings and a silk tassel.
#pragma once

#include <QPainter>
#include <QPointF>

namespace pageloom {

// A straight double-edged sword (jian) lying from its pommel at `pommel` to its point,
// `length` long, pointing `degrees` clockwise from the +x axis.
void DrawJian(QPainter& p, QPointF pommel, double degrees, double length);

// A curved single-edged saber (dao) with a ring pommel; its back bows to the left of the
// direction it points.
void DrawDao(QPainter& p, QPointF pommel, double degrees, double length);

} // namespace pageloom
