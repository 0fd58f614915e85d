/*
 * Converts the picture to opaque 32-bit pixels and scales each design-space text area to the
 * picture's size. It then scans every pixel of both areas for the lowest qGray luma, reports that
 * value and compares it with DarkestTextBackground.
 */
#include "Legibility.h"

#include "BookShape.h"

#include <algorithm>

namespace pageloom {

bool TextAreasAreLight(const QImage& book, int* darkest) {
    const QImage image = book.convertToFormat(QImage::Format_RGB32);
    const double sx = static_cast<double>(image.width()) / BookDesignWidth;
    const double sy = static_cast<double>(image.height()) / BookDesignHeight;
    int lowest = 255;
    for (bool left : {true, false}) {
        const QRectF area = TextArea(left);
        // Scaled edges are truncated towards zero. QRect's right and bottom are inclusive, so the
        // loops cover exactly width by height pixels.
        const QRect pixels(static_cast<int>(area.left() * sx), static_cast<int>(area.top() * sy),
                           static_cast<int>(area.width() * sx),
                           static_cast<int>(area.height() * sy));
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                lowest = std::min(lowest, qGray(line[x]));
        }
    }
    if (darkest)
        *darkest = lowest;
    return lowest >= DarkestTextBackground;
}

} // namespace pageloom
