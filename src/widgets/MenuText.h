// Menu items built from the programs' own texts.
#pragma once

#include <QString>

#include <string>

class QAction;

namespace pageloom {

// A text as a menu caption: "&" shows as itself instead of marking an accelerator.
QString MenuText(const std::string& text);

// Draws a menu item bold, as the default item of its menu.
void MarkDefault(QAction* item);

} // namespace pageloom
