// Ink-painting motifs for the themes, painted in design pixels: misty mountain ridges and a
// carved seal.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <cstdint>

namespace pageloom {

// One range of mountains between x = left and x = right: peaks up to `height` above `foot`,
// in `ink` at the ridge fading into mist towards the foot.
struct Ridge {
    double left, right, foot, height;
    QColor ink;
    uint32_t seed;
};
void DrawMountains(QPainter& p, const Ridge& ridge);

// A square red seal filling `area`, its four signs cut out in white (a 2x2 grid of stroke
// marks) and its ink worn at the edges.
void DrawSeal(QPainter& p, const QRectF& area, const QColor& red, uint32_t seed);

} // namespace pageloom
