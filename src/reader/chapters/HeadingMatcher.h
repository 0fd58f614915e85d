// One chapter rule made ready for a scan: tells whether a line of the book is a heading.
//
// Most lines are passed over without the regular expression: a heading is short, its leading
// blanks are few, and a rule set's headings begin with one of its first characters, all of
// which is checked on the GB18030 bytes where the line begins. Only the lines left are
// converted and matched.
#pragma once

#include "reader/chapters/ChapterRules.h"

#include <QRegularExpression>
#include <QString>

#include <bitset>
#include <optional>
#include <string_view>

namespace pageloom {

class HeadingMatcher {
public:
    // A rule set: its expression, tried on lines that begin with one of its first characters.
    explicit HeadingMatcher(const ChapterRuleSet& set);
    // The reader's own expression, tried on every short line.
    explicit HeadingMatcher(const QString& expression);

    // Whether the expression compiled, and if not, why (in words, with the place).
    bool IsValid() const { return expression_.isValid(); }
    QString ErrorText() const;

    // The heading's title (the line without its blanks at either end) when `line` is a
    // heading; the expression sees the title. `line` is
    // GB18030 without its '\n' (a '\r' before it may stay). Safe to call from several threads.
    std::optional<QString> Match(std::string_view line) const;

private:
    // Bit b for a single byte b, bit 256 + (lead << 8 | trail) for a double-byte character.
    using FirstSet = std::bitset<256 + 65536>;

    QRegularExpression expression_;
    FirstSet first_;
    bool anyFirst_ = false;
};

// The blanks of a line's end and of the gap after a volume: ASCII white space (space, tab, LF,
// VT, FF, CR) and the full-width space.
inline bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline constexpr std::string_view FullWidthSpace = "\xA1\xA1";

// How many leading blanks (ASCII space, tab, full-width space) `line` has and how many bytes
// they take.
struct Indent {
    int blanks = 0;
    std::size_t bytes = 0;
};
Indent LeadingBlanks(std::string_view line);

// The line as text without its blanks at either end.
QString TrimmedLine(std::string_view line);

} // namespace pageloom
