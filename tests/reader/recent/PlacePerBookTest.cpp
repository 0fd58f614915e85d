// Each book of the recent-file list comes back at the page it was left at, when it is opened
// again from "最新文件" and after the book was closed and started again.
#include "reader/app/TFormMain.h"
#include "reader/engine/session/RegistryLayout.h"

#include "widgets/MenuText.h"

#include "BookFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class PlacePerBookTest : public BookFixture {
protected:
    PlacePerBookTest() : first(Novel("first.txt", 400)), second(Novel("second.txt", 400)) {}

    // Opens the list entry of `path` through its item of "最新文件".
    void OpenFromRecentMenu(TFormMain& book, const std::string& path) {
        const RecentFiles& recent = book.Session().recent;
        const int position = recent.Find(path);
        ASSERT_GE(position, 0) << path;
        QAction* item = MenuItem(book, MenuText(recent.Caption(position)));
        ASSERT_NE(item, nullptr) << path;
        item->trigger();
        ASSERT_EQ(book.Session().book.CurFileName(), path);
    }
    // Turns `spreads` spreads forward by key.
    static void TurnSpreads(TFormMain& book, int spreads) {
        for (int i = 0; i < spreads; ++i)
            QTest::keyClick(&book, Qt::Key_PageDown);
    }

    const std::string first;
    const std::string second;
};

TEST_F(PlacePerBookTest, EachBookComesBackAtItsPageAlsoAfterARestart) {
    int firstPage = 0;
    int secondPage = 0;
    QStringList firstLines;
    {
        auto book = Start({first, second});
        ASSERT_EQ(book->Session().book.CurFileName(), first);
        TurnSpreads(*book, 5);
        firstPage = CurYe(*book);
        firstLines = book->PageLines(1);
        ASSERT_GT(firstPage, 1);
        ASSERT_EQ(book->PageNumber(1), QString("第%1页").arg(firstPage));

        OpenFromRecentMenu(*book, second);
        EXPECT_EQ(CurYe(*book), 1);
        TurnSpreads(*book, 2);
        secondPage = CurYe(*book);
        ASSERT_NE(secondPage, firstPage);

        OpenFromRecentMenu(*book, first);
        EXPECT_EQ(CurYe(*book), firstPage);
        EXPECT_EQ(book->PageLines(1), firstLines);
        EXPECT_EQ(book->PageNumber(1), QString("第%1页").arg(firstPage));

        // Read on, then close: the close keeps the page with the entry.
        TurnSpreads(*book, 1);
        firstPage = CurYe(*book);
        firstLines = book->PageLines(1);
        const int slot = book->Session().recent.Slot(book->Session().recent.Find(first));
        book->close();
        EXPECT_EQ(reg.Read(FileKey, RecentPageValue(slot)), std::to_string(firstPage));
    }

    auto again = Start();
    OpenFromRecentMenu(*again, second);
    EXPECT_EQ(CurYe(*again), secondPage);
    OpenFromRecentMenu(*again, first);
    EXPECT_EQ(CurYe(*again), firstPage);
    EXPECT_EQ(again->PageLines(1), firstLines);
}

} // namespace
} // namespace pageloom
