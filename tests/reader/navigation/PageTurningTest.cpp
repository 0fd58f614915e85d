// The page-turn strips at the book's edges and their page menu MenuPageMove.
#include "reader/navigation/TFormInputYe.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// Helpers that click the edge strips, found by their names, and drive the menu that a right click
// opens.
class PageTurningTest : public BookFixture {
protected:
    // Clicks the middle of the widget, so both the press and the release land inside it.
    static void Click(QWidget* area, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(area, button, {}, QPoint(area->width() / 2, area->height() / 2));
    }
    // The page menu a right click on a strip opens.
    static QMenu* OpenPageMenu(TFormMain& book, const QString& strip) {
        Click(Area(book, strip), Qt::RightButton);
        // The menu is open when the click returns; activePopupWidget gives null if nothing popped
        // up.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Matches the whole caption, shortcut text included. A missing item fails the test but returns
    // null, so the caller goes on.
    static QAction* Item(QMenu* menu, const QString& caption) {
        for (QAction* item : menu->actions())
            if (item->text() == caption)
                return item;
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    // The enabled items of a menu, in order.
    static QStringList Enabled(QMenu* menu) {
        QStringList captions;
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->isEnabled())
                captions << item->text();
        return captions;
    }
    static void ClickItem(QMenu* menu, const QString& caption) {
        // Clicks the centre of the item's rectangle, as a user would, instead of triggering the
        // action directly.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Item(menu, caption)).center());
    }
};

TEST_F(PageTurningTest, StripsLieAtTheEdgesAndTurnASpreadPerClick) {
    auto book = Start({Novel("a.txt", 400)});
    QWidget* prev = Area(*book, "上一页");
    QWidget* next = Area(*book, "下一页");
    const BookLayout& layout = book->Layout();
    EXPECT_EQ(prev->geometry(), QRect(layout.ImagePagePrev.left, layout.ImagePagePrev.top,
                                      layout.ImagePagePrev.width, layout.ImagePagePrev.height));
    EXPECT_EQ(next->geometry(), QRect(layout.ImagePageNext.left, layout.ImagePageNext.top,
                                      layout.ImagePageNext.width, layout.ImagePageNext.height));
    // Each click turns one spread of two pages: from 1, two clicks reach 5, and one click back
    // reaches 3.
    Click(next);
    Click(next);
    EXPECT_EQ(CurYe(*book), 5);
    Click(prev);
    EXPECT_EQ(CurYe(*book), 3);
    // A press that leaves the strip before its release turns nothing.
    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(-40, 50));
    EXPECT_EQ(CurYe(*book), 3);
    // Nor do they turn past either end.
    QTest::keyClick(book.get(), Qt::Key_Home);
    Click(prev);
    EXPECT_EQ(CurYe(*book), 1);
    QTest::keyClick(book.get(), Qt::Key_End);
    const int last = CurYe(*book);
    Click(next);
    EXPECT_EQ(CurYe(*book), last);
}

// Each item of the page menu is enabled when it can act, from either strip, and acts.
TEST_F(PageTurningTest, ThePageMenuOffersWhatCanBeDone) {
    const std::string older = Novel("older.txt", 400);
    // Opening and closing an older book first gives the session a second file, so a book-switching
    // item can be enabled.
    Start({older})->close();
    auto book = Start({Novel("newer.txt", 400)});
    const int last = book->Session().book.pages().YeCount();

    QMenu* menu = OpenPageMenu(*book, "下一页");
    ASSERT_NE(menu, nullptr);
    // On page 1 only forward moves, go-to-page and the next book are enabled. The enabled set
    // follows the page the book is on, not which strip was clicked.
    EXPECT_EQ(Enabled(menu), (QStringList{"下一页", "最后一页      End", "指定页...     Ctrl+Y",
                                          "下一篇小说    >"}));
    ClickItem(menu, "最后一页      End");
    EXPECT_EQ(CurYe(*book), last);

    menu = OpenPageMenu(*book, "上一页");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Enabled(menu), (QStringList{"上一页", "第一页        Home", "指定页...     Ctrl+Y",
                                          "下一篇小说    >"}));
    ClickItem(menu, "上一页");
    // From the last page, one spread back is last - 2.
    EXPECT_EQ(CurYe(*book), last - 2);

    menu = OpenPageMenu(*book, "下一页");
    ASSERT_NE(menu, nullptr);
    {
        // Typing 7 and Return in the page box goes straight to page 7.
        ModalDriver<TFormInputYe> driver([](TFormInputYe* box) {
            box->EditInputYe->setText("7");
            QTest::keyClick(box->EditInputYe, Qt::Key_Return);
        });
        ClickItem(menu, "指定页...     Ctrl+Y");
    }
    EXPECT_EQ(CurYe(*book), 7);

    menu = OpenPageMenu(*book, "下一页");
    ASSERT_NE(menu, nullptr);
    ClickItem(menu, "第一页        Home");
    EXPECT_EQ(CurYe(*book), 1);

    menu = OpenPageMenu(*book, "上一页");
    ASSERT_NE(menu, nullptr);
    // After the switch, the older book is on its first page. The menu offers forward moves and the
    // previous-book item instead of the next-book one.
    ClickItem(menu, "下一篇小说    >");
    EXPECT_EQ(book->Session().book.CurFileName(), older);
    menu = OpenPageMenu(*book, "上一页");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Enabled(menu), (QStringList{"下一页", "最后一页      End", "指定页...     Ctrl+Y",
                                          "上一篇小说    <"}));
    // Closes the menu so it does not stay up as the active popup after the test.
    menu->close();
}

TEST_F(PageTurningTest, AShortDocumentOffersNoPageToGoTo) {
    auto book = Start({Novel("short.txt", 3)});
    QMenu* menu = OpenPageMenu(*book, "下一页");
    ASSERT_NE(menu, nullptr);
    // A document this short leaves every item disabled, go-to-page included.
    EXPECT_EQ(Enabled(menu), QStringList{});
    menu->close();
}

// While a spread is edited neither the strips nor their menu turn a page.
TEST_F(PageTurningTest, NothingTurnsWhileEditing) {
    auto book = Start({Novel("a.txt", 400)});
    // PageDown first turns to page 3, then E enters edit mode.
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    QTest::keyClick(book.get(), Qt::Key_E);
    ASSERT_TRUE(book->Session().book.EditMode());
    Click(Area(*book, "下一页"));
    Click(Area(*book, "上一页"));
    EXPECT_EQ(CurYe(*book), 3);
    // Each turning item is clicked while editing and must leave the page at 3. The menu may still
    // be open afterwards, so it is closed before the next round.
    for (const char* caption : {"上一页", "下一页", "第一页        Home", "最后一页      End"}) {
        QMenu* menu = OpenPageMenu(*book, "下一页");
        ASSERT_NE(menu, nullptr);
        ClickItem(menu, caption);
        EXPECT_EQ(CurYe(*book), 3) << caption;
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
    }
    EXPECT_TRUE(book->Session().book.EditMode());
}

} // namespace
} // namespace pageloom
