/*
 * Routes a widget's mouse events to optional handlers and gives assistive technology a press
 * action that calls the same left-click handler. The first ClickArea made installs a factory that
 * builds AccessibleClickArea for every ClickArea. mousePressEvent sets leftDown_, which
 * mouseMoveEvent and mouseReleaseEvent check, so only a press that started here can drag or click.
 */
#include "widgets/ClickArea.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace pageloom {
namespace {

// What assistive technology is told of a click area: its role, and a press that is a click.
class AccessibleClickArea : public QAccessibleWidget {
public:
    explicit AccessibleClickArea(ClickArea* area)
        : QAccessibleWidget(area, area->AccessibleRole()) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action is listed only while onLeftClick is set, and it comes first, ahead of
        // the base class's actions.
        if (Area()->onLeftClick)
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && Area()->onLeftClick)
            Area()->onLeftClick();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The factory builds this interface only for a ClickArea, so the cast holds.
    ClickArea* Area() const { return static_cast<ClickArea*>(widget()); }
};

QAccessibleInterface* MakeAccessibleClickArea(const QString&, QObject* object) {
    if (auto* area = dynamic_cast<ClickArea*>(object))
        return new AccessibleClickArea(area);
    // Null lets Qt make its usual interface for any other object.
    return nullptr;
}

} // namespace

ClickArea::ClickArea(QWidget* parent, const QString& hint, QAccessible::Role role)
    : QWidget(parent), role_(role) {
    // A function-local static runs the install once, however many areas are made.
    static const bool accessible = [] {
        QAccessible::installFactory(MakeAccessibleClickArea);
        return true;
    }();
    (void)accessible;
    // While assistive technology listens, QWidget may have made the plain interface of a
    // widget before this one was a click area.
    if (QAccessible::isActive())
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
            made && !dynamic_cast<AccessibleClickArea*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    setToolTip(hint);
}

void ClickArea::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void ClickArea::paintEvent(QPaintEvent*) {
    // With no picture, nothing is painted.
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
        // Example: a press here, a drag out and a release outside give no click.
        if (wasDown && inside && onLeftClick)
            onLeftClick();
    } else if (event->button() == Qt::RightButton && inside && onRightClick) {
        onRightClick(event->globalPosition().toPoint());
    }
}

// Without a double-click handler the second press counts as a press, as it always did.
void ClickArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // With a handler, the second press leaves leftDown_ unset, so its release gives no
    // onLeftClick: a double click yields one click and one double click.
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
    else
        QWidget::mouseDoubleClickEvent(event);
}

} // namespace pageloom
