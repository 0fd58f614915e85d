/*
 * Tests in-place editing of the shown spread in the book window: E enters edit mode, Ctrl+E saves
 * and Ctrl+X abandons, and a right click on either editor opens a menu that ends the edit. The
 * helpers read the whole processed text from the session's chunk store, find the two QTextEdit
 * editors, and send a right click the way the desktop does, with the press and release followed by
 * a context-menu request. The cases check that saving an unchanged page keeps every byte, that a
 * change lands on the same page and in the stored text, that the book ignores its keys while
 * editing, and the right-click menu for a file and for the clipboard.
 */
#include "reader/editing/PageEditing.h"

#include "core/text/Gbk.h"

#include "BookFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class PageEditingTest : public BookFixture {
protected:
    static std::string WholeText(const TFormMain& book) {
        // Chunks are numbered from 1 to ChunkCount. The const_cast is there because Session() is
        // only reached through a non-const window.
        const ChunkStore& store = const_cast<TFormMain&>(book).Session().book.store();
        std::string text;
        for (int i = 1; i <= store.ChunkCount; ++i)
            text += std::string_view(store.Processed(i));
        return text;
    }
    static QTextEdit* Editor(TFormMain& book, bool right) {
        // Exactly two editors are expected; the first one found is taken as the left page and the
        // second as the right.
        auto editors = book.findChildren<QTextEdit*>();
        EXPECT_EQ(editors.size(), 2);
        return editors.value(right ? 1 : 0);
    }
    // A right click on an editor, as the desktop delivers it: the press and release, then the
    // request for a context menu. Gives the menu that opened, if any.
    static QMenu* RightClick(QTextEdit* editor) {
        QWidget* area = editor->viewport();
        const QPoint at(20, 20);
        QTest::mouseClick(area, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &request);
        // The menu is found as the active popup, so this gives null when no menu opened.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Separators have no caption and are skipped, so menus compare as plain lists.
    static QStringList Captions(const QMenu* menu) {
        QStringList captions;
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
                captions << item->text();
        return captions;
    }
    static void ClickItem(QMenu* menu, const QString& caption) {
        for (QAction* item : menu->actions())
            if (item->text() == caption) {
                // Clicks the middle of the item, as a user would, instead of triggering the action
                // directly.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
};

// Bytes that are no GBK character survive an edit that changes nothing.
TEST_F(PageEditingTest, SavingWithoutAChangeKeepsEveryByte) {
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += "line " + std::to_string(i) + (i % 7 ? "" : " \x80\xFF odd") + "\r\n";
    auto book = Start({dir.Write("novel.txt", text)});
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    // Each PageDown turns a whole spread, so two turns move from page 1 to page 5.
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    const std::string before = WholeText(*book);
    QTest::keyClick(book.get(), Qt::Key_E);
    ASSERT_TRUE(book->Session().book.EditMode());
    EXPECT_TRUE(Editor(*book, false)->isVisible());
    EXPECT_TRUE(Editor(*book, false)->hasFocus());
    QTest::keyClick(Editor(*book, false), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(book->Session().book.EditMode());
    EXPECT_FALSE(Editor(*book, false)->isVisible());
    EXPECT_EQ(WholeText(*book), before);
    // Saving without a change leaves the reader on the same spread.
    EXPECT_EQ(CurYe(*book), 5);
}

TEST_F(PageEditingTest, AChangedCharacterIsKeptOnTheSamePage) {
    auto book = Start({Novel("a.txt", 400)});
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    const QString first = book->PageLines(1).value(0);
    QTest::keyClick(book.get(), Qt::Key_E);
    QTextEdit* left = Editor(*book, false);
    EXPECT_TRUE(left->toPlainText().startsWith(first + "\n"));
    left->moveCursor(QTextCursor::Start);
    // The first character is deleted and replaced with "L".
    QTest::keyClick(left, Qt::Key_Delete);
    QTest::keyClicks(left, "L");
    QTest::keyClick(left, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(CurYe(*book), 3);
    EXPECT_EQ(book->PageLines(1).value(0), "L" + first.mid(1));
    // The change reaches the stored text as a whole line between "\r\n" line ends.
    EXPECT_NE(WholeText(*book).find("\r\nL" + first.mid(1).toStdString() + "\r\n"),
              std::string::npos);
}

// While editing, pages do not turn, the book's keys and menu shortcuts wait, and "放弃修改"
// leaves the document as it was.
TEST_F(PageEditingTest, WhileEditingNothingTurnsAndAbandonRestoresTheSpread) {
    auto book = Start({Novel("a.txt", 400)});
    const std::string before = WholeText(*book);
    const QStringList page = book->PageLines(1);
    QTest::keyClick(book.get(), Qt::Key_E);
    QTextEdit* left = Editor(*book, false);
    QTest::keyClicks(left, "typed");
    // PageDown inside the editor only moves its cursor, and on the window it turns no page.
    QTest::keyClick(left, Qt::Key_PageDown);
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    QTest::keyClick(book.get(), Qt::Key_Y, Qt::ControlModifier); // no go-to-page box
    EXPECT_EQ(CurYe(*book), 1);
    // The save item is enabled only while an edit is open.
    EXPECT_EQ(MenuItem(*book, "保存修改")->isEnabled(), true);
    // Ctrl+X abandons, throwing away the typing.
    QTest::keyClick(left, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(book->Session().book.EditMode());
    EXPECT_EQ(WholeText(*book), before);
    EXPECT_EQ(book->PageLines(1), page);
    EXPECT_FALSE(MenuItem(*book, "保存修改")->isEnabled());
    // The book's keys work again.
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    // After leaving edit mode, PageDown turns from page 1 to page 3 again.
    EXPECT_EQ(CurYe(*book), 3);
}

// A mouse user ends an edit from the editing menu that a right click on either editor opens,
// for a file's spread and for the clipboard's alike.
TEST_F(PageEditingTest, ARightClickOnAnEditorOpensTheEditingMenu) {
    auto book = Start({Novel("a.txt", 400)});
    // The editors are made by the first edit.
    EXPECT_TRUE(book->findChildren<QTextEdit*>().isEmpty());
    QTest::keyClick(book.get(), Qt::Key_E);
    QTextEdit* left = Editor(*book, false);
    left->moveCursor(QTextCursor::Start);
    QTest::keyClicks(left, "L");
    QMenu* menu = RightClick(left);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu), (QStringList{"保存修改", "放弃修改"}));
    ClickItem(menu, "保存修改");
    EXPECT_FALSE(book->Session().book.EditMode());
    EXPECT_FALSE(left->isVisible());
    EXPECT_EQ(book->PageLines(1).value(0), "Lline 1");

    QApplication::clipboard()->setText("剪贴板里的一行字\n第二行");
    // V opens the clipboard's text as a document of its own.
    QTest::keyClick(book.get(), Qt::Key_V);
    ASSERT_EQ(book->Session().book.CurFileName(), "剪贴板");
    QTest::keyClick(book.get(), Qt::Key_E);
    QTextEdit* right = Editor(*book, true);
    // The typing goes to the left editor, but the menu is opened on the right one: the menu of
    // either editor ends the edit for the whole spread.
    QTest::keyClicks(left, "typed");
    menu = RightClick(right);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu), (QStringList{"保存修改", "放弃修改"}));
    ClickItem(menu, "放弃修改");
    EXPECT_FALSE(book->Session().book.EditMode());
    // Abandoning keeps the clipboard's two lines as they were.
    EXPECT_EQ(book->PageLines(1).mid(0, 2), (QStringList{"剪贴板里的一行字", "第二行"}));
}

} // namespace
} // namespace pageloom
