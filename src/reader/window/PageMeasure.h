// Measuring in the page font, for the line breaker and the page height.
#pragma once

#include "core/ports/TextMeasure.h"
#include "reader/window/DesignAdvances.h"
#include "reader/window/RowMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <unordered_map>

namespace pageloom {

class PageMeasure : public TextMeasure {
public:
    // The page font measured by CharWidth and TextHeight; forgets every width measured before.
    void SetPageFont(const QFont& font);
    // The rows of the page font on a page (MeasureRows).
    const PageRows& Rows() const { return rows_; }
    // The step between the lines on a page: the rows' pitch.
    int LineHeight() const { return rows_.pitch; }

    // The width Qt gives the character's text alone in the page font
    // (QFontMetricsF::horizontalAdvance), rounded up to whole pixels. The text is the
    // character converted from GB18030 (an invalid pair as Qt receives it), TabBlanks blanks
    // for a tab, what FromGbk makes of a byte 0x80..0xFF alone. Characters the font gives equal
    // design advances share one layout (DesignAdvances says when that is exact); any other text is
    // laid out once.
    int CharWidth(uint32_t code) override;
    int TextHeight(const std::string& gbkText) override;

    // How many texts Qt has laid out since the font was set: the dear part of CharWidth.
    int Layouts() const { return layouts_; }

    // Width of a tab on a page, in blanks.
    static constexpr int TabBlanks = 4;
    // What a character code stands for on a page: a GBK pair or four-byte GB18030 character,
    // an ASCII byte, a tab as TabBlanks blanks, a lone byte above 0x7F as U+FFFD (0x80 as €).
    static QString CodeText(uint32_t code);

private:
    int LayOut(const QString& text);

    QFontMetricsF metrics_{QFont()};
    DesignAdvances designAdvances_;
    std::unordered_map<int, int> byDesignAdvance_; // width by design advance
    QHash<QString, int> byText_;                   // width of the texts laid out themselves
    int layouts_ = 0;
    PageRows rows_;
};

} // namespace pageloom
