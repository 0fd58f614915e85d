/*
 * Measures character widths and text heights in the page font, caching each width so that a text
 * is laid out at most once. CharWidth first asks DesignAdvances: characters with one design
 * advance share a single cached width, and any other text is cached by itself. SetPageFont must
 * come first and empties both caches.
 */
#include "reader/window/PageMeasure.h"

#include "widgets/GbkText.h"

#include <cmath>

namespace pageloom {

void PageMeasure::SetPageFont(const QFont& font) {
    metrics_ = QFontMetricsF(font);
    rows_ = MeasureRows(font);
    designAdvances_ = DesignAdvances(font);
    // Both caches and the layout count belong to the old font; keeping them would return its
    // widths.
    byDesignAdvance_.clear();
    byText_.clear();
    layouts_ = 0;
}

QString PageMeasure::CodeText(uint32_t code) {
    if (code == '\t')
        return QString(TabBlanks, ' ');
    if (code < 0x80)
        return QChar(code);
    if (code < 0x100)
        return QChar(QChar::ReplacementCharacter);
    // A two-byte code goes to FromGbk high byte first: 0xB0A1 becomes the bytes B0 A1.
    if (code < 0x10000)
        return FromGbk(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
    return FromGbk(std::string{static_cast<char>(code >> 24), static_cast<char>(code >> 16 & 0xFF),
                               static_cast<char>(code >> 8 & 0xFF),
                               static_cast<char>(code & 0xFF)});
}

int PageMeasure::CharWidth(uint32_t code) {
    const QString text = CodeText(code);
    if (text.size() == 1) {
        const int advance = designAdvances_.Of(text[0]);
        if (advance >= 0) {
            // try_emplace adds an entry only for a new advance; the first character with it is
            // laid out, and every later one reuses that width.
            auto [width, added] = byDesignAdvance_.try_emplace(advance);
            if (added)
                width->second = LayOut(text);
            return width->second;
        }
    }
    auto width = byText_.constFind(text);
    if (width != byText_.constEnd())
        return *width;
    return byText_[text] = LayOut(text);
}

int PageMeasure::LayOut(const QString& text) {
    ++layouts_;
    return static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
}

int PageMeasure::TextHeight(const std::string& gbkText) {
    return CrLfLineCount(gbkText) * rows_.pitch;
}

} // namespace pageloom
