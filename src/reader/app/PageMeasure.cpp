/*
 * Measures characters and text heights in the page font for the line breaker and the page height.
 * Call SetPageFont first. Until then a default font and a 16-pixel line step apply.
 */
#include "reader/app/PageMeasure.h"

#include "widgets/GbkText.h"

#include <cmath>

namespace pageloom {

void PageMeasure::SetPageFont(const QFont& font) {
    metrics_ = QFontMetricsF(font);
    // Rounded up so lines never overlap: a spacing of 15.2 gives 16.
    lineHeight_ = static_cast<int>(std::ceil(metrics_.lineSpacing()));
}

int PageMeasure::CharWidth(uint16_t code) {
    QString text;
    if (code == '\t')
        text = QString(TabBlanks, ' ');
    else if (code < 0x80)
        text = QChar(code);
    else if (code < 0x100)
        text = QChar(QChar::ReplacementCharacter);
    else
        text = FromGbk(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
    return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
}

int PageMeasure::TextHeight(const std::string& gbkText) {
    // The line count from CrLfLineCount times the step, so 3 lines at 16 give 48.
    return CrLfLineCount(gbkText) * lineHeight_;
}

} // namespace pageloom
