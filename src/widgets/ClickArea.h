// A small area that reacts to the mouse: the book's page-turn strips, its three window buttons
// and the bookmark ribbon, the shelf's covers. It draws an optional picture stretched over
// itself. Assistive technology sees it in the role it was made with, under its accessible name
// (QWidget::setAccessibleName, set by its owner); one with a left-click handler can be pressed
// through its press action.
#pragma once

#include <QAccessible>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace pageloom {

class ClickArea : public QWidget {
public:
    ClickArea(QWidget* parent, const QString& hint, QAccessible::Role role = QAccessible::Button);

    QAccessible::Role AccessibleRole() const { return role_; }

    void SetPicture(const QPixmap& picture);

    // Handlers; any may be empty.
    std::function<void()> onLeftClick;
    std::function<void(QPoint globalPos)> onRightClick;
    std::function<void(QMouseEvent*)> onLeftPress;
    std::function<void(QMouseEvent*)> onDrag; // mouse moves with the left button held
    std::function<void()> onDoubleClick;      // the left button

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QAccessible::Role role_;
    QPixmap picture_;
    bool leftDown_ = false;
};

} // namespace pageloom
