/*
 * Checks the helpers that list archive entries as rows and join a row with its archive into an
 * "archive|entry" reference. A folder entry ending in a slash gives no row, and a row holds the
 * file name and a backslash-ended folder. A reference built from a row must split back into the
 * exact archive path and entry name.
 */
#include "reader/engine/document/ArchiveReference.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

const std::vector<std::string> Names{"a.txt", "doc/", "doc/b.htm", "img/c.jpg"};

TEST(ArchiveReferenceTest, RowsLeaveOutFoldersAndShowOnlyNovelsUnlessAllAreAsked) {
    EXPECT_EQ(ArchiveRows(Names, true),
              (std::vector<ArchiveRow>{{"a.txt", ""}, {"b.htm", "doc\\"}, {"c.jpg", "img\\"}}));
    EXPECT_EQ(ArchiveRows(Names, false),
              (std::vector<ArchiveRow>{{"a.txt", ""}, {"b.htm", "doc\\"}}));
    // Eight of these ten names are kept when only novels are listed; only the count is pinned, not
    // which names drop.
    EXPECT_EQ(ArchiveRows({"X/Y/BOOK.TXT", "readme", "a.LDF", "n.Blf", "p.html", "q.rtf", "r.ini",
                           "s.ZIP", "t.gb", "u.txt.bak"},
                          false)
                  .size(),
              8u);
}

// A row's reference names the same entry again, whatever its name holds.
TEST(ArchiveReferenceTest, AReferenceSplitsBackIntoItsArchiveAndEntry) {
    const std::string archive = "/books/my novels/x.zip";
    for (const std::string name :
         {"a.txt", "doc/b.htm", "第一 部/第 一章.txt", "a/b/c d.txt", "with|bar.txt"}) {
        const ArchiveRow row = ArchiveRows({name}, true).at(0);
        const std::string reference = ArchiveReference(archive, row);
        ASSERT_TRUE(IsArchiveReference(reference));
        const ArchiveEntryPath split = SplitArchiveReference(reference);
        EXPECT_EQ(split.archive, archive);
        EXPECT_EQ(split.entry, name);
    }
    EXPECT_EQ(ArchiveReference("C:\\books\\x.zip", {"b.htm", "doc\\"}),
              "C:\\books\\x.zip|doc\\b.htm");
}

TEST(ArchiveReferenceTest, ControlBytesAreDroppedFromTheReference) {
    // The folder's own slash stays as written, while the tab, CR, LF and 0x01 bytes are removed.
    EXPECT_EQ(ArchiveReference("/x\t.zip", {"a\r\n.txt", "d\x01/"}), "/x.zip|d/a.txt");
    EXPECT_FALSE(IsArchiveReference("/books/a.txt"));
}

} // namespace
} // namespace pageloom
