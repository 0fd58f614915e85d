#include "widgets/ClickArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace pageloom {

ClickArea::ClickArea(QWidget* parent, const QString& hint) : QWidget(parent) {
    setToolTip(hint);
}

void ClickArea::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void ClickArea::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

void ClickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
        if (onLeftPress)
            onLeftPress(event);
    }
}

void ClickArea::mouseMoveEvent(QMouseEvent* event) {
    if (leftDown_ && (event->buttons() & Qt::LeftButton) && onDrag)
        onDrag(event);
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        const bool wasDown = leftDown_;
        leftDown_ = false;
        if (wasDown && inside && onLeftClick)
            onLeftClick();
    } else if (event->button() == Qt::RightButton && inside && onRightClick) {
        onRightClick(event->globalPosition().toPoint());
    }
}

// Without a double-click handler the second press counts as a press, as it always did.
void ClickArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
    else
        QWidget::mouseDoubleClickEvent(event);
}

} // namespace pageloom
