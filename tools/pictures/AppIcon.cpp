#include "AppIcon.h"

#include <QBuffer>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>

namespace pageloom {
namespace {

// The icon is designed on a 64 x 64 grid.
constexpr double Grid = 64.0;

const QColor LampGreen(36, 92, 78);
const QColor LampLight(150, 200, 160);
const QColor Cover(98, 52, 34);
const QColor Paper(248, 241, 222);
const QColor PaperShade(222, 206, 172);
const QColor Ribbon(176, 32, 36);

// One page of the open book, from the spine at x = 32 out to `outer`, curling up at the top.
QPainterPath Page(double outer) {
    QPainterPath page;
    page.moveTo(32, 22);
    page.cubicTo(32 + (outer - 32) * 0.4, 15, 32 + (outer - 32) * 0.8, 16, outer, 19);
    page.lineTo(outer, 49);
    page.cubicTo(32 + (outer - 32) * 0.8, 46, 32 + (outer - 32) * 0.4, 45, 32, 52);
    page.closeSubpath();
    return page;
}

} // namespace

void PaintAppIcon(QPainter& p, double side) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / Grid, side / Grid);
    p.setPen(Qt::NoPen);

    // The lamp's light on the rounded square.
    QRadialGradient light(32, 10, 52);
    light.setColorAt(0, LampLight);
    light.setColorAt(1, LampGreen);
    p.setBrush(light);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // The binding under the pages.
    QPainterPath binding;
    binding.moveTo(32, 26);
    binding.lineTo(7, 22);
    binding.lineTo(7, 53);
    binding.lineTo(32, 57);
    binding.lineTo(57, 53);
    binding.lineTo(57, 22);
    binding.closeSubpath();
    p.setBrush(Cover);
    p.drawPath(binding);

    p.setBrush(Paper);
    p.drawPath(Page(10));
    p.drawPath(Page(54));
    // Lines of text on both pages.
    p.setPen(QPen(PaperShade, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 4; ++row) {
        const double y = 27 + row * 5.5;
        p.drawLine(QPointF(15, y), QPointF(28, y + 1.2));
        p.drawLine(QPointF(36, y + 1.2), QPointF(49, y));
    }

    // The ribbon from the spine over the lower edge.
    p.setPen(Qt::NoPen);
    p.setBrush(Ribbon);
    QPainterPath ribbon;
    ribbon.moveTo(40, 46);
    ribbon.lineTo(44, 45.5);
    ribbon.lineTo(44, 60);
    ribbon.lineTo(42, 57.5);
    ribbon.lineTo(40, 60);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    p.restore();
}

QImage AppIconPicture(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintAppIcon(p, side);
    p.end();
    return image;
}

QByteArray AppIconSvg() {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(int(Grid), int(Grid)));
    svg.setViewBox(QRectF(0, 0, Grid, Grid));
    svg.setTitle(QStringLiteral("青灯书屋"));
    svg.setDescription(QStringLiteral("PageLoom"));
    QPainter p(&svg);
    PaintAppIcon(p, Grid);
    p.end();
    return buffer.data();
}

} // namespace pageloom
