/*
 * Finds chapter entries in text held as chunks, with ChunkedText walking lines across the chunk
 * seams. FindChapters first resolves Auto by counting well-spaced headings of each rule set in the
 * opening bytes. It then either cuts sections by byte distance, or matches every line against the
 * HeadingMatcher and marks the volumes. The full scans take the stop token and give nothing when
 * stopped; the Auto count runs to its byte limit without checking the token. An expression that
 * fails to compile yields an empty table carrying the error text.
 */
#include "reader/chapters/ChapterFinder.h"

#include "core/text/TextEncoding.h"
#include "reader/chapters/ChunkedText.h"
#include "reader/chapters/HeadingMatcher.h"

namespace pageloom {
namespace {

// The byte span of the line is kept so MarkVolumes can test what lies between a heading and the
// next.
struct Heading {
    ChapterEntry entry;
    std::size_t begin = 0; // the line's offset in the whole text
    std::size_t end = 0;   // just after the line
};

// Characters in [from, to); a character cut by a chunk seam counts twice.
std::size_t CountCharacters(const ChunkedText& text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    text.Each(from, to, [&](std::string_view piece) {
        for (std::size_t i = 0; i < piece.size(); i += CharLength(piece, i))
            ++count;
    });
    return count;
}

// Whether more than MinHeadingDistance characters lie between two offsets.
bool FarApart(const ChunkedText& text, std::size_t from, std::size_t to) {
    // Bytes first as a cheap bound: 900 bytes cannot hold more than 1,000 characters, while over
    // 4,000 bytes hold more if no character exceeds four bytes. Only ranges between these two are
    // counted character by character.
    const std::size_t bytes = to - from;
    if (bytes <= MinHeadingDistance)
        return false;
    if (bytes > 4 * MinHeadingDistance)
        return true;
    return CountCharacters(text, from, to) > MinHeadingDistance;
}

// Whether [from, to) holds nothing but blanks (IsAsciiSpace and full-width spaces).
bool IsBlank(const ChunkedText& text, std::size_t from, std::size_t to) {
    // half carries across pieces, so a full-width space split by a seam still matches. A range
    // that ends on its first byte is not blank.
    bool blank = true;
    bool half = false; // the first byte of a full-width space, its second byte still to come
    text.Each(from, to, [&](std::string_view piece) {
        for (std::size_t i = 0; blank && i < piece.size(); ++i) {
            const char c = piece[i];
            if (half)
                blank = c == FullWidthSpace[1];
            else if (c != FullWidthSpace[0])
                blank = IsAsciiSpace(c);
            half = !half && c == FullWidthSpace[0];
        }
    });
    return blank && !half;
}

// Counts the headings of `matcher` far enough apart in the first ChoosingBytes of the text.
int CountSpreadHeadings(const ChunkedText& text, const HeadingMatcher& matcher) {
    int count = 0;
    std::optional<std::size_t> last;
    // No stop token is passed; returning false ends the walk at the first line starting at
    // ChoosingBytes or later.
    text.ForEachLine({}, [&](const TextLine& line) {
        if (line.begin >= ChoosingBytes)
            return false;
        // Example: matches at bytes 0, 500 and 3,000. The match at 500 lies at most 1,000 bytes
        // from 0 and is skipped; the one at 3,000 counts only if more than 1,000 characters
        // separate it from 0.
        if (matcher.Match(line.text) && (!last || FarApart(text, *last, line.begin))) {
            ++count;
            last = line.begin;
        }
        return true;
    });
    return count;
}

std::optional<std::vector<Heading>>
FindHeadings(const ChunkedText& text, const HeadingMatcher& matcher, std::stop_token stop) {
    std::vector<Heading> headings;
    // A stopped walk returns nothing rather than a partial list.
    const bool done = text.ForEachLine(stop, [&](const TextLine& line) {
        if (std::optional<QString> title = matcher.Match(line.text))
            headings.push_back({{std::move(*title), line.at}, line.begin, line.end});
        return true;
    });
    if (!done)
        return std::nullopt;
    return headings;
}

// A heading with nothing but blank lines before the next heading is a volume.
std::vector<ChapterEntry> MarkVolumes(std::vector<Heading> headings, const ChunkedText& text) {
    std::vector<ChapterEntry> entries;
    entries.reserve(headings.size());
    for (std::size_t i = 0; i < headings.size(); ++i) {
        Heading& heading = headings[i];
        // The last heading is never a volume. A heading whose line end is followed only by blanks
        // up to the next heading's line is one.
        heading.entry.volume =
            i + 1 < headings.size() && IsBlank(text, heading.end, headings[i + 1].begin);
        entries.push_back(std::move(heading.entry));
    }
    return entries;
}

// The title of a section: its first line that is not blank, cut to a heading's length.
QString SectionTitle(std::string_view line) {
    // The line is cut in bytes before trimming. Characters are then counted with each surrogate
    // pair as one, so the cut never splits a pair, and a shortened title gets "…".
    const QString title =
        TrimmedLine(line.substr(0, 4 * (MaxHeadingCharacters + MaxHeadingIndent)));
    qsizetype end = 0;
    for (int n = 0; n < MaxHeadingCharacters && end < title.size(); ++n)
        end += title.at(end).isHighSurrogate() && end + 1 < title.size() ? 2 : 1;
    return end < title.size() ? title.left(end) + QStringLiteral("…") : title;
}

std::optional<std::vector<ChapterEntry>> FindSections(const ChunkedText& text,
                                                      std::stop_token stop) {
    std::vector<ChapterEntry> sections;
    std::optional<std::size_t> start;
    bool untitled = false;
    const bool done = text.ForEachLine(stop, [&](const TextLine& line) {
        // Example: with a section at 0 and lines at 9,990 and 10,020, the line at 10,020 starts
        // the next section.
        if (!start || line.begin - *start >= SectionBytes) {
            sections.push_back({{}, line.at});
            start = line.begin;
            untitled = true;
        }
        // Lines of blanks only are passed over, and so is a line whose title comes out empty; the
        // section keeps looking for a title.
        if (untitled && LeadingBlanks(line.text).bytes < line.text.size()) {
            sections.back().title = SectionTitle(line.text);
            untitled = sections.back().title.isEmpty();
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    return sections;
}

int ChooseRuleSet(const ChunkedText& text) {
    // A set must find at least one heading to be chosen. On equal counts the earlier set wins,
    // because the comparison is strict.
    int best = -1;
    int bestCount = 0;
    const auto sets = ChapterRuleSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int count = CountSpreadHeadings(text, HeadingMatcher(sets[i]));
        if (count > bestCount) {
            best = static_cast<int>(i);
            bestCount = count;
        }
    }
    return best;
}

} // namespace

int ChooseRuleSet(std::span<const std::string_view> memos) {
    return ChooseRuleSet(ChunkedText(memos));
}

std::optional<ChapterTable> FindChapters(std::span<const std::string_view> memos,
                                         const ChapterChoice& choice, std::stop_token stop) {
    const ChunkedText text(memos);
    ChapterTable table;
    table.madeBy = choice;
    // Auto is resolved here, which is why madeBy is never Auto.
    if (choice.kind == ChapterChoice::Kind::Auto) {
        const int set = ChooseRuleSet(text);
        table.madeBy = set < 0 ? ChapterChoice::OfSections() : ChapterChoice::OfSet(set);
    }
    if (table.madeBy.kind == ChapterChoice::Kind::Sections) {
        std::optional<std::vector<ChapterEntry>> sections = FindSections(text, stop);
        if (!sections)
            return std::nullopt;
        table.entries = std::move(*sections);
        return table;
    }
    // Otherwise madeBy.ruleSet is used as an index into ChapterRuleSets, so it must lie within
    // range.
    const HeadingMatcher matcher = table.madeBy.kind == ChapterChoice::Kind::Expression
                                       ? HeadingMatcher(table.madeBy.expression)
                                       : HeadingMatcher(ChapterRuleSets()[table.madeBy.ruleSet]);
    // A table carrying the error is returned rather than nothing, so the caller can tell a bad
    // expression from a stopped build.
    if (!matcher.IsValid()) {
        table.error = matcher.ErrorText();
        return table;
    }
    std::optional<std::vector<Heading>> headings = FindHeadings(text, matcher, stop);
    if (!headings)
        return std::nullopt;
    table.entries = MarkVolumes(std::move(*headings), text);
    return table;
}

} // namespace pageloom
