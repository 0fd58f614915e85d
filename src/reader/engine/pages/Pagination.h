// Cutting the processed chunks into numbered pages and composing a spread: the left
// page CurYe (odd) and the right page CurYe + 1.
#pragma once

#include "core/ports/Progress.h"
#include "core/ports/TextMeasure.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/pages/LineBreaker.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pageloom {

// A place in the processed text: a memo (1-based chunk number) and a byte offset in it.
struct TextPosition {
    int memo = 1;
    std::size_t offset = 0;
    bool operator==(const TextPosition&) const = default;
};

// The text of the two pages of a spread.
struct Spread {
    std::string left;
    std::string right;
};

class Pagination {
public:
    // Horizontal room an edit control of PageWidth pixels loses to its border and margins.
    static constexpr int MemoInset = 4;

    // Both ports must outlive the pagination.
    Pagination(Progress& progress, TextMeasure& measure)
        : progress_(progress), measure_(measure), widths_(measure) {}

    // The page area in pixels, set by the window's layout; used by the next Paginate.
    void SetPageArea(int width, int height) {
        PageWidth_ = width;
        PageHeight_ = height;
    }
    int PageWidth() const { return PageWidth_; }
    int PageHeight() const { return PageHeight_; }

    // The page values of the last Paginate and GoToPage.
    int PageLines() const { return PageLines_; }
    int YeCount() const { return YeCount_; }
    int CurYe() const { return CurYe_; }
    int PrevYe() const { return PrevYe_; }
    int TotalLines() const { return TotalLines_; }
    std::uint64_t WordCount() const { return WordCount_; }
    // How many times the document has been cut into pages: what was worked out from earlier
    // pages (a hit's page, a layout) is stale when it changed.
    int Paginations() const { return paginations_; }
    // The line before the spread's first line, counted over the whole document.
    int FirstLine() const { return FirstLine_; }
    // The line walk: the memo holding the last line looked up and the number of lines up to
    // and including it.
    int CurMemo() const { return CurMemo_; }
    int CurMemoEnd() const { return CurMemoEnd_; }

    // Re-wraps processed chunks 1..ChunkCount and recomputes the page values, keeping the
    // reader at the same relative place when the page count changes.
    void Paginate(const ChunkStore& store, bool doubleSpacing);
    // Clamps the page, makes it the odd left page of a spread and remembers the old one.
    void GoToPage(int page);
    // Puts the line walk back at the first memo, for a newly stored document.
    void ResetLineWalk() { CurMemo_ = 1; }
    // The font changed: character widths must be measured again.
    void FontChanged() { widths_.Clear(); }

    // Line count of memo i (1-based).
    int Count(int i) const { return static_cast<int>(lineStarts_[i - 1].size()); }
    // Where global line `line` begins. Before: 1 <= line <= TotalLines().
    TextPosition LineBegin(int line) const;
    // The global line (1-based) that holds byte `offset` of memo `memo`. Before: the memo
    // has lines and the offset lies in its text.
    int LineOf(int memo, std::size_t offset) const;

    // The spread of CurYe as the page labels show it: every display line followed by
    // CR LF (two with double spacing), lines past the end empty.
    Spread ComposeView(const ChunkStore& store, bool doubleSpacing);
    // The spread of CurYe as the editors take it: the text of its lines as stored, so
    // hard breaks stay and soft-wrapped lines join up.
    Spread ComposeEdit(const ChunkStore& store);
    // Replaces the lines of the spread of CurYe in the processed chunks by the two edited
    // texts, which go where the spread's first line began. Returns the chunk numbers
    // written. The pages are stale afterwards until the next Paginate.
    std::vector<int> WriteBack(ChunkStore& store, const std::string& left,
                               const std::string& right);

private:
    // Finds global line `line` (1-based): its memo and its 0-based line in that memo.
    std::pair<int, int> Locate(int line);
    std::pair<std::size_t, std::size_t> LineExtent(std::string_view text, int memo, int k) const;
    std::vector<std::pair<int, int>> SpreadLines();

    Progress& progress_;
    TextMeasure& measure_;
    CharWidths widths_;
    int PageWidth_ = 0;
    int PageHeight_ = 0;
    int PageLines_ = 1;
    int YeCount_ = 0;
    int CurYe_ = 0;
    int PrevYe_ = 0;
    int TotalLines_ = 0;
    std::uint64_t WordCount_ = 0;
    int FirstLine_ = 0;
    int CurMemo_ = 1;
    int CurMemoEnd_ = 0;
    int chunkCount_ = 1;
    int paginations_ = 0;
    std::array<std::vector<uint32_t>, ChunkSlots> lineStarts_;
};

} // namespace pageloom
