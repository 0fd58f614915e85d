/*
 * Paints leaves, curling tendrils and vines. DrawVine lays a wavy stem between two points and
 * hangs leaves along it through DrawLeaf, adding a DrawTendril curl at every third leaf. Random01
 * with offset seeds jitters each leaf's position, size, tint and angle separately, so a seed
 * always gives the same vine.
 */
#include "Plants.h"

#include "BookShape.h"
#include "Noise.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace pageloom {

void DrawLeaf(QPainter& p, QPointF base, double degrees, double length, const QColor& color) {
    const double width = length * 0.36;
    QPainterPath leaf;
    // The leaf lies along +x from the origin, with two mirrored cubics. The transform below places
    // and turns it.
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.25, -width, length * 0.7, -width * 0.8, length, 0);
    leaf.cubicTo(length * 0.7, width * 0.8, length * 0.25, width, 0, 0);

    p.save();
    p.translate(base);
    p.rotate(degrees);
    // Across the blade: lighter on the -width side, darker on the +width side.
    QLinearGradient shade(0, -width, 0, width);
    shade.setColorAt(0.0, Mix(color, QColor(255, 255, 230, color.alpha()), 0.3));
    shade.setColorAt(0.5, color);
    shade.setColorAt(1.0, Mix(color, QColor(0, 20, 0, color.alpha()), 0.25));
    p.setPen(QPen(Mix(color, QColor(0, 30, 0, color.alpha()), 0.35), 0.3));
    p.setBrush(shade);
    p.drawPath(leaf);
    // The midrib and a few veins, lighter than the blade.
    const QColor vein = Mix(color, QColor(250, 255, 220, color.alpha()), 0.45);
    p.setPen(QPen(vein, 0.35, Qt::SolidLine, Qt::RoundCap));
    // The midrib stops at 92% of the length, short of the tip.
    p.drawLine(QPointF(0, 0), QPointF(length * 0.92, 0));
    p.setPen(QPen(vein, 0.2, Qt::SolidLine, Qt::RoundCap));
    for (double t : {0.25, 0.45, 0.65}) {
        const double x = length * t;
        // Veins at 25%, 45% and 65% of the length reach 0.625, 0.525 and 0.425 of the half-width,
        // shorter towards the tip.
        const double reach = width * (0.75 - t * 0.5);
        p.drawLine(QPointF(x, 0), QPointF(x + length * 0.14, -reach));
        p.drawLine(QPointF(x, 0), QPointF(x + length * 0.14, reach));
    }
    p.restore();
}

namespace {

// A small curl growing from `at` along `degrees`, turning towards `side`.
void DrawTendril(QPainter& p, QPointF at, double degrees, double side, const QColor& color) {
    QPainterPath curl;
    curl.moveTo(at);
    double angle = degrees * std::numbers::pi / 180;
    double step = 1.1;
    QPointF point = at;
    for (int i = 0; i < 22; ++i) {
        point += QPointF(std::cos(angle), std::sin(angle)) * step;
        curl.lineTo(point);
        // The turn grows with each step while the step shrinks by 7%, so the path coils inwards.
        // Its total length is about 12.5 pixels; side sets the direction of the turn.
        angle += side * (0.12 + i * 0.025);
        step *= 0.93;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
}

} // namespace

void DrawVine(QPainter& p, QPointF from, QPointF to, const VineStyle& style) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Unit vector at right angles to the stem line, used to sway the stem sideways.
    const QPointF normal(-along.y() / length, along.x() / length);
    const auto at = [&](double t) {
        const double wave = std::sin(t * style.waves * 2 * std::numbers::pi);
        // A point on the straight line, pushed sideways by a sine wave with `waves` full periods
        // over the vine and amplitude `sway`.
        return from + along * t + normal * (style.sway * wave);
    };

    // The stem, in short pieces so it can thin out towards its end.
    const int pieces = static_cast<int>(length / 1.5) + 1;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces;
        const double t1 = static_cast<double>(i + 1) / pieces;
        p.setPen(QPen(style.stem, 1.3 - 0.8 * t0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(t0), at(t1));
    }

    const int leaves = static_cast<int>(length / style.leafEvery);
    for (int i = 1; i <= leaves; ++i) {
        // Each leaf sits in its own equal slot, placed between its middle and 30% past it.
        const double t = (i - 0.5 + 0.3 * Random01(i, style.seed)) / leaves;
        // Central difference over ±0.01, kept inside 0 to 1, gives the stem's direction at the
        // leaf.
        const QPointF tangent = at(std::min(t + 0.01, 1.0)) - at(std::max(t - 0.01, 0.0));
        const double heading = std::atan2(tangent.y(), tangent.x()) * 180 / std::numbers::pi;
        // Leaves alternate sides and point 40 to 65 degrees off the stem.
        const double side = i % 2 ? 1.0 : -1.0;
        // Leaves shrink towards the end: factor 0.85 - 0.35t, plus up to 0.3.
        const double size =
            style.leafLength * (0.85 - 0.35 * t + 0.3 * Random01(i, style.seed + 1));
        const QColor tone = Mix(style.leaf, QColor(170, 200, 60, style.leaf.alpha()),
                                0.35 * Random01(i, style.seed + 2));
        DrawLeaf(p, at(t), heading + side * (40 + 25 * Random01(i, style.seed + 3)), size, tone);
        // Every third leaf gets a tendril on the opposite side, curling back the other way.
        if (i % 3 == 0)
            DrawTendril(p, at(t), heading - side * 50, -side, style.stem);
    }
}

} // namespace pageloom
