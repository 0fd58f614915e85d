// Measuring in the page font, for the line breaker and the page height.
#pragma once

#include "core/ports/TextMeasure.h"

#include <QFont>
#include <QFontMetricsF>

namespace pageloom {

class PageMeasure : public TextMeasure {
public:
    // The page font measured by CharWidth and TextHeight.
    void SetPageFont(const QFont& font);
    // Height of one text line of the page font: the step between the lines on a page.
    int LineHeight() const { return lineHeight_; }

    int CharWidth(uint16_t code) override;
    int TextHeight(const std::string& gbkText) override;

    // Width of a tab on a page, in blanks.
    static constexpr int TabBlanks = 4;

private:
    QFontMetricsF metrics_{QFont()};
    int lineHeight_ = 16;
};

} // namespace pageloom
