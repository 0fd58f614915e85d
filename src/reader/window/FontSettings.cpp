/*
 * Converts between the settings' font and colour records and Qt's QFont and QColor. TakeFont
 * compares against the family DrawnFamily gives for the font MakeFont builds, so the two must stay
 * in step.
 */
#include "reader/window/FontSettings.h"

#include "widgets/FontStandIns.h"

namespace pageloom {

QColor WindowsColor(int value) {
    // Red sits in the low byte: 0x0000FF reads as pure red and 0xFF0000 as pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int WindowsColorValue(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QFont MakeFont(const FontSetting& setting) {
    QFont font(QString::fromStdString(setting.name));
    font.setPointSize(setting.size > 0 ? setting.size : 12);
    font.setBold(setting.bold);
    font.setItalic(setting.italic);
    font.setStrikeOut(setting.strikeOut);
    font.setUnderline(setting.underline);
    return font;
}

void TakeFont(const QFont& font, FontSetting& setting) {
    // A Windows name stays while its stand-in is what was chosen: "宋体" stays "宋体".
    if (font.family() != DrawnFamily(MakeFont(setting)))
        setting.name = font.family().toStdString();
    // A font sized in pixels reports a point size of -1, and the setting then keeps its old size.
    setting.size = font.pointSize() > 0 ? font.pointSize() : setting.size;
    setting.bold = font.bold();
    setting.italic = font.italic();
    setting.strikeOut = font.strikeOut();
    setting.underline = font.underline();
}

} // namespace pageloom
