// Fonts and colours as the settings store them, and as Qt draws them.
#pragma once

#include "reader/engine/session/Settings.h"

#include <QColor>
#include <QFont>

namespace pageloom {

// A Windows colour value 0x00BBGGRR as a colour, and back.
QColor WindowsColor(int value);
int WindowsColorValue(const QColor& colour);

// The font a setting names (a size below one point reads as 12); its colour is drawn apart.
QFont MakeFont(const FontSetting& setting);
// Name, size and style of `font` into `setting`; its colour and character set stay, and so does
// its name when `font` is the face drawn for it (the stand-in of "宋体" keeps "宋体").
void TakeFont(const QFont& font, FontSetting& setting);

} // namespace pageloom
