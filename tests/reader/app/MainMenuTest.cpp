// The book's menu: its states when it opens, and keys that work whatever it last showed.

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "core/text/Iconv.h"
#include "widgets/GbkText.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class MainMenuTest : public BookFixture {
protected:
    // Opens the book's menu as a right click does and gives the captions of its items.
    static QStringList OpenMenu(TFormMain& book) {
        book.PopupMenuMain(book.mapToGlobal(QPoint(10, 10)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList captions;
        if (menu)
            for (QAction* item : menu->actions())
                if (!item->isSeparator())
                    captions << item->text();
        return captions;
    }
    static void CloseMenu() {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }
};

// "删除书签..." was disabled when the menu last opened, on a spread without a bookmark; its
// key deletes the bookmark added since all the same.
TEST_F(MainMenuTest, ItemsAreEnabledWhenTheyCanActAndKeysWorkWhateverTheMenuShowed) {
    auto book = Start({Novel("short.txt", 3)});
    OpenMenu(*book);
    EXPECT_FALSE(MenuItem(*book, "指定页...")->isEnabled()); // two pages
    EXPECT_FALSE(MenuItem(*book, "删除书签...")->isEnabled());
    CloseMenu();
    {
        ModalDriver<QDialog> driver([](QDialog* box) { box->accept(); }); // the bookmark's name
        QTest::keyClick(book.get(), Qt::Key_L);
    }
    Reactivate(*book);
    ASSERT_EQ(book->Session().bookmarks.Entries().size(), 1u);
    ModalDriver<QMessageBox> driver([](QMessageBox* box) { box->done(QMessageBox::Ok); });
    QTest::keyClick(book.get(), Qt::Key_Delete);
    EXPECT_TRUE(book->Session().bookmarks.Entries().empty());
}

// A UTF-8 novel with an emoji reads as it is; "文件编码" reads it again as GBK and the book
// keeps that choice for the file; the clipboard has no encoding to choose.
TEST_F(MainMenuTest, TheEncodingOfANovelCanBeChosenAndIsKept) {
    const std::string path = dir.Write("utf8.txt", "第一章 笑😀\n青灯\n");
    {
        auto book = Start({path});
        EXPECT_EQ(book->PageLines(1).mid(0, 2), (QStringList{"第一章 笑😀", "青灯"}));
        QAction* automatic = MenuItem(*book, "自动");
        ASSERT_TRUE(automatic);
        EXPECT_TRUE(MenuItem(*book, "文件编码")->isEnabled());
        EXPECT_TRUE(automatic->isChecked());

        MenuItem(*book, "GBK/GB18030")->trigger();
        EXPECT_EQ(book->Session().book.store().encoding, SourceEncoding{});
        EXPECT_NE(book->PageLines(1).first(), "第一章 笑😀");
        EXPECT_TRUE(MenuItem(*book, "GBK/GB18030")->isChecked());
        EXPECT_FALSE(automatic->isChecked());

        QApplication::clipboard()->setText("剪贴板");
        QTest::keyClick(book.get(), Qt::Key_V);
        EXPECT_FALSE(MenuItem(*book, "文件编码")->isEnabled());
    }
    auto book = Start({path});
    EXPECT_TRUE(MenuItem(*book, "GBK/GB18030")->isChecked());
    MenuItem(*book, "UTF-8")->trigger();
    EXPECT_EQ(book->PageLines(1).first(), "第一章 笑😀");
}

// A BIG5 novel opens readable without a switch, the GBK novel after it too; "按词语转换" turns
// its words by phrase and is kept over a restart.
TEST_F(MainMenuTest, ABig5NovelReadsInGbAndConvertsByPhraseOnRequest) {
    const std::string big5 = IconvConverter("BIG5", "UTF-8")
                                 .Run("後來於是，頭髮很長。\r\n理髮店裡的麵條。\r\n", "?",
                                      [](std::string_view) { return std::size_t{1}; });
    const std::string big5Path = dir.Write("big5.txt", big5);
    const std::string gbkPath = dir.Write("gbk.txt", Utf8ToGbk("头发很长。\r\n"));
    const QString byTables = FromGbk(BIG5ToGB(big5.substr(0, big5.find('\r'))));
    {
        auto book = Start({big5Path, gbkPath});
        EXPECT_TRUE(MenuItem(*book, "自动")->isChecked());
        EXPECT_EQ(book->PageLines(1).first(), byTables);
        QAction* phrases = MenuItem(*book, "按词语转换");
        ASSERT_TRUE(phrases);
        EXPECT_FALSE(phrases->isChecked());
        phrases->trigger();
        EXPECT_EQ(book->PageLines(1).mid(0, 2),
                  (QStringList{"后来于是，头发很长。", "理发店里的面条。"}));
        ASSERT_TRUE(
            book->Session().OnItemNewFileClick(book->Session().recent.Find(gbkPath)).empty());
        EXPECT_EQ(book->PageLines(1).first(), "头发很长。");
        book->close();
    }
    auto book = Start({big5Path});
    EXPECT_TRUE(MenuItem(*book, "按词语转换")->isChecked());
    EXPECT_EQ(book->PageLines(1).first(), "后来于是，头发很长。");
}

TEST_F(MainMenuTest, TheClipboardReadsAsABookWithoutBookmarks) {
    auto book = Start({Novel("a.txt", 400)});
    QApplication::clipboard()->setText("剪贴板里的一行字\n第二行");
    QTest::keyClick(book.get(), Qt::Key_V);
    EXPECT_EQ(book->Session().book.CurFileName(), "剪贴板");
    EXPECT_EQ(book->PageLines(1).mid(0, 2), (QStringList{"剪贴板里的一行字", "第二行"}));
    OpenMenu(*book);
    EXPECT_FALSE(MenuItem(*book, "书签处理")->isEnabled());
    CloseMenu();
}

// While a spread is edited the book's menu, from a right click or the tray, is the editing menu.
TEST_F(MainMenuTest, EditingHasAMenuOfItsOwn) {
    auto book = Start({Novel("a.txt", 400)});
    EXPECT_TRUE(OpenMenu(*book).contains("编辑\tCtrl+E"));
    CloseMenu();
    QTest::keyClick(book.get(), Qt::Key_E);
    EXPECT_EQ(OpenMenu(*book), (QStringList{"保存修改", "放弃修改"}));
    CloseMenu();
}

} // namespace
} // namespace pageloom
