/*
 * Checks the text side of the shelf lists: the reset templates, how LineList splits text into
 * numbered positions and joins them back with CRLF, and how EditBook changes one slot. The book
 * list holds three positions per slot (header, name, path) and the cover list two (header, cover
 * path), so slot s has its name at 3(s−1)+1 and its path at 3(s−1)+2. No file is read or written.
 */
#include "shelf/engine/ShelfLists.h"

#include <gtest/gtest.h>

#include <random>

namespace pageloom {
namespace {

TEST(ShelfListsTest, TheResetTemplatesAreByteForByte) {
    const std::string books = BookListTemplate();
    // Every break is CRLF, and each empty name and path is an empty line between two breaks.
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
    // 29 lines: fifteen headers and fourteen cover paths, since the text ends at slot 15's header.
    EXPECT_EQ(LineList(covers).Count(), 29);
}

TEST(ShelfListsTest, LinesAreReadByPositionAsTheyStand) {
    const LineList lines(std::string_view("[book1]\r\n  第一部 \r\nC:\\a b.txt\n\rlast"));
    EXPECT_EQ(lines.Line(1), "  第一部 ");
    EXPECT_EQ(lines.Line(2), "C:\\a b.txt");
    EXPECT_EQ(lines.Line(3), "");
    EXPECT_EQ(lines.Line(4), "last");
    // A position past the end reads as empty.
    EXPECT_EQ(lines.Line(44), "");
    // A final break opens no further line, and empty text has no lines at all.
    EXPECT_EQ(LineList(std::string_view("a\r\n")).Count(), 1);
    EXPECT_EQ(LineList(std::string_view("")).Count(), 0);
}

// An edit rewrites every position without a line break after the last, and reading the file
// back gives every line as it was set.
TEST(ShelfListsTest, ARewrittenListReadsBackTheSame) {
    // A fixed seed, so every run makes the same edits.
    std::mt19937 random(3);
    // A header-like text such as [book2] must stay on the line it was set to.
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

// Every cut of a written list reads as the lines before the cut, the cut line as far as it
// goes, and empty positions after it: a half-written file never shifts a slot's lines.
TEST(ShelfListsTest, AListCutAtAnyByteKeepsEveryLineInItsPosition) {
    LineList list(BookListTemplate());
    list.SetLine(NameLine(2), "天龙八部");
    list.SetLine(PathLine(2), "/书/天龙 八部.txt");
    list.SetLine(NameLine(15), "尾");
    const std::string text = list.Text(BookListPositions);
    // Cuts at every byte, including between the bytes of one character.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const LineList read(std::string_view(text).substr(0, cut));
        for (int i = 0; i < BookListPositions; ++i) {
            const std::string line = read.Line(i);
            ASSERT_TRUE(list.Line(i).starts_with(line)) << "cut " << cut << " line " << i;
            // Only the last line read may be cut short; every line before it must be whole.
            if (i + 1 < read.Count()) {
                ASSERT_EQ(line, list.Line(i)) << "cut " << cut << " line " << i;
            }
        }
    }
}

TEST(ShelfListsTest, EditingASlotChangesOnlyItsTwoLines) {
    struct Case {
        const char* what;
        std::string name;
        std::string path;
        BookEdit outcome;
        std::string nameLine; // slot 3's lines afterwards
        std::string pathLine;
    };
    const Case cases[] = {
        {"add", "射雕", "/书/射 雕.txt", BookEdit::Stored, "射雕", "/书/射 雕.txt"},
        {"delete with a path still filled", "", "/书/射 雕.txt", BookEdit::Cleared, "", ""},
        {"a name without a path", "射雕", "", BookEdit::PathMissing, "旧名", "/旧/路径.txt"},
    };
    for (const Case& c : cases) {
        LineList books(BookListTemplate());
        books.SetLine(NameLine(3), "旧名");
        books.SetLine(PathLine(3), "/旧/路径.txt");
        books.SetLine(NameLine(4), "邻居");
        LineList before = books;
        EXPECT_EQ(EditBook(books, 3, c.name, c.path), c.outcome) << c.what;
        EXPECT_EQ(books.Line(7), c.nameLine) << c.what;
        EXPECT_EQ(books.Line(8), c.pathLine) << c.what;
        for (int i = 0; i < BookListPositions; ++i) {
            // Every line outside slot 3 keeps its text, whatever the outcome.
            if (i != 7 && i != 8) {
                EXPECT_EQ(books.Line(i), before.Line(i)) << c.what << ", line " << i;
            }
        }
    }
}

TEST(ShelfListsTest, SlotThreeOfAFreshShelfIsWrittenOnLinesSevenAndEight) {
    LineList books(BookListTemplate());
    ASSERT_EQ(EditBook(books, 3, "书名", "路径"), BookEdit::Stored);
    std::string expected;
    for (int slot = 1; slot <= ShelfSlots; ++slot) {
        expected += "[book" + std::to_string(slot) + "]\r\n";
        // Slot 3 carries its name and path, and every other slot has two empty lines.
        expected += slot == 3 ? "书名\r\n路径" : "\r\n";
        // No break follows slot 15's path, the last position.
        if (slot < ShelfSlots)
            expected += "\r\n";
    }
    EXPECT_EQ(books.Text(BookListPositions), expected);
}

} // namespace
} // namespace pageloom
