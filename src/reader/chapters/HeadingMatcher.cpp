#include "reader/chapters/HeadingMatcher.h"

#include "core/text/Gbk.h"
#include "core/text/TextEncoding.h"

#include <cassert>

namespace pageloom {
namespace {

std::size_t FirstKey(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (CharLength(text, i) == 2)
        return 256 + (lead << 8 | static_cast<unsigned char>(text[i + 1]));
    return lead; // a four-byte character is never a first character, and matches no pair
}

// Whether `text` may have at most `most` characters once the blanks at its end are gone: it has
// no more single- and double-byte characters besides ASCII white space and full-width spaces.
// Four-byte characters are left to the count after conversion (some are white space). A long
// line is told from a heading this way without being converted.
bool FewCharacters(std::string_view text, int most) {
    int count = 0;
    for (std::size_t i = 0, length; i < text.size(); i += length) {
        length = CharLength(text, i);
        const bool blank = IsAsciiSpace(text[i]) || text.substr(i, length) == FullWidthSpace;
        if (!blank && length < 4 && ++count > most)
            return false;
    }
    return true;
}

} // namespace

Indent LeadingBlanks(std::string_view line) {
    Indent indent;
    while (indent.bytes < line.size()) {
        const std::string_view rest = line.substr(indent.bytes);
        if (rest[0] == ' ' || rest[0] == '\t')
            indent.bytes += 1;
        else if (rest.starts_with(FullWidthSpace))
            indent.bytes += 2;
        else
            break;
        ++indent.blanks;
    }
    return indent;
}

QString TrimmedLine(std::string_view line) {
    return QString::fromStdString(GbkToUtf8(line)).trimmed();
}

HeadingMatcher::HeadingMatcher(const ChapterRuleSet& set)
    : expression_(set.pattern, set.caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                   : QRegularExpression::NoPatternOption) {
    const std::string gbk = Utf8ToGbk(set.firstCharacters);
    for (std::size_t i = 0; i < gbk.size(); i += CharLength(gbk, i)) {
        assert(CharLength(gbk, i) <= 2);
        first_.set(FirstKey(gbk, i));
    }
    expression_.optimize();
}

HeadingMatcher::HeadingMatcher(const QString& expression)
    : expression_(expression), anyFirst_(true) {
    expression_.optimize();
}

QString HeadingMatcher::ErrorText() const {
    return QStringLiteral("%1（第 %2 个字符）")
        .arg(expression_.errorString())
        .arg(expression_.patternErrorOffset() + 1);
}

std::optional<QString> HeadingMatcher::Match(std::string_view line) const {
    const Indent indent = LeadingBlanks(line);
    if (indent.blanks > MaxHeadingIndent || indent.bytes == line.size())
        return std::nullopt;
    const std::string_view text = line.substr(indent.bytes);
    if ((!anyFirst_ && !first_.test(FirstKey(text, 0))) ||
        !FewCharacters(text, MaxHeadingCharacters))
        return std::nullopt;
    QString title = QString::fromStdString(GbkToUtf8(text));
    while (!title.isEmpty() && title.back().isSpace())
        title.chop(1);
    if (title.isEmpty() || title.toUcs4().size() > MaxHeadingCharacters)
        return std::nullopt;
    if (!expression_.match(title).hasMatch())
        return std::nullopt;
    return title;
}

} // namespace pageloom
