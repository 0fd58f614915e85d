#include "reader/engine/pages/Pagination.h"

#include "core/text/Gbk.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace pageloom {

void Pagination::Paginate(const ChunkStore& store, bool doubleSpacing) {
    chunkCount_ = store.ChunkCount;
    ++paginations_;
    ProgressScope scope(progress_, chunkCount_, "初始化书本");
    WordCount_ = 0;
    for (int i = 1; i <= chunkCount_; ++i)
        WordCount_ += store.Processed(i).size();
    // Lines wrap to the page width less MemoInset.
    const int textWidth = PageWidth_ - MemoInset;
    for (int i = 1; i <= chunkCount_; ++i) {
        scope.Step(i);
        lineStarts_[i - 1] = WrapLines(store.Processed(i), textWidth, widths_);
    }

    static const std::string fourLines = Utf8ToGbk("测试\r\n测试\r\n测试\r\n测试");
    // Lines per page come from the height of four lines. With PageHeight 330 and h4 64, 330 / 64 *
    // 4 = 20.625 truncates to 20, and double spacing halves that to 10.
    const int h4 = measure_.TextHeight(fourLines);

    CurMemo_ = std::clamp(CurMemo_, 1, chunkCount_);
    // Rebuilds the cursor invariant that Locate relies on: CurMemoEnd_ is the line count of chunks
    // 1 through CurMemo_.
    CurMemoEnd_ = 0;
    for (int i = 1; i <= CurMemo_; ++i)
        CurMemoEnd_ += Count(i);

    PageLines_ = h4 > 0 ? static_cast<int>(std::trunc(double(PageHeight_) / h4 * 4)) : 1;
    if (doubleSpacing)
        PageLines_ /= 2;
    PageLines_ = std::max(PageLines_, 1);

    TotalLines_ = 0;
    for (int i = 1; i <= chunkCount_; ++i)
        TotalLines_ += Count(i);

    const int oldYe = CurYe_;
    const int oldCount = YeCount_;
    PrevYe_ = 1;
    // Pages are rounded up, with at least 1: 45 lines at 20 per page give 3.
    YeCount_ = std::max(1, (TotalLines_ + PageLines_ - 1) / PageLines_);
    if (oldCount == 0)
        CurYe_ = 1;
    else
        CurYe_ = std::max(1, static_cast<int>(std::trunc(double(oldYe) / oldCount * YeCount_)));
}

void Pagination::GoToPage(int page) {
    page = std::clamp(page, 1, std::max(YeCount_, 1));
    PrevYe_ = CurYe_;
    // An even page maps to the odd page before it, so page 8 shows the spread 7 and 8.
    CurYe_ = page % 2 == 0 ? page - 1 : page;
}

std::pair<int, int> Pagination::Locate(int line) {
    while (CurMemoEnd_ < line && CurMemo_ < chunkCount_) {
        ++CurMemo_;
        CurMemoEnd_ += Count(CurMemo_);
    }
    while (CurMemoEnd_ - Count(CurMemo_) >= line && CurMemo_ > 1) {
        CurMemoEnd_ -= Count(CurMemo_);
        --CurMemo_;
    }
    return {CurMemo_, line - 1 - (CurMemoEnd_ - Count(CurMemo_))};
}

TextPosition Pagination::LineBegin(int line) const {
    assert(line >= 1 && line <= TotalLines_);
    int memo = 1;
    while (line > Count(memo)) {
        line -= Count(memo);
        ++memo;
    }
    return {memo, lineStarts_[memo - 1][line - 1]};
}

int Pagination::LineOf(int memo, std::size_t offset) const {
    assert(memo >= 1 && memo <= chunkCount_ && Count(memo) > 0);
    int before = 0;
    for (int i = 1; i < memo; ++i)
        before += Count(i);
    const auto& starts = lineStarts_[memo - 1];
    // upper_bound counts the starts at or before offset, which is the line's 1-based number in its
    // chunk: starts {0, 40, 80} and offset 50 give 2.
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return before + static_cast<int>(after - starts.begin());
}

std::pair<std::size_t, std::size_t> Pagination::LineExtent(std::string_view text, int memo,
                                                           int k) const {
    const auto& starts = lineStarts_[memo - 1];
    // A line ends at the next line's start, or at the end of the text for the chunk's last line.
    std::size_t end = k + 1 < static_cast<int>(starts.size()) ? starts[k + 1] : text.size();
    return {starts[k], end};
}

std::vector<std::pair<int, int>> Pagination::SpreadLines() {
    // The first half of the 2 * PageLines_ entries fills the left page and the second half the
    // right page.
    FirstLine_ = (CurYe_ - 1) * PageLines_;
    std::vector<std::pair<int, int>> lines;
    lines.reserve(2 * PageLines_);
    for (int b = 1; b <= 2 * PageLines_; ++b)
        lines.push_back(Locate(FirstLine_ + b));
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
            const std::string_view text = store.Processed(memo);
            auto [start, end] = LineExtent(text, memo, k);
            // The line's own CR LF is dropped and lineEnd is added to every slot, empty ones
            // included, so the rows of both pages stay aligned.
            if (end - start >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n')
                end -= 2;
            page.append(text.substr(start, end - start));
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
        // For editing, lines past the end are skipped and each line keeps its own line break.
        if (k >= Count(memo))
            continue;
        const std::string_view text = store.Processed(memo);
        auto [start, end] = LineExtent(text, memo, k);
        (b < lines.size() / 2 ? spread.left : spread.right).append(text.substr(start, end - start));
    }
    return spread;
}

std::vector<int> Pagination::WriteBack(ChunkStore& store, const std::string& left,
                                       const std::string& right) {
    const auto lines = SpreadLines();
    const auto [firstMemo, firstK] = lines.front();
    // s0 is where the spread's first line starts in its chunk, or the chunk's end when that line
    // lies past it.
    const std::size_t s0 = firstK < Count(firstMemo) ? lineStarts_[firstMemo - 1][firstK]
                                                     : store.Processed(firstMemo).size();
    std::vector<int> written;
    // Lines are erased from last to first, so earlier starts in the same chunk stay valid. written
    // collects each touched chunk once, in ascending order.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        auto [memo, k] = *it;
        if (std::find(written.begin(), written.end(), memo) == written.end())
            written.insert(written.begin(), memo);
        if (k >= Count(memo))
            continue;
        std::string& text = store.Processed(memo).Edit();
        auto [start, end] = LineExtent(text, memo, k);
        text.erase(start, end - start);
    }
    // The whole edited spread is inserted into the first chunk at s0, while lines from later
    // chunks are only removed.
    store.Processed(firstMemo).Edit().insert(s0, left + right);
    return written;
}

} // namespace pageloom
