// Where the programs' windows and dialogs appear when shown.
#pragma once

class QWidget;

namespace pageloom {

// Moves `window` so its centre is the centre of the desktop's free area (without panels) on
// its screen. Call it once the window has its size.
void CentreOnScreen(QWidget* window);

// Moves `window` so its centre is the centre of `owner`'s frame.
void CentreOn(QWidget* window, const QWidget* owner);

} // namespace pageloom
