/*
 * BookPicture draws the leather book through DrawBook without any decoration. The ribbon and the
 * three window buttons are each painted by their own painter into a transparent premultiplied
 * image of the design size times PictureScale. The buttons share one drawing routine, which picks
 * the sign by glyph and returns an image whose device pixel ratio is PictureScale.
 */
#include "DrawPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pageloom {
namespace {

// Warm cream paper in a brown leather binding.
const BookStyle Leather = {
    .coverCentre = QColor(98, 52, 34),
    .coverRim = QColor(54, 26, 17),
    .headband = QColor(122, 26, 28),
    .headbandThread = QColor(226, 206, 160),
    .paper = QColor(248, 241, 222),
    .paperEdge = QColor(236, 224, 197),
    .umber = QColor(70, 42, 18),
};

QImage DrawRibbon() {
    const int w = RibbonDesignWidth * PictureScale;
    const int h = RibbonDesignHeight * PictureScale;
    const double left = 7.0;
    const double right = 33.0;
    const double mid = (left + right) / 2;
    // The body is a strip 26 wide. It ends in a swallowtail whose two points reach 88.5 and whose
    // notch rises to 77 at the middle, x = 20.
    const double tips = 88.5;
    const double notch = 77.0;
    QPainterPath body;
    body.moveTo(left, 0);
    body.lineTo(right, 0);
    body.lineTo(right, tips);
    body.lineTo(mid, notch);
    body.lineTo(left, tips);
    body.closeSubpath();

    // A soft shadow on the page below, blurred by shrinking and growing it again.
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(PictureScale, PictureScale);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(40, 18, 8, 120));
        // The shadow is offset right and down, so it shows past one side and below the ribbon.
        s.drawPath(body.translated(2.0, 1.2));
    }
    // Shrinking to a quarter of each side and scaling back up with smooth filtering blurs the
    // shadow's hard edge.
    shadow = shadow.scaled(w / 4, h / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The shadow is already full pixel size, so it is drawn before the scale is set; otherwise it
    // would be enlarged again.
    p.drawImage(0, 0, shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);

    // Silk: deep red at the folded edges, a sheen running down one side.
    QLinearGradient silk(left, 0, right, 0);
    silk.setColorAt(0.0, QColor(112, 14, 20));
    silk.setColorAt(0.1, QColor(156, 24, 30));
    silk.setColorAt(0.28, QColor(192, 40, 44));
    // The sheen's brightest stop lies at 7 + 0.38 × 26 ≈ 16.9, to the left of the middle.
    silk.setColorAt(0.38, QColor(226, 88, 88));
    silk.setColorAt(0.48, QColor(196, 44, 48));
    silk.setColorAt(0.78, QColor(164, 28, 34));
    silk.setColorAt(1.0, QColor(108, 13, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(silk);
    p.drawPath(body);

    p.save();
    // The clip keeps the threads, the shade and the gleam inside the outline, including the notch.
    p.setClipPath(body);
    // The weave: fine threads along the ribbon.
    for (double x = left + 0.5; x < right; x += 1.0) {
        // Threads lie at left + 0.5, 1.5, 2.5, …. Doubling the offset gives 1, 3, 5, 7, and only
        // 1, 5, 9, … leave 1 modulo 4, so every second thread is light.
        bool light = static_cast<int>((x - left) * 2) % 4 == 1;
        p.setPen(QPen(light ? QColor(255, 200, 200, 16) : QColor(60, 0, 0, 18), 0.5));
        p.drawLine(QPointF(x, 0), QPointF(x, tips));
    }
    // The selvedges.
    p.setPen(QPen(QColor(80, 6, 12, 110), 0.6));
    p.drawLine(QPointF(left + 1.2, 0), QPointF(left + 1.2, tips));
    p.drawLine(QPointF(right - 1.2, 0), QPointF(right - 1.2, tips));
    // Where the ribbon comes out from between the pages it lies in their shade.
    QLinearGradient out(0, 0, 0, 10);
    out.setColorAt(0.0, QColor(30, 0, 0, 130));
    out.setColorAt(1.0, QColor(30, 0, 0, 0));
    // The top 10 units darken and fade downward, where the ribbon leaves the pages.
    p.fillRect(QRectF(left, 0, right - left, 10), out);
    // A second, broad gleam lower down where the silk lies flat.
    QLinearGradient gleam(0, 30, 0, 76);
    gleam.setColorAt(0.0, QColor(255, 230, 230, 0));
    gleam.setColorAt(0.5, QColor(255, 230, 230, 22));
    gleam.setColorAt(1.0, QColor(255, 230, 230, 0));
    // The gleam spans 30 to 76, so it ends just above the notch at 77.
    p.fillRect(QRectF(left, 30, right - left, 46), gleam);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 6, 10, 170), 0.5));
    // The outline is drawn after the restore, so it is not clipped and its whole width shows.
    p.drawPath(body);
    p.end();
    return image;
}

enum class ButtonGlyph { Minimize, Move, Resize };

QImage DrawButton(ButtonGlyph glyph) {
    const int side = ButtonDesignSize * PictureScale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill lets the rounded corners show whatever lies beneath the button.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(PictureScale, PictureScale);

    // A small tile of the cover's leather with a stamped, pale gold sign.
    const QRectF tile(0.5, 0.5, ButtonDesignSize - 1.0, ButtonDesignSize - 1.0);
    QLinearGradient face(0, tile.top(), 0, tile.bottom());
    face.setColorAt(0.0, QColor(112, 66, 42, 235));
    face.setColorAt(1.0, QColor(70, 38, 24, 235));
    p.setPen(QPen(QColor(34, 16, 8, 220), 0.5));
    p.setBrush(face);
    p.drawRoundedRect(tile, 2.6, 2.6);
    p.setPen(QPen(QColor(255, 228, 190, 55), 0.5));
    p.setBrush(Qt::NoBrush);
    // An inset pale line along the tile gives a raised bevel.
    p.drawRoundedRect(tile.adjusted(0.6, 0.6, -0.6, -0.6), 2.0, 2.0);

    const QColor gold(236, 218, 170);
    const double c = ButtonDesignSize / 2.0;
    switch (glyph) {
    case ButtonGlyph::Minimize:
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        // The bar uses fixed coordinates that do not derive from ButtonDesignSize.
        p.drawRoundedRect(QRectF(3.5, 8.0, 6.0, 1.5), 0.6, 0.6);
        break;
    case ButtonGlyph::Move: {
        p.setPen(QPen(gold, 0.9, Qt::SolidLine, Qt::FlatCap));
        const double reach = 3.2;
        p.drawLine(QPointF(c, c - reach), QPointF(c, c + reach));
        p.drawLine(QPointF(c - reach, c), QPointF(c + reach, c));
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        const double tip = 4.4;
        const double head = 1.7;
        // One triangle is rotated about the centre in steps of 90°, giving four arrowheads. Each
        // head's base lies at −4.4 + 1.87 ≈ −2.53, inside the shaft's reach of 3.2, so head and
        // shaft overlap.
        for (int turn = 0; turn < 4; ++turn) {
            QTransform t;
            t.translate(c, c);
            t.rotate(90.0 * turn);
            QPolygonF arrow;
            arrow << t.map(QPointF(0, -tip)) << t.map(QPointF(head, -tip + head * 1.1))
                  << t.map(QPointF(-head, -tip + head * 1.1));
            p.drawPolygon(arrow);
        }
        break;
    }
    case ButtonGlyph::Resize:
        p.setPen(QPen(gold, 0.9, Qt::SolidLine, Qt::RoundCap));
        // Three parallel diagonals at distances 2.4, 4.8 and 7.2 from the fixed corner (10, 10)
        // form the grip marks.
        for (double d : {2.4, 4.8, 7.2}) {
            const double corner = 10.0;
            p.drawLine(QPointF(corner, corner - d), QPointF(corner - d, corner));
        }
        break;
    }
    p.end();
    // With this ratio, Qt treats the image as ButtonDesignSize across in device-independent units.
    image.setDevicePixelRatio(PictureScale);
    return image;
}

} // namespace

QImage BookPicture() {
    // The default, empty decoration tells DrawBook to skip the decoration step.
    return DrawBook(Leather);
}

QImage RibbonPicture() {
    return DrawRibbon();
}

QImage MinimizeButtonPicture() {
    return DrawButton(ButtonGlyph::Minimize);
}

QImage MoveButtonPicture() {
    return DrawButton(ButtonGlyph::Move);
}

QImage ResizeButtonPicture() {
    return DrawButton(ButtonGlyph::Resize);
}

} // namespace pageloom
