// Leaves and climbing vines for the themes, painted in design pixels.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

#include <cstdint>

namespace pageloom {

// A pointed leaf from its stalk at `base`, `length` long, pointing `degrees` clockwise from
// the +x axis, shaded from `color` at one side to a lighter tone at the other, with its veins.
void DrawLeaf(QPainter& p, QPointF base, double degrees, double length, const QColor& color);

struct VineStyle {
    QColor stem;
    QColor leaf;
    double waves = 3.0;      // how many times it sways from `from` to `to`
    double sway = 4.0;       // how far it sways to each side
    double leafEvery = 14.0; // design pixels of stem between leaves
    double leafLength = 10.0;
    uint32_t seed = 0; // leaf sizes, angles and colours
};

// A vine swaying from `from` to `to`, thinning as it goes, with leaves on alternate sides and
// a curled tendril now and then.
void DrawVine(QPainter& p, QPointF from, QPointF to, const VineStyle& style);

} // namespace pageloom
