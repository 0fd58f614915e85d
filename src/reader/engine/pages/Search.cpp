#include "reader/engine/pages/Search.h"

#include "core/text/TextEncoding.h"

#include <algorithm>
#include <cassert>

namespace pageloom {
namespace {

char FoldByte(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Every byte folded: a superset of the character-wise folding, cheap to make for a whole chunk.
std::string FoldEveryByte(std::string_view s) {
    std::string folded(s);
    for (char& c : folded)
        c = FoldByte(c);
    return folded;
}

// True when the characters of `text` from `at` (a character start) are `needle`, the
// single-byte ones folded when `fold`, ending on a character boundary.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view needle, bool fold) {
    std::size_t i = 0;
    while (i < needle.size() && at < text.size()) {
        const std::size_t length = CharLength(text, at);
        if (length > 1) {
            if (text.substr(at, length) != needle.substr(i, length))
                return false;
        } else if ((fold ? FoldByte(text[at]) : text[at]) != needle[i]) {
            return false;
        }
        at += length;
        i += length;
    }
    return i == needle.size();
}

} // namespace

std::string FoldSearchText(std::string_view gbk, bool caseSensitive) {
    std::string folded(gbk);
    if (caseSensitive)
        return folded;
    for (std::size_t i = 0; i < folded.size(); i += CharLength(folded, i))
        if (CharLength(folded, i) == 1)
            folded[i] = FoldByte(folded[i]);
    return folded;
}

SearchHit HitAtLine(int line, int pageLines) {
    const int page = (line + pageLines - 1) / pageLines;
    return {page, line - (page - 1) * pageLines};
}

int FirstSearchLine(int leftPage, int pageLines, bool guideShown, const UnderlineGuide& guide) {
    const int firstLine = (leftPage - 1) * pageLines;
    if (!guideShown)
        return firstLine + 1;
    return firstLine + (guide.onRightPage ? pageLines : 0) + guide.line + 1;
}

std::optional<SearchHit> FindFrom(const ChunkStore& store, const Pagination& pages,
                                  std::string_view text, bool caseSensitive, int fromLine) {
    assert(!text.empty());
    fromLine = std::max(fromLine, 1);
    if (fromLine > pages.TotalLines())
        return std::nullopt;
    const std::string needle = FoldSearchText(text, caseSensitive);
    // Candidates are found in text folded byte by byte and then checked character by character.
    const std::string candidate = caseSensitive ? needle : FoldEveryByte(needle);
    const TextPosition begin = pages.LineBegin(fromLine);
    for (int memo = begin.memo; memo <= store.ChunkCount; ++memo) {
        const std::size_t start = memo == begin.memo ? begin.offset : 0;
        const std::string_view own = store.Processed(memo);
        // This chunk from `start`, and as much of the next ones as a hit over the seam needs
        // (a chunk that processing left shorter than the text is passed over).
        std::string window(own.substr(start));
        const std::size_t ownEnd = window.size();
        for (int next = memo + 1;
             next <= store.ChunkCount && window.size() - ownEnd + 1 < needle.size(); ++next)
            window += std::string_view(store.Processed(next))
                          .substr(0, needle.size() - 1 - (window.size() - ownEnd));
        const std::string folded = caseSensitive ? std::string() : FoldEveryByte(window);
        const std::string_view hay = caseSensitive ? std::string_view(window) : folded;
        std::size_t boundary = 0; // a character start at or before each candidate
        for (std::size_t q = hay.find(candidate); q != std::string_view::npos && q < ownEnd;
             q = hay.find(candidate, q + 1)) {
            while (boundary < q)
                boundary += CharLength(window, boundary);
            if (boundary != q || !MatchesAt(window, q, needle, !caseSensitive))
                continue;
            return HitAtLine(pages.LineOf(memo, start + q), pages.PageLines());
        }
    }
    return std::nullopt;
}

} // namespace pageloom
