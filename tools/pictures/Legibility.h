// Whether black text stays readable on a book picture.
#pragma once

#include <QImage>

namespace pageloom {

// The darkest pixel a text area may have: black text on it keeps a contrast of at least 10:1.
constexpr int DarkestTextBackground = 0;

// True when every pixel of both text areas of a book picture (any size; the areas are scaled
// from the 556x380 design) has a luma of at least DarkestTextBackground. `darkest` receives
// the lowest luma found.
bool TextAreasAreLight(const QImage& book, int* darkest = nullptr);

} // namespace pageloom
