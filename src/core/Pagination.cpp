/*
 * Wraps each processed chunk into lines, splits them into pages and builds or writes back a
 * two-page spread. Paginate fills lineStarts_, PageLines, TotalLines and YeCount first; spreads
 * find their lines through the cursor CurMemo, with CurMemoEnd kept as the sum of Count over
 * chunks 1..CurMemo.
 */
#include "core/Pagination.h"

#include "core/Gbk.h"

#include <algorithm>
#include <cmath>

namespace pageloom {

void Pagination::Paginate(const ChunkStore& store, bool doubleSpacing) {
    chunkCount_ = store.ChunkCount;
    ProgressScope progress(host_, chunkCount_, "初始化书本");
    WordCount = 0;
    for (int i = 1; i <= chunkCount_; ++i)
        WordCount += store.Processed(i).size();
    const int textWidth = PageWidth - MemoInset;
    for (int i = 1; i <= chunkCount_; ++i) {
        progress.Step(i);
        lineStarts_[i - 1] = WrapLines(store.Processed(i), textWidth, widths_);
    }

    // PageLines comes from four measured lines: PageHeight 330 and a height of 80 give trunc(330 /
    // 80 * 4) = 16, or 8 double-spaced.
    static const std::string fourLines = Utf8ToGbk("测试\r\n测试\r\n测试\r\n测试");
    const int h4 = host_.TextHeight(fourLines);

    CurMemo = std::clamp(CurMemo, 1, chunkCount_);
    CurMemoEnd = 0;
    for (int i = 1; i <= CurMemo; ++i)
        CurMemoEnd += Count(i);

    PageLines = h4 > 0 ? static_cast<int>(std::trunc(double(PageHeight) / h4 * 4)) : 1;
    if (doubleSpacing)
        PageLines /= 2;
    PageLines = std::max(PageLines, 1);

    TotalLines = 0;
    for (int i = 1; i <= chunkCount_; ++i)
        TotalLines += Count(i);

    // The current page keeps its share of the book: page 5 of 10 becomes trunc(5 / 10 * 30) = 15
    // of 30.
    const int oldYe = CurYe;
    const int oldCount = YeCount;
    PrevYe = 1;
    YeCount = std::max(1, (TotalLines + PageLines - 1) / PageLines);
    if (oldCount == 0)
        CurYe = 1;
    else
        CurYe = std::max(1, static_cast<int>(std::trunc(double(oldYe) / oldCount * YeCount)));
}

// Even pages show as the odd page before them: page 4 gives CurYe 3.
void Pagination::GoToPage(int page) {
    page = std::clamp(page, 1, std::max(YeCount, 1));
    PrevYe = CurYe;
    CurYe = page % 2 == 0 ? page - 1 : page;
}

// Steps the cursor one chunk at a time until the book line (1-based) falls inside CurMemo and
// returns its 0-based index there; past the book's end the index reaches or passes the last
// chunk's count.
std::pair<int, int> Pagination::Locate(int line) {
    while (CurMemoEnd < line && CurMemo < chunkCount_) {
        ++CurMemo;
        CurMemoEnd += Count(CurMemo);
    }
    while (CurMemoEnd - Count(CurMemo) >= line && CurMemo > 1) {
        CurMemoEnd -= Count(CurMemo);
        --CurMemo;
    }
    return {CurMemo, line - 1 - (CurMemoEnd - Count(CurMemo))};
}

std::pair<std::size_t, std::size_t> Pagination::LineExtent(const std::string& text, int memo,
                                                           int k) const {
    const auto& starts = lineStarts_[memo - 1];
    // The extent runs to the next line's start or the chunk's end, keeping any CR LF.
    std::size_t end = k + 1 < static_cast<int>(starts.size()) ? starts[k + 1] : text.size();
    return {starts[k], end};
}

std::vector<std::pair<int, int>> Pagination::SpreadLines() {
    FirstLine = (CurYe - 1) * PageLines;
    std::vector<std::pair<int, int>> lines;
    lines.reserve(2 * PageLines);
    for (int b = 1; b <= 2 * PageLines; ++b)
        lines.push_back(Locate(FirstLine + b));
    return lines;
}

Spread Pagination::ComposeView(const ChunkStore& store, bool doubleSpacing) {
    const std::string_view lineEnd = doubleSpacing ? "\r\n\r\n" : "\r\n";
    Spread spread;
    const auto lines = SpreadLines();
    for (std::size_t b = 0; b < lines.size(); ++b) {
        auto [memo, k] = lines[b];
        std::string& page = b < lines.size() / 2 ? spread.left : spread.right;
        if (k < Count(memo)) {
            const std::string& text = store.Processed(memo);
            auto [start, end] = LineExtent(text, memo, k);
            // The line's own CR LF is replaced by lineEnd, which is added to every slot so lines
            // past the end show as blank.
            if (end - start >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n')
                end -= 2;
            page.append(text, start, end - start);
        }
        page += lineEnd;
    }
    return spread;
}

Spread Pagination::ComposeEdit(const ChunkStore& store) {
    Spread spread;
    const auto lines = SpreadLines();
    for (std::size_t b = 0; b < lines.size(); ++b) {
        auto [memo, k] = lines[b];
        if (k >= Count(memo))
            continue;
        const std::string& text = store.Processed(memo);
        auto [start, end] = LineExtent(text, memo, k);
        (b < lines.size() / 2 ? spread.left : spread.right).append(text, start, end - start);
    }
    return spread;
}

std::vector<int> Pagination::WriteBack(ChunkStore& store, const std::string& left,
                                       const std::string& right) {
    const auto lines = SpreadLines();
    const auto [firstMemo, firstK] = lines.front();
    const std::size_t s0 = firstK < Count(firstMemo) ? lineStarts_[firstMemo - 1][firstK]
                                                     : store.Processed(firstMemo).size();
    std::vector<int> written;
    // Erasing from the last line back keeps the unedited offsets in lineStarts_ valid for the
    // lines still to erase; front insertion lists each chunk once, ascending.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        auto [memo, k] = *it;
        if (std::find(written.begin(), written.end(), memo) == written.end())
            written.insert(written.begin(), memo);
        if (k >= Count(memo))
            continue;
        std::string& text = store.Processed(memo);
        auto [start, end] = LineExtent(text, memo, k);
        text.erase(start, end - start);
    }
    // All edited text goes into the first chunk at the spread's start; lineStarts_ are not rebuilt
    // here.
    store.Processed(firstMemo).insert(s0, left + right);
    return written;
}

} // namespace pageloom
