// Finding the table of contents of a book in its text: the headings of the rule set that fits
// the book best (or the one the reader chose), volumes among them, or sections of about
// 10 KB when the book has no headings.
#pragma once

#include "reader/chapters/ChapterRules.h"
#include "reader/engine/pages/Pagination.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

namespace pageloom {

struct ChapterEntry {
    QString title;
    TextPosition at;     // where the heading's line begins in the processed text
    bool volume = false; // a heading followed by nothing but the next heading
    bool operator==(const ChapterEntry&) const = default;
};

struct ChapterTable {
    std::vector<ChapterEntry> entries;
    // What the table was made by: the rule set used (chosen or picked by Auto), Sections, or
    // the reader's Expression. Never Auto.
    ChapterChoice madeBy;
    // The reader's expression did not compile: why. The table is empty then.
    QString error;
};

// Sections of a book without headings begin at the first line start this many bytes or more
// after the previous section's.
inline constexpr std::size_t SectionBytes = 10'000;
// Auto tries every rule set on this many bytes at the start of a book, and takes the one with
// the most headings more than MinHeadingDistance characters apart.
inline constexpr std::size_t ChoosingBytes = 512'000;
inline constexpr std::size_t MinHeadingDistance = 1'000;

// The table of the text whose processed chunks are `memos` (chunk 1 first). Nothing when
// `stop` was requested before the table was done. The memos must not change during the call.
std::optional<ChapterTable> FindChapters(std::span<const std::string_view> memos,
                                         const ChapterChoice& choice, std::stop_token stop = {});

// The rule set Auto takes for `memos`, or -1 when no set finds a heading in its first bytes.
int ChooseRuleSet(std::span<const std::string_view> memos);

} // namespace pageloom
