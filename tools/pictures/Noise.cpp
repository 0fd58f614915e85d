/*
 * Hashes integers to drive both smooth lattice noise and indexed random draws. Unsigned arithmetic
 * wraps modulo 2^32, so every platform gets the same values.
 */
#include "Noise.h"

namespace pageloom {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Lattice(int x, int y, uint32_t seed) {
    // The low 16 bits span 0 to 65535. Dividing by 32767.5 maps them to 0 to 2, and subtracting 1
    // gives -1 to 1.
    return static_cast<double>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) &
                               0xFFFF) /
               32767.5 -
           1.0;
}

double Random01(int index, uint32_t seed) {
    // The top 24 bits over 2^24 keep the value below 1.
    return static_cast<double>(Hash(static_cast<uint32_t>(index), 0x9E3779B9u, seed) >> 8) /
           16777216.0;
}

double ValueNoise(double x, double y, double cell, uint32_t seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix;
    double ty = fy - iy;
    // Smoothstep flattens the slope at lattice points. For x 30 with cell 60, tx is 0.5 and stays
    // 0.5: an even blend of the neighbours.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double top = Lattice(ix, iy, seed) * (1 - tx) + Lattice(ix + 1, iy, seed) * tx;
    const double bottom = Lattice(ix, iy + 1, seed) * (1 - tx) + Lattice(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

} // namespace pageloom
