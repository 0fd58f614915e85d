/*
 * SamePicture decides whether a reread image matches the drawing. It first checks sizes, then
 * brings both images to one pixel format and ratio with Comparable. After that it compares them
 * either exactly or, for lossy files, with per-channel and per-8x8-block luma limits.
 */
#include "Compare.h"

#include <algorithm>
#include <cstdlib>

namespace pageloom {
namespace {

// The form the reader paints from: opaque pictures as RGB32, the others premultiplied.
QImage Comparable(const QImage& image) {
    // The format is chosen by alpha, so an opaque drawing and its JPEG reread both become RGB32,
    // and a transparent PNG becomes premultiplied on both sides.
    QImage comparable = image.convertToFormat(
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A file carries no device pixel ratio, so compare the pixels alone.
    comparable.setDevicePixelRatio(1.0);
    return comparable;
}

int ChannelDifference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

int LumaDifference(QRgb a, QRgb b) {
    return std::abs(qGray(a) - qGray(b));
}

} // namespace

bool SamePicture(const QImage& drawn, const QImage& read, bool lossy, QString* why) {
    // `why` must not be null. It is written on every path that compares pixels, even when the
    // pictures match, so callers should read it only after a false result.
    if (drawn.size() != read.size()) {
        *why = QStringLiteral("is %1x%2, drawn %3x%4")
                   .arg(read.width())
                   .arg(read.height())
                   .arg(drawn.width())
                   .arg(drawn.height());
        return false;
    }
    const QImage a = Comparable(drawn);
    const QImage b = Comparable(read);
    if (!lossy) {
        *why = QStringLiteral("differs from the drawing");
        // Both images now share their format and ratio, so == depends on the pixels alone.
        return a == b;
    }
    constexpr int Block = 8;
    double total = 0;
    double worstBlock = 0;
    for (int by = 0; by < a.height(); by += Block)
        for (int bx = 0; bx < a.width(); bx += Block) {
            // Blocks at the right and bottom edges are clipped. For a width of 20, the last column
            // of blocks is 4 wide, and the block mean below divides by that smaller area.
            const int h = std::min(Block, a.height() - by);
            const int w = std::min(Block, a.width() - bx);
            double luma = 0;
            for (int y = by; y < by + h; ++y) {
                // Reading lines as QRgb works because both comparable formats store 32 bits per
                // pixel.
                const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = bx; x < bx + w; ++x) {
                    total += ChannelDifference(la[x], lb[x]);
                    luma += LumaDifference(la[x], lb[x]);
                }
            }
            worstBlock = std::max(worstBlock, luma / (w * h));
        }
    // total holds the summed differences of three channels, so dividing by 3 × pixels gives the
    // mean per channel.
    const double mean = total / (3.0 * a.width() * a.height());
    *why = QStringLiteral("strays from the drawing: mean %1 (limit %2), worst 8x8 block %3 "
                          "(limit %4)")
               .arg(mean, 0, 'f', 2)
               .arg(LossyMeanLimit)
               .arg(worstBlock, 0, 'f', 2)
               .arg(LossyBlockLimit);
    return mean <= LossyMeanLimit && worstBlock <= LossyBlockLimit;
}

} // namespace pageloom
