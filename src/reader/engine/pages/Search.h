// Full-text search forward from the reading position, as "查找..." and "查找下一个" run it:
// no index, the processed chunks are scanned as they are paginated.
//
// A hit starts on a character: a double-byte character is never matched from its second
// byte, and ignoring case folds only single-byte ASCII letters (A-Z), never the second byte of
// a double-byte character. A hit may run over the seam between two chunks; its line is the
// line of its first byte.
#pragma once

#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/pages/BookLayout.h"
#include "reader/engine/pages/Pagination.h"

#include <optional>
#include <string>
#include <string_view>

namespace pageloom {

// The search text as it is matched and reported: unchanged with `caseSensitive`, else with
// its single-byte letters A-Z lower-cased.
std::string FoldSearchText(std::string_view gbk, bool caseSensitive);

// The first display line (1-based, over the whole document) where a search from the spread of
// `leftPage` may find a hit: the spread's first line with the guide off, else the line below
// the guide.
int FirstSearchLine(int leftPage, int pageLines, bool guideShown, const UnderlineGuide& guide);

struct SearchHit {
    int page = 1; // the page holding the hit's line
    int line = 1; // that line on its page, 1-based
    bool operator==(const SearchHit&) const = default;
};

// The page and the line on it of display line `line` (1-based, over the whole document).
SearchHit HitAtLine(int line, int pageLines);

// The first occurrence of `text` (GBK, not empty) in a line numbered `fromLine` or later of
// the document as `pages` last paginated `store`; nothing when there is none. The search never
// wraps to the start.
std::optional<SearchHit> FindFrom(const ChunkStore& store, const Pagination& pages,
                                  std::string_view text, bool caseSensitive, int fromLine);

} // namespace pageloom
