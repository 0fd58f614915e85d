// Moving a window while the left button is held on one of its parts: the window manager's own
// move loop where it offers one, else moving by hand on each mouse move until the button is
// released (a bare X server, the offscreen platform).
#pragma once

#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

namespace pageloom {

class WindowDrag {
public:
    // `window` must outlive the drag.
    explicit WindowDrag(QWidget* window) : window_(window) {}

    // The button went down: the window manager takes over, or the move by hand starts.
    void Begin(QMouseEvent* event);
    // A mouse move while the button is held: moves the window by hand, if moving by hand.
    void Follow(QMouseEvent* event);
    // The button went up.
    void End() { offset_.reset(); }

private:
    QWidget* window_;
    std::optional<QPoint> offset_; // the window's corner from the pointer, moving by hand
};

} // namespace pageloom
