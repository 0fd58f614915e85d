// The forms a chapter heading takes, as data. A rule set is one regular expression tried on the
// short lines of a book, and the characters such a line may begin with, which let a scan pass
// over every other line without running the expression. To add a form, extend a set's
// expression and its first characters, or add a set.
#pragma once

#include <QString>

#include <span>
#include <string>

namespace pageloom {

struct ChapterRuleSet {
    const char* id;      // as stored with the recent-file entry
    const char* caption; // as the chapter list offers it
    // Matched against a line without its leading blanks (so ^ is where the heading begins).
    QString pattern;
    // UTF-8: a heading of this set begins with one of these characters.
    std::string firstCharacters;
    bool caseInsensitive;
};

// A heading is a line of at most this many characters once its leading and trailing blanks are
// removed, with at most four leading blanks (ASCII space, tab, full-width space).
inline constexpr int MaxHeadingCharacters = 30;
inline constexpr int MaxHeadingIndent = 4;

// The rule sets in the order they are preferred when a book matches several equally well.
std::span<const ChapterRuleSet> ChapterRuleSets();

// What the reader chose for one book: the rule set that fits best (Auto), one set, sections of
// the book's length without headings, or an expression of their own.
struct ChapterChoice {
    enum class Kind { Auto, RuleSet, Sections, Expression };
    Kind kind = Kind::Auto;
    int ruleSet = 0;    // index into ChapterRuleSets() for RuleSet
    QString expression; // for Expression

    static ChapterChoice OfSet(int set) { return {Kind::RuleSet, set, {}}; }
    static ChapterChoice OfSections() { return {Kind::Sections, 0, {}}; }
    static ChapterChoice OfExpression(QString text) { return {Kind::Expression, 0, text}; }

    bool operator==(const ChapterChoice&) const = default;
};

// The stored form: "auto", a set's id, "sections", or "regex:" and the expression (UTF-8).
std::string ChapterChoiceSetting(const ChapterChoice& choice);
// The choice a stored form names; anything unknown is Auto.
ChapterChoice ParseChapterChoice(const std::string& setting);

} // namespace pageloom
