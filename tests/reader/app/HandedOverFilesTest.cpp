#include "reader/app/TFormMain.h"

#include "BookFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pageloom {
namespace {

using HandedOverFilesTest = BookFixture;

std::vector<std::string> RecentFiles(TFormMain& book, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < std::min(count, book.Session().recent.Count()); ++i)
        names.push_back(book.Session().recent.GetIndexFilename(i));
    return names;
}

// Files a later start hands over open exactly as the same files dropped on the book, and the
// book hidden in the tray comes back.
TEST_F(HandedOverFilesTest, OpenAsDroppedFilesAndShowTheBook) {
    const std::string first = Novel("first.txt", 3);
    const std::string second = Novel("second words.txt", 3);
    const std::string third = Novel("third.txt", 3);

    auto dropped = Start({first});
    dropped->Session().OpenBatch({second, third}, BatchSource::Drop); // what a drop opens
    const std::vector<std::string> droppedRecent = RecentFiles(*dropped, 3);
    const std::string droppedShown = dropped->Session().book.CurFileName();
    dropped.reset();

    auto handed = Start({first});
    handed->hide();
    handed->OpenHandedOverFiles({second, third});
    EXPECT_TRUE(handed->isVisible());
    EXPECT_EQ(handed->Session().book.CurFileName(), second);
    EXPECT_EQ(handed->Session().book.CurFileName(), droppedShown);
    EXPECT_EQ(RecentFiles(*handed, 3), droppedRecent);
    EXPECT_EQ(droppedRecent, (std::vector<std::string>{second, third, first}));
}

// A start without files only brings the book back; what it shows stays.
TEST_F(HandedOverFilesTest, NoFilesOnlyShowTheBook) {
    const std::string first = Novel("first.txt", 3);
    auto book = Start({first});
    book->showMinimized();
    book->OpenHandedOverFiles({});
    EXPECT_FALSE(book->isMinimized());
    EXPECT_TRUE(book->isVisible());
    EXPECT_EQ(book->Session().book.CurFileName(), first);
    EXPECT_EQ(book->Session().recent.Count(), 1);
}

} // namespace
} // namespace pageloom
