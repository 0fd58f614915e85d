#include "shelf/engine/ShelfLists.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {
namespace {

TEST(ShelfListsTest, TheResetTemplatesAreByteForByte) {
    const std::string books = BookListTemplate();
    EXPECT_TRUE(books.starts_with("[book1]\r\n\r\n\r\n[book2]\r\n\r\n\r\n[book3]\r\n"));
    EXPECT_TRUE(books.ends_with("\r\n\r\n\r\n[book15]\r\n\r\n"));
    const LineList bookLines(books);
    EXPECT_EQ(bookLines.Count(), 44); // slot 15's path position is absent
    for (int slot = 1; slot <= ShelfSlots; ++slot) {
        EXPECT_EQ(bookLines.Line(3 * (slot - 1)), "[book" + std::to_string(slot) + "]");
        EXPECT_EQ(bookLines.Line(NameLine(slot)), "");
        EXPECT_EQ(bookLines.Line(PathLine(slot)), "");
    }
    const std::string covers = CoverListTemplate();
    EXPECT_TRUE(covers.starts_with("[book1]\r\n\r\n[book2]\r\n"));
    EXPECT_TRUE(covers.ends_with("\r\n[book14]\r\n\r\n[book15]\r\n"));
    EXPECT_EQ(LineList(covers).Count(), 29);
}

TEST(ShelfListsTest, LinesAreReadByPositionAsTheyStand) {
    const LineList lines(std::string_view("[book1]\r\n  第一部 \r\nC:\\a b.txt\n\rlast"));
    EXPECT_EQ(lines.Line(1), "  第一部 ");
    EXPECT_EQ(lines.Line(2), "C:\\a b.txt");
    EXPECT_EQ(lines.Line(3), "");
    EXPECT_EQ(lines.Line(4), "last");
    EXPECT_EQ(lines.Line(44), "");
    EXPECT_EQ(LineList(std::string_view("a\r\n")).Count(), 1);
    EXPECT_EQ(LineList(std::string_view("")).Count(), 0);
}

// An edit rewrites every position without a line break after the last, and reading the file
// back gives every line as it was set.
TEST(ShelfListsTest, ARewrittenListReadsBackTheSame) {
    std::mt19937 random(3);
    const std::vector<std::string> texts{"", " ", "小说", "/书/a b.txt", "[book2]", "x y "};
    for (int round = 0; round < 500; ++round) {
        LineList list(BookListTemplate());
        for (int edits = 0; edits < 5; ++edits)
            list.SetLine(random() % BookListPositions, texts[random() % texts.size()]);
        const std::string text = list.Text(BookListPositions);
        int breaks = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2))
            ++breaks;
        EXPECT_EQ(breaks, BookListPositions - 1); // none after the last position
        const LineList read(text);
        for (int i = 0; i < BookListPositions; ++i)
            ASSERT_EQ(read.Line(i), list.Line(i)) << "round " << round << " line " << i;
    }
}

} // namespace
} // namespace pageloom
