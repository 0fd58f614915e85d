// Deterministic noise for the drawn pictures: the same seed gives the same pixels on every
// machine, so the generated files can be checked against a fresh drawing.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pageloom {

// A well-mixed 32-bit value for a point and a seed.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);

// Random value in [-1, 1] for a lattice point.
double Lattice(int x, int y, uint32_t seed);

// Random value in [0, 1) for the index-th draw of a seed: scattered ornaments use it in place
// of a random engine, whose distributions differ between standard libraries.
double Random01(int index, uint32_t seed);

// The successive draws of Random01 for one seed, one statement at a time (the order in which a
// call's arguments are evaluated is not fixed, so never draw twice in one expression).
class RandomSequence {
public:
    explicit RandomSequence(uint32_t seed) : seed_(seed) {}
    double Next() { return Random01(index_++, seed_); }
    // A point in `area`: x drawn first, then y.
    QPointF NextIn(const QRectF& area) {
        const double x = Next();
        const double y = Next();
        return area.topLeft() + QPointF(x * area.width(), y * area.height());
    }

private:
    uint32_t seed_;
    int index_ = 0;
};

// Smooth value noise in [-1, 1] with features about `cell` pixels across.
double ValueNoise(double x, double y, double cell, uint32_t seed);

inline int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// Adds `amount(x, y)` to the brightness of every pixel in `area` (image pixels) of an opaque
// image. No QPainter may be active on the image.
template <typename Amount> void Texture(QImage& image, const QRect& area, Amount amount) {
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = line[x];
            const int d = static_cast<int>(std::lround(amount(x, y)));
            line[x] = qRgb(Clamp255(qRed(p) + d), Clamp255(qGreen(p) + d), Clamp255(qBlue(p) + d));
        }
    }
}

} // namespace pageloom
