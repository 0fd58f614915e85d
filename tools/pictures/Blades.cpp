/*
 * DrawJian and DrawDao draw a whole sword from colour constants and helpers that they share. Each
 * one saves the painter, moves the origin to the pommel and rotates, so every helper draws in a
 * frame where the sword lies along +x and y = 0 runs down its middle. Then it draws, from the back
 * forward, the tassel, the pommel, the grip, the guard, the steel blade, its ridge and its glint,
 * and restores the painter. Because the gradients are built in that frame, their shading turns
 * with the sword at any angle.
 */
#include "Blades.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace pageloom {
namespace {

const QColor Bronze(150, 112, 52);
const QColor BronzeDark(88, 60, 24);
const QColor SteelDark(70, 78, 90);
const QColor SteelLight(226, 232, 240);

// Steel across a blade `width` wide around y = 0: dark at the back, bright towards the edge.
QLinearGradient Steel(double width) {
    // The gradient runs across the blade rather than along it. The close stops at 0.45 and 0.55
    // give a hard step in tone near the ridge.
    QLinearGradient steel(0, -width / 2, 0, width / 2);
    steel.setColorAt(0.0, SteelDark);
    steel.setColorAt(0.45, QColor(150, 160, 172));
    steel.setColorAt(0.55, QColor(104, 114, 128));
    steel.setColorAt(1.0, SteelLight);
    return steel;
}

// The wrapped grip from x = from to x = to, `width` thick.
void DrawGrip(QPainter& p, double from, double to, double width) {
    const QRectF grip(from, -width / 2, to - from, width);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 30, 24));
    p.drawRoundedRect(grip, 0.8, 0.8);
    p.setPen(QPen(QColor(120, 36, 30), 0.5));
    // Diagonal wrap strokes every 1.6, kept 0.6 inside each end. For the jian's grip from 1.8 to
    // 24, x runs 2.4, 4.0, … 23.2, which makes 14 strokes.
    for (double x = from + 0.6; x < to - 0.6; x += 1.6)
        p.drawLine(QPointF(x, -width / 2), QPointF(x + 1.2, width / 2));
}

// A red silk tassel hanging from the pommel at the origin.
void DrawTassel(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    // Each strand fans further out than the last. Strand 5 has spread 3.5 and ends at (-8.9,
    // 10.4); odd and even strands alternate between two reds.
    for (int strand = 0; strand < 6; ++strand) {
        QPainterPath silk;
        silk.moveTo(0, 0);
        const double spread = strand * 0.7;
        silk.cubicTo(-3, 2, -5 - spread, 5, -4 - spread * 1.4, 9 + spread * 0.4);
        p.setPen(QPen(strand % 2 ? QColor(176, 30, 34) : QColor(210, 52, 48), 0.45, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawPath(silk);
    }
    // The bead is drawn after the strands so it covers the point where they are tied.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 160, 70));
    p.drawEllipse(QPointF(-2.6, 3.0), 0.9, 0.9);
}

// A guard `height` tall at x, bronze with a darker rim.
void DrawGuard(QPainter& p, double x, double height) {
    QPainterPath guard;
    guard.moveTo(x, -height / 2);
    // A crescent that bows toward the blade: at mid-height the outer curve reaches x + 1.3 and the
    // inner curve reaches x + 3.2.
    guard.quadTo(x + 2.6, 0, x, height / 2);
    guard.lineTo(x + 2.2, height / 2 - 0.6);
    guard.quadTo(x + 4.2, 0, x + 2.2, -height / 2 + 0.6);
    guard.closeSubpath();
    QLinearGradient metal(0, -height / 2, 0, height / 2);
    metal.setColorAt(0.0, Bronze.lighter(130));
    metal.setColorAt(1.0, BronzeDark);
    p.setPen(QPen(BronzeDark, 0.3));
    p.setBrush(metal);
    p.drawPath(guard);
}

} // namespace

void DrawJian(QPainter& p, QPointF pommel, double degrees, double length) {
    // The save/restore pair leaves the caller's transform, pen and brush as they were.
    p.save();
    p.translate(pommel);
    p.rotate(degrees);
    // The tassel is drawn first, so the pommel drawn next covers the roots of the strands.
    DrawTassel(p);
    p.setPen(QPen(BronzeDark, 0.3));
    p.setBrush(Bronze);
    p.drawEllipse(QPointF(0.6, 0), 1.6, 2.0);
    // The guard sits at a fixed 24, so the blade always starts at 27. The straight edges run
    // forward only when length exceeds 35.
    const double guard = 24.0;
    DrawGrip(p, 1.8, guard, 2.8);
    DrawGuard(p, guard, 9.0);

    const double start = guard + 3.0;
    const double width = 3.2;
    QPainterPath blade;
    blade.moveTo(start, -width / 2);
    // The edges narrow by 0.3 each up to length − 8 and then curve to the point. For length 100
    // the width goes from 3.2 to 2.6 at x = 92, with the point at 100.
    blade.lineTo(length - 8, -width / 2 + 0.3);
    blade.quadTo(length - 3, -width / 2 + 0.6, length, 0);
    blade.quadTo(length - 3, width / 2 - 0.6, length - 8, width / 2 - 0.3);
    blade.lineTo(start, width / 2);
    blade.closeSubpath();
    p.setPen(QPen(QColor(40, 46, 56), 0.3));
    p.setBrush(Steel(width));
    p.drawPath(blade);
    // The ridge down the middle and the glint of light running along the edge.
    p.setPen(QPen(QColor(60, 66, 78, 170), 0.3));
    p.drawLine(QPointF(start, 0), QPointF(length - 4, 0));
    QLinearGradient glint(start, 0, length, 0);
    glint.setColorAt(0.0, QColor(255, 255, 255, 0));
    glint.setColorAt(0.55, QColor(255, 255, 255, 230));
    glint.setColorAt(0.7, QColor(255, 255, 255, 40));
    glint.setColorAt(1.0, QColor(255, 255, 255, 150));
    p.setPen(QPen(QBrush(glint), 0.45));
    // The glint runs along the +y edge, which Steel makes brightest.
    p.drawLine(QPointF(start + 2, width / 2 - 0.5), QPointF(length - 5, width / 2 - 0.6));
    p.restore();
}

void DrawDao(QPainter& p, QPointF pommel, double degrees, double length) {
    p.save();
    p.translate(pommel);
    p.rotate(degrees);
    // The ring pommel with its tassel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Bronze, 1.1));
    p.drawEllipse(QPointF(-1.2, 0), 2.4, 2.4);
    p.save();
    // This places the tassel at the ring's far side, since −1.2 − 2.4 = −3.6.
    p.translate(-3.6, 0);
    DrawTassel(p);
    p.restore();
    const double guard = 22.0;
    DrawGrip(p, 1.2, guard, 3.0);
    p.setPen(QPen(BronzeDark, 0.3));
    p.setBrush(Bronze);
    p.drawEllipse(QPointF(guard + 1.2, 0), 1.6, 4.2);

    // The back bows up, the edge follows it and widens towards the point.
    const double start = guard + 3.0;
    // The rise grows with length. For length 120 it is 2.4, and the tip lands at y = −5.0.
    const double rise = length * 0.02;
    QPainterPath blade;
    blade.moveTo(start, -1.6);
    blade.cubicTo(length * 0.45, -1.8 - rise * 0.6, length * 0.8, -1.6 - rise, length, -rise - 2.6);
    blade.cubicTo(length - 4, -rise + 1.2, length * 0.8, -rise * 0.4 + 2.6, length * 0.5, 2.4);
    blade.cubicTo(length * 0.3, 2.3, start + 10, 1.8, start, 1.6);
    blade.closeSubpath();
    p.setPen(QPen(QColor(40, 46, 56), 0.3));
    p.setBrush(Steel(4.0));
    p.drawPath(blade);
    QPainterPath edge;
    edge.moveTo(start + 3, 1.2);
    // The edge highlight is an open curve, so the brush is cleared below before it is stroked.
    edge.cubicTo(length * 0.3, 1.8, length * 0.75, -rise * 0.3 + 1.8, length - 3, -rise - 1.4);
    QLinearGradient glint(start, 0, length, 0);
    glint.setColorAt(0.0, QColor(255, 255, 255, 20));
    glint.setColorAt(0.6, QColor(255, 255, 255, 240));
    glint.setColorAt(1.0, QColor(255, 255, 255, 90));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(glint), 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(edge);
    p.restore();
}

} // namespace pageloom
