/*
 * Centring helpers that offset by the window's own rect, so the window must already have its final
 * size.
 */
#include "widgets/Placement.h"

#include <QScreen>
#include <QWidget>

namespace pageloom {

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void CentreOn(QWidget* window, const QWidget* owner) {
    // Unlike CentreOnScreen, no screen area is consulted here, so the window can land partly off
    // screen.
    window->move(owner->frameGeometry().center() - window->rect().center());
}

} // namespace pageloom
