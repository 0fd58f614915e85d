/*
 * Begin hands the drag to the window manager when it accepts, else stores the offset that Follow
 * then adds to each pointer position.
 */
#include "widgets/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace pageloom {

void WindowDrag::Begin(QMouseEvent* event) {
    offset_.reset();
    QWindow* handle = window_->windowHandle();
    if (!handle || !handle->startSystemMove())
        offset_ = window_->pos() - event->globalPosition().toPoint();
}

void WindowDrag::Follow(QMouseEvent* event) {
    if (offset_)
        window_->move(event->globalPosition().toPoint() + *offset_);
}

} // namespace pageloom
