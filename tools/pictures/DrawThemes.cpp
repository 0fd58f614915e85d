/*
 * Builds the five theme pictures. Each one fills a BookStyle with its binding and paper colours
 * and passes DrawBook a lambda that paints the theme's ornaments with the QPainter it is given,
 * working in design pixels. Inside each lambda, the clip path decides where the strokes may land:
 * Cover for the binding, BothPages for the paper. The three helpers in the anonymous namespace
 * supply those paths, a gilt border and a distance-from-text measure. Themes with scattered
 * ornaments draw from one RandomSequence in a fixed order, so they come out the same on every run.
 */
#include "DrawThemes.h"

#include "Blades.h"
#include "BookShape.h"
#include "InkWash.h"
#include "Noise.h"
#include "Ornaments.h"
#include "Plants.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace pageloom {
namespace {

// Union of the two TopPage outlines. Used as the clip for page ornaments, so nothing spills onto
// the gutter or the cover.
QPainterPath BothPages() {
    return TopPage(true).united(TopPage(false));
}

// Everything of the picture the pages leave to the cover.
QPainterPath Cover() {
    QPainterPath all;
    all.addRect(0, 0, BookDesignWidth, BookDesignHeight);
    // The whole design rectangle minus PageBlock: everything outside the page block.
    return all.subtracted(PageBlock());
}

// A thin gold line pressed into the cover along its edge.
void DrawCoverFillet(QPainter& p, const QColor& gold) {
    // save/restore keeps this clip, pen and brush from leaking into the rest of the theme's
    // drawing.
    p.save();
    p.setClipPath(Cover());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 0.6));
    // Inset 2.2 on every side, so width and height each shrink by 4.4. The Cover clip hides the
    // parts that pass behind the pages.
    p.drawRect(QRectF(2.2, 2.2, BookDesignWidth - 4.4, BookDesignHeight - 4.4));
    p.restore();
}

// How far a point lies outside both text areas, in design pixels (0 inside one).
double OutsideText(QPointF at) {
    // Starts huge so the first text area always replaces it.
    double nearest = 1e9;
    for (bool left : {true, false}) {
        const QRectF area = TextArea(left);
        // Distance outside the rectangle along x, or 0 when x lies between its edges. Example: 5
        // pixels left of the area gives dx 5, and with dy 0 the result is 5.
        const double dx = std::max({area.left() - at.x(), 0.0, at.x() - area.right()});
        const double dy = std::max({area.top() - at.y(), 0.0, at.y() - area.bottom()});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    return nearest;
}

} // namespace

QImage BladesThemePicture() {
    const BookStyle style = {
        .coverCentre = QColor(58, 64, 74),
        .coverRim = QColor(16, 18, 22),
        .coverGrain = 0.7,
        .headband = QColor(128, 22, 26),
        .headbandThread = QColor(200, 206, 214),
        .paper = QColor(245, 244, 239),
        .paperEdge = QColor(226, 224, 216),
        .umber = QColor(42, 46, 54),
        .seed = 1,
    };
    // The lambda runs with the painter of the book picture that DrawBook returns.
    return DrawBook(style, [](QPainter& p) {
        p.setClipPath(BothPages());
        for (bool left : {true, false}) {
            // The left page spans x 13 to the gutter and the right page spans the gutter to 543.
            // Each gets its own mountains.
            const double from = left ? 13 : GutterX();
            const double to = left ? GutterX() : 543;
            const uint32_t seed = left ? 40 : 50;
            // Two layers per page on a foot at 374. The first is a taller, paler range at alpha 22
            // behind. The second is a lower, darker one at alpha 27, with seed + 5 so its outline
            // differs.
            DrawMountains(p, {from, to, 374, 78, QColor(96, 104, 118, 22), seed});
            DrawMountains(p, {from, to, 374, 44, QColor(52, 58, 70, 27), seed + 5});
        }
        DrawJian(p, QPointF(44, 15), -0.6, 212);
        p.save();
        // Mirrors the saber about the x axis and anchors it near the right page's head. It is then
        // drawn from its own origin, and restore undoes the flip.
        p.translate(533, 16);
        p.scale(-1, 1);
        DrawDao(p, QPointF(0, 0), -0.4, 176);
        p.restore();
        DrawSeal(p, QRectF(17, 318, 12, 12), QColor(176, 32, 30, 235), 7);
    });
}

QImage MagicSpotsThemePicture() {
    const BookStyle style = {
        .coverCentre = QColor(78, 44, 120),
        .coverRim = QColor(22, 12, 46),
        .coverGrain = 0.6,
        .headband = QColor(36, 120, 150),
        .headbandThread = QColor(236, 206, 120),
        .paper = QColor(247, 244, 251),
        .paperEdge = QColor(228, 221, 239),
        .umber = QColor(64, 42, 96),
        .seed = 2,
    };
    return DrawBook(style, [](QPainter& p) {
        static const QColor Lights[] = {QColor(150, 90, 235), QColor(60, 170, 235),
                                        QColor(232, 90, 184), QColor(240, 186, 70),
                                        QColor(80, 200, 170)};
        // A single sequence feeds all three loops, so their order and counts fix every later draw.
        // Adding one cover star would move every disc and speck.
        RandomSequence random(90);
        // Stars and glints on the cover.
        p.setClipPath(Cover());
        const QRectF whole(0, 0, BookDesignWidth, BookDesignHeight);
        for (int i = 0; i < 160; ++i) {
            const QPointF at = random.NextIn(whole);
            const double radius = 0.6 + 1.4 * random.Next();
            // Lights[i % 5] cycles through the five colours in turn.
            DrawGlow(p, at, radius, WithAlpha(Lights[i % 5].lighter(130), 200));
        }
        // Discs of light drift over the pages, strong in the margins and faint over the text.
        p.setClipPath(BothPages());
        // The rectangle spanning both pages. The BothPages clip trims whatever falls outside the
        // paper.
        const QRectF pages(13, 6, 530, 368);
        for (int i = 0; i < 90; ++i) {
            const QPointF at = random.NextIn(pages);
            const double size = random.Next();
            // Squaring the draw favours small discs. Radius runs 5 to 27, and a draw of 0.5 gives
            // 5 + 22 * 0.25 = 10.5.
            const double radius = 5 + 22 * size * size;
            // 0 over text, rising to 1 at 12 pixels away. A point 6 pixels outside gives margin
            // 0.5 and alpha 16 + 27 = 43; the maximum is 70.
            const double margin = std::min(1.0, OutsideText(at) / 12);
            const int alpha = static_cast<int>(16 + 54 * margin);
            DrawBokeh(p, at, radius, WithAlpha(Lights[i % 5], alpha));
        }
        // Fine speckles and sparkles, only outside the text.
        for (int i = 0; i < 700; ++i) {
            const QPointF at = random.NextIn(pages);
            const double size = random.Next();
            // Every twentieth dot is a sparkle, 35 of the 700.
            const bool sparkle = i % 20 == 0;
            const double radius = sparkle ? 2 + 2 * size : 0.5 + 1.2 * size;
            // Skips any dot that would reach within one pixel of a text area. Its position and
            // size have already been drawn, so each turn still uses three draws and the rest of
            // the sequence stays put.
            if (OutsideText(at) < radius + 1)
                continue;
            if (sparkle)
                DrawSparkle(p, at, 2 * radius, WithAlpha(Lights[i % 5].lighter(110), 220));
            else
                DrawGlow(p, at, radius, WithAlpha(Lights[i % 5], 170));
        }
    });
}

QImage GreenThemePicture() {
    const BookStyle style = {
        .coverCentre = QColor(74, 122, 58),
        .coverRim = QColor(24, 54, 26),
        .coverGrain = 0.8,
        .headband = QColor(210, 176, 64),
        .headbandThread = QColor(80, 120, 50),
        .paper = QColor(246, 249, 236),
        .paperEdge = QColor(225, 233, 208),
        .umber = QColor(44, 70, 32),
        .seed = 3,
    };
    return DrawBook(style, [](QPainter& p) {
        p.setClipPath(BothPages());
        // The shade of leaves over the lower outer corners, very faint.
        for (bool left : {true, false}) {
            // Leaves sit 6 pixels beyond each page's outer edge (x 7 and 549), at the foot. The
            // page clip shows only their inner parts.
            const double outer = left ? 13 : 543;
            const double dir = left ? 1 : -1;
            // Five leaves fan out in 14-degree steps towards the page: -40 to -96 degrees on the
            // left, -140 to -84 on the right. Their lengths are 70, 88, 106, 70 and 88, at alpha
            // 18.
            for (int i = 0; i < 5; ++i)
                DrawLeaf(p, QPointF(outer - dir * 6, 380), left ? -40.0 - i * 14 : -140.0 + i * 14,
                         70 + 18 * (i % 3), QColor(120, 170, 80, 18));
        }
        const QColor stem(88, 112, 48);
        const QColor leaf(82, 142, 58);
        VineStyle up{stem, leaf, 5.0, 2.6, 13.0, 8.5, 60};
        // Climbs the left margin from the foot towards the head.
        DrawVine(p, QPointF(21, 368), QPointF(21, 30), up);
        VineStyle across{stem, leaf, 6.0, 2.4, 15.0, 8.0, 70};
        DrawVine(p, QPointF(18, 17), QPointF(272, 15), across);
        across.seed = 80;
        // Both head vines grow inwards from the outer corners. Seed 80 changes the right one's
        // leaf placement, size, tint and angle, not its stem.
        DrawVine(p, QPointF(540, 16), QPointF(296, 17), across);
        // Sprouts at the inner feet of the pages.
        for (double x : {250.0, 319.0}) {
            // Each sprout leans towards the gutter from its own side.
            const double dir = x < GutterX() ? 1 : -1;
            VineStyle sprout{stem, leaf, 0.5, 1.2, 5.0, 5.5, static_cast<uint32_t>(x)};
            DrawVine(p, QPointF(x, 372), QPointF(x + dir * 16, 366), sprout);
        }
    });
}

QImage StudyThemePicture() {
    const BookStyle style = {
        .coverCentre = QColor(124, 38, 30),
        .coverRim = QColor(48, 12, 10),
        .headband = QColor(34, 72, 52),
        .headbandThread = QColor(220, 186, 110),
        .paper = QColor(247, 237, 211),
        .paperEdge = QColor(230, 212, 174),
        .umber = QColor(92, 56, 22),
        .seed = 4,
    };
    return DrawBook(style, [](QPainter& p) {
        // The fillet is clipped to the cover inside DrawCoverFillet. The page clip is set only
        // after it.
        DrawCoverFillet(p, QColor(214, 176, 96, 220));
        p.setClipPath(BothPages());
        // Age: the paper browns towards its edges.
        for (bool left : {true, false}) {
            const QRectF page = TopPage(left).boundingRect();
            // Radius is 72% of the page height. Fully transparent up to 72% of that radius, the
            // brown then ramps to alpha 46 at the radius, so only the outer parts of the page are
            // tinted.
            QRadialGradient age(page.center(), page.height() * 0.72);
            age.setColorAt(0.0, QColor(150, 100, 40, 0));
            age.setColorAt(0.72, QColor(150, 100, 40, 0));
            age.setColorAt(1.0, QColor(150, 100, 40, 46));
            // fillRect covers the whole bounding rectangle, and the BothPages clip keeps the tint
            // on the paper.
            p.fillRect(page, age);
        }
        // The printed frame: a heavy outer and a fine inner line, fretwork at the corners.
        const QColor red(160, 58, 40, 210);
        for (bool left : {true, false}) {
            // Close around the text, so the page numbers below stay clear of it.
            const QRectF inner = TextArea(left).adjusted(-1.6, -1.6, 1.6, 1.6);
            // Lines of 0.45 and 1.2 pixels around the text area, set 1.6 and 3.3 pixels outside
            // it.
            const QRectF outer = TextArea(left).adjusted(-3.3, -3.3, 3.3, 3.3);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(red, 0.45));
            p.drawRect(inner);
            p.setPen(QPen(red, 1.2));
            p.drawRect(outer);
            // Each 5-pixel block is centred on an outer corner. Its cut-out ring is close to the
            // paper colour.
            for (QPointF corner :
                 {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()})
                DrawFretCorner(p, corner, 5.0, red, QColor(246, 234, 206));
        }
    });
}

QImage ClassicThemePicture() {
    const BookStyle style = {
        .coverCentre = QColor(40, 62, 104),
        .coverRim = QColor(12, 20, 42),
        .coverGrain = 0.5,
        .headband = QColor(196, 166, 84),
        .headbandThread = QColor(40, 52, 86),
        .paper = QColor(252, 250, 243),
        .paperEdge = QColor(235, 231, 219),
        .umber = QColor(48, 50, 62),
        .seed = 5,
    };
    return DrawBook(style, [](QPainter& p) {
        // No clip is set after the fillet, so the rules below are not limited to the pages.
        DrawCoverFillet(p, QColor(222, 190, 110, 230));
        const QColor ink(60, 72, 104, 190);
        for (bool left : {true, false}) {
            const QRectF text = TextArea(left);
            // A diamond rule across the text width near the head.
            DrawDiamondRule(p, text.left(), text.right(), 19.5, ink);
            p.setPen(QPen(WithAlpha(ink, 120), 0.4));
            // A fainter plain foot line at y 362, inset 60 pixels from each end of the text width.
            p.drawLine(QPointF(text.left() + 60, 362), QPointF(text.right() - 60, 362));
        }
    });
}

} // namespace pageloom
