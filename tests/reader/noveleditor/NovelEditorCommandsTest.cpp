// The novel editor from the book: Ctrl+E shows it, E still edits the spread, and the editor
// keeps its text, font and file from one showing to the next.
#include "reader/noveleditor/NovelEditorCommands.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QFontDialog>
#include <QMenu>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class NovelEditorCommandsTest : public BookFixture {
protected:
    static Txsbjq* Editor(TFormMain& book) { return book.findChild<Txsbjq*>(); }
};

// "小说编辑器" stands right before "编辑" in the book's menu and owns Ctrl+E; the key E alone
// still edits the spread, and while it is edited Ctrl+E saves the edit.
TEST_F(NovelEditorCommandsTest, CtrlEShowsTheEditorAndEEditsThePages) {
    auto book = Start({Novel("a.txt", 400)});
    QAction* editorItem = MenuItem(*book, "小说编辑器");
    QAction* editItem = MenuItem(*book, "编辑\tCtrl+E");
    ASSERT_TRUE(editorItem && editItem);
    QMenu* menu = nullptr;
    for (QObject* holder : editorItem->associatedObjects())
        if (auto* shown = qobject_cast<QMenu*>(holder))
            menu = shown;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().indexOf(editItem), menu->actions().indexOf(editorItem) + 1);

    // Nothing of the editor is made before it is first asked for.
    EXPECT_EQ(Editor(*book), nullptr);
    QTest::keyClick(book.get(), Qt::Key_E, Qt::ControlModifier);
    Txsbjq* editor = Editor(*book);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isWindow());
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_FALSE(book->Session().book.EditMode());
    EXPECT_EQ(editor->size(), QSize(555, 383));
    // Centred as far as the window's frame was known when it was placed.
    const QPoint off = editor->frameGeometry().center() - book->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 20) << "not centred on the book";

    Reactivate(*book);
    QTest::keyClick(book.get(), Qt::Key_E);
    EXPECT_TRUE(book->Session().book.EditMode());
    book->setFocus();
    QTest::keyClick(book.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(book->Session().book.EditMode());
}

// Closed with "退出" or the window's close button and shown again, the editor has the same
// text, font and current file.
TEST_F(NovelEditorCommandsTest, TheEditorKeepsItsTextFontAndFileWhileTheBookLives) {
    auto book = Start();
    QAction* open = MenuItem(*book, "小说编辑器");
    ASSERT_NE(open, nullptr);
    open->trigger();
    Txsbjq* editor = Editor(*book);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->OpenFile(QString::fromStdString(Novel("a.txt", 3))));
    editor->Memo1->appendPlainText("typed");
    {
        ModalDriver<QFontDialog> fonts([](QFontDialog* dialog) {
            QFont larger = dialog->currentFont();
            larger.setPointSize(20);
            dialog->setCurrentFont(larger);
            dialog->accept();
        });
        editor->ToolButton5->click();
    }
    const QString text = editor->Memo1->toPlainText();
    const QFont font = editor->Memo1->font();
    const QString file = editor->CurrentFile();

    for (const auto& close : {std::function<void()>([&] { editor->ToolButton7->click(); }),
                              std::function<void()>([&] { editor->close(); })}) {
        close();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(book->isVisible());
        Reactivate(*book);
        QTest::keyClick(book.get(), Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(Editor(*book), editor);
        EXPECT_EQ(editor->Memo1->toPlainText(), text);
        EXPECT_EQ(editor->Memo1->font(), font);
        EXPECT_EQ(editor->CurrentFile(), file);
    }
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_TRUE(text.startsWith("line 1\nline 2\n") && text.endsWith("typed"));
}

} // namespace
} // namespace pageloom
