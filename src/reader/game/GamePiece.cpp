/*
 * Draws one piece of the hidden game in the state its owner sets, and turns mouse input into the
 * two optional handlers. SetState repaints only on a real change. paintEvent draws a hollow for a
 * taken piece, a wooden disc for a present one, and a glow under a red disc for a selected one,
 * using DrawDisc for both discs. A left click needs both press and release on the piece; a right
 * press fires at once.
 */
#include "reader/game/GamePiece.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace pageloom {
namespace {

struct DiscColours {
    QColor light;
    QColor body;
    QColor rim;
};

// A turned disc seen from above: a soft shadow, a body lit from the upper left, a carved ring
// and a small gleam.
void DrawDisc(QPainter& p, const QRectF& box, const DiscColours& colours) {
    // The disc leaves 2 px at the top and left and 3 px at the bottom and right, so the shadow,
    // shifted by 1.2 and 1.5 px, stays inside the box; a 32 x 32 box gives a 27 x 27 disc.
    const QRectF disc = box.adjusted(2, 2, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(disc.translated(1.2, 1.5));

    // The gradient's centre sits up and to the left of the disc's centre by about a fifth of its
    // size, with a radius of three quarters of its width, so the light colour falls at the upper
    // left.
    QRadialGradient body(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.22),
                         disc.width() * 0.75);
    body.setColorAt(0, colours.light);
    body.setColorAt(0.55, colours.body);
    body.setColorAt(1, colours.rim);
    p.setBrush(body);
    p.setPen(QPen(colours.rim.darker(130), 1));
    p.drawEllipse(disc);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(colours.rim.red(), colours.rim.green(), colours.rim.blue(), 110), 1));
    p.drawEllipse(disc.adjusted(5, 5, -5, -5));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(
        QRectF(disc.left() + 6, disc.top() + 4, disc.width() * 0.32, disc.height() * 0.2));
}

} // namespace

GamePiece::GamePiece(QWidget* parent, int number) : QWidget(parent), number_(number) {
    setFixedSize(32, 32);
    setToolTip(QString::number(number));
}

void GamePiece::SetState(PieceState state) {
    // Returning early spares a repaint when ShowPieces sets every piece after each board change.
    if (state == state_)
        return;
    state_ = state;
    update();
}

void GamePiece::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    switch (state_) {
    case PieceState::Taken:
        // The hollow the piece stood in.
        p.setPen(QPen(QColor(0, 0, 0, 45), 1, Qt::DotLine));
        p.setBrush(QColor(0, 0, 0, 12));
        p.drawEllipse(box.adjusted(8, 8, -8, -8));
        break;
    case PieceState::Present:
        DrawDisc(p, box,
                 {QColor(0xf6, 0xe3, 0xb4), QColor(0xc8, 0x8f, 0x4a), QColor(0x7a, 0x4a, 0x1e)});
        break;
    case PieceState::Selected:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xc8, 0x3d, 90));
        p.drawEllipse(box.adjusted(0, 0, -1, -1));
        DrawDisc(p, box,
                 {QColor(0xff, 0xc4, 0xa8), QColor(0xd8, 0x3a, 0x22), QColor(0x80, 0x16, 0x0c)});
        break;
    }
}

void GamePiece::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftDown_ = true;
    else if (event->button() == Qt::RightButton && onRightDown)
        onRightDown();
}

void GamePiece::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The flag is cleared on every left release; a release after the pointer has left the piece
    // fails the position test and gives no click.
    const bool wasDown = leftDown_;
    leftDown_ = false;
    if (wasDown && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

} // namespace pageloom
