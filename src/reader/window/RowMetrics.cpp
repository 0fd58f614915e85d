#include "reader/window/RowMetrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace pageloom {

const QString& InkProbe() {
    // The first line reaches the extremes of the four faces; the rest are the tall and deep
    // shapes of any face: quotes, brackets, bars, accented capitals, descenders, box drawing.
    static const QString probe = QString::fromUtf8("├|Йǘ馩﹌㎎‵嚿舓￣_卛╘讐,jǚɡ拁煈"
                                                   "“”‘’（）【】〖〗《》「」『』∥‖│┃︳︴"
                                                   "ＱＪｊｇｙ①㈠Ё^`gjpqy，。");
    return probe;
}

PageRows MeasureRows(const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal inkTop = 0;    // the highest ink, above the baseline: negative
    qreal inkBottom = 0; // the lowest ink, below the baseline
    for (const QChar c : InkProbe()) {
        const QRectF ink = metrics.boundingRect(c);
        inkTop = std::min(inkTop, ink.top());
        inkBottom = std::max(inkBottom, ink.bottom());
    }
    const int above = static_cast<int>(std::ceil(-inkTop));
    const int below = static_cast<int>(std::ceil(inkBottom));
    PageRows rows;
    rows.pitch = std::max(static_cast<int>(std::ceil(metrics.lineSpacing())), above + below + 1);
    rows.baseline =
        std::clamp(static_cast<int>(std::round(metrics.ascent())), above, rows.pitch - below);
    // The white runs from under this row's ink to the next row's first ink.
    const int whiteBegin = rows.baseline + below;
    const int whiteEnd = rows.pitch + rows.baseline - above;
    rows.guide = (whiteBegin + whiteEnd - 1) / 2;
    return rows;
}

} // namespace pageloom
