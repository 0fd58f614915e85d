/*
 * Tests pagination on chunked text. Chunks go into the store, the pages object counts view lines
 * and pages, GoToPage chooses the spread, and ComposeView, ComposeEdit and WriteBack are compared
 * against the expected left and right page texts and chunk contents. A spread shows page CurYe on
 * the left and the page after it on the right.
 */
#include "reader/engine/pages/Pagination.h"

#include "PagesFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {
namespace {

// Lines "L1", "L2", ... each ending in CR LF.
std::string NumberedLines(int from, int to) {
    // Each line is at most 4 visible characters, so under 10-character lines every "Ln" fills
    // exactly one view line.
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "L" + std::to_string(i) + "\r\n";
    return text;
}

// A page of `lines` view lines: the given texts, then empty lines.
std::string Page(std::vector<std::string> texts, int lines) {
    // Pads to `lines` lines, each ending in CR LF, the way ComposeView fills a short or empty
    // page.
    std::string page;
    for (int i = 0; i < lines; ++i)
        page += (i < static_cast<int>(texts.size()) ? texts[i] : "") + "\r\n";
    return page;
}

// Pages of 10 lines of 10 single-byte characters.
class PaginationTest : public PagesFixture {};

TEST_F(PaginationTest, EmptyDocumentIsOneSpreadOfEmptyLines) {
    Load({""});
    EXPECT_EQ(pages.PageLines(), 10);
    EXPECT_EQ(pages.TotalLines(), 0);
    EXPECT_EQ(pages.YeCount(), 1);
    pages.GoToPage(1);
    Spread spread = pages.ComposeView(store, false);
    EXPECT_EQ(spread.left, Page({}, 10));
    EXPECT_EQ(spread.right, Page({}, 10));
    EXPECT_EQ(host.captions, std::vector<std::string>{"初始化书本"});
    EXPECT_EQ(host.progressOpen, 0);
}

TEST_F(PaginationTest, PageCountRoundsUp) {
    // 20 lines make exactly 2 pages. With 21 lines the last line needs a third page of its own.
    Load({NumberedLines(1, 20)});
    EXPECT_EQ(pages.YeCount(), 2);
    Load({NumberedLines(1, 21)});
    EXPECT_EQ(pages.YeCount(), 3);
    EXPECT_EQ(pages.WordCount(), NumberedLines(1, 21).size());
    pages.GoToPage(pages.YeCount());
    EXPECT_EQ(pages.CurYe(), 3);
    Spread last = pages.ComposeView(store, false);
    EXPECT_EQ(last.left, Page({"L21"}, 10));
    EXPECT_EQ(last.right, Page({}, 10));
}

TEST_F(PaginationTest, GoToPageClampsAndShowsOddLeftPages) {
    // Page numbers of 0 or below go to page 1, an even page goes to the odd page before it (4 goes
    // to 3), and numbers past the end go to the last odd page, 9. PrevYe always holds the page
    // shown before the jump.
    Load({NumberedLines(1, 95)}); // 10 pages
    struct {
        int page, curYe;
    } cases[] = {{0, 1}, {-7, 1}, {4, 3}, {5, 5}, {10, 9}, {11, 9}, {1000, 9}};
    for (auto c : cases) {
        const int before = pages.CurYe();
        pages.GoToPage(c.page);
        EXPECT_EQ(pages.CurYe(), c.curYe) << c.page;
        EXPECT_EQ(pages.PrevYe(), before) << c.page;
    }
}

TEST_F(PaginationTest, DoubleSpacingHalvesThePageAndDoublesTheBreaks) {
    store.Processed(1) = NumberedLines(1, 20);
    // Double spacing halves the 10 rows to 5 lines a page, so 20 lines make 4 pages, and each line
    // is followed by an empty row.
    pages.Paginate(store, true);
    EXPECT_EQ(pages.PageLines(), 5);
    EXPECT_EQ(pages.YeCount(), 4);
    pages.GoToPage(1);
    Spread spread = pages.ComposeView(store, true);
    EXPECT_EQ(spread.left, "L1\r\n\r\nL2\r\n\r\nL3\r\n\r\nL4\r\n\r\nL5\r\n\r\n");
}

TEST_F(PaginationTest, ResizingKeepsTheRelativePlace) {
    // At 480 px a page holds 30 lines, so 2400 lines make 80 pages.
    pages.SetPageArea(pages.PageWidth(), 480); // 30 lines: 2400 lines make 80 pages
    Load({NumberedLines(1, 1200), NumberedLines(1201, 2400)});
    ASSERT_EQ(pages.YeCount(), 80);
    pages.GoToPage(41);
    pages.SetPageArea(pages.PageWidth(), 640); // 40 lines: 60 pages
    pages.Paginate(store, false);
    ASSERT_EQ(pages.YeCount(), 60);
    // Paginate scales the place: 41 / 80 * 60 = 30.75, truncated to 30. It also sets PrevYe to 1,
    // and CurYe only becomes odd once GoToPage runs.
    EXPECT_EQ(pages.CurYe(), 30); // Trunc(41 / 80 * 60), still even until the page is set
    EXPECT_EQ(pages.PrevYe(), 1);
    pages.GoToPage(pages.CurYe());
    EXPECT_EQ(pages.CurYe(), 29);
}

TEST_F(PaginationTest, LastOddSpreadStaysLastAfterResize) {
    Load({NumberedLines(1, 45)}); // 5 pages
    pages.GoToPage(5);
    // 45 lines at 5 per page make 9 pages. 5 / 5 * 9 gives 9, so the reader stays on the last
    // spread.
    pages.SetPageArea(pages.PageWidth(), 80); // 5 lines: 9 pages
    pages.Paginate(store, false);
    pages.GoToPage(pages.CurYe());
    EXPECT_EQ(pages.CurYe(), 9);
}

TEST_F(PaginationTest, SpreadAcrossAChunkSeam) {
    Load({NumberedLines(1, 15), NumberedLines(16, 30)});
    pages.GoToPage(1);
    Spread view = pages.ComposeView(store, false);
    EXPECT_EQ(view.left, NumberedLines(1, 10));
    EXPECT_EQ(view.right, NumberedLines(11, 20));

    Spread edit = pages.ComposeEdit(store);
    EXPECT_EQ(edit.left, NumberedLines(1, 10));
    EXPECT_EQ(edit.right, NumberedLines(11, 20));

    std::vector<int> written = pages.WriteBack(store, "new left\r\n", "new right\r\n");
    EXPECT_EQ(written, (std::vector<int>{1, 2}));
    EXPECT_EQ(store.Processed(1), "new left\r\nnew right\r\n");
    EXPECT_EQ(store.Processed(2), NumberedLines(21, 30));
}

// Converting by phrase may leave a chunk empty, its text moved on to the next one.
TEST_F(PaginationTest, AnEmptyChunkHoldsNoLine) {
    // The empty chunks add no lines, so 25 lines make 3 pages and the spreads read straight across
    // them.
    Load({NumberedLines(1, 5), "", NumberedLines(6, 25), ""});
    EXPECT_EQ(pages.TotalLines(), 25);
    EXPECT_EQ(pages.YeCount(), 3);
    pages.GoToPage(1);
    Spread view = pages.ComposeView(store, false);
    EXPECT_EQ(view.left, NumberedLines(1, 10));
    EXPECT_EQ(view.right, NumberedLines(11, 20));
    pages.GoToPage(3);
    EXPECT_EQ(pages.ComposeView(store, false).left, Page({"L21", "L22", "L23", "L24", "L25"}, 10));
}

TEST_F(PaginationTest, EditModeJoinsSoftWrappedLines) {
    // The 19 visible characters wrap at 10, after "bbbb ", into two view lines. ComposeEdit gives
    // the source text back with only its hard breaks.
    const std::string paragraph = "aaaa bbbb cccc dddd\r\n"; // wraps into two lines
    Load({"x\r\n" + paragraph + "tail"});
    EXPECT_EQ(pages.TotalLines(), 4);
    pages.GoToPage(1);
    EXPECT_EQ(pages.ComposeView(store, false).left,
              Page({"x", "aaaa bbbb ", "cccc dddd", "tail"}, 10));
    EXPECT_EQ(pages.ComposeEdit(store).left, "x\r\n" + paragraph + "tail");
}

TEST_F(PaginationTest, WriteBackOfALaterSpreadSplicesInPlace) {
    Load({NumberedLines(1, 25)});
    pages.GoToPage(3);
    pages.WriteBack(store, "EDITED\r\n", "");
    EXPECT_EQ(store.Processed(1), NumberedLines(1, 20) + "EDITED\r\n");
}

TEST_F(PaginationTest, LineWalkFindsEveryPageInAnyOrder) {
    std::mt19937 random(7);
    std::vector<std::string> chunks;
    std::vector<std::string> all;
    int n = 0;
    for (int c = 0; c < 9; ++c) {
        // Chunk sizes of 0 to 37 lines include empty chunks and seams at any place within a page.
        const int lines = std::uniform_int_distribution<int>(0, 37)(random);
        chunks.push_back(NumberedLines(n + 1, n + lines));
        for (int i = 1; i <= lines; ++i)
            all.push_back("L" + std::to_string(n + i));
        n += lines;
    }
    Load(chunks);
    ASSERT_EQ(pages.TotalLines(), n);
    for (int jump = 0; jump < 200; ++jump) {
        pages.GoToPage(std::uniform_int_distribution<int>(1, pages.YeCount())(random));
        std::vector<std::string> left, right;
        for (int b = 0; b < 10; ++b) {
            // GoToPage keeps CurYe odd, so the left page starts at line (CurYe - 1) * 10 and the
            // right page at 10 lines later.
            std::size_t line = (pages.CurYe() - 1) * 10 + b;
            left.push_back(line < all.size() ? all[line] : "");
            right.push_back(line + 10 < all.size() ? all[line + 10] : "");
        }
        Spread spread = pages.ComposeView(store, false);
        ASSERT_EQ(spread.left, Page(left, 10)) << "page " << pages.CurYe();
        ASSERT_EQ(spread.right, Page(right, 10)) << "page " << pages.CurYe();
    }
}

} // namespace
} // namespace pageloom
