// The novel editor on its own: its dialogs driven as a person would, its files read back byte
// for byte.
#include "reader/noveleditor/Txsbjq.h"

#include "core/files/FileError.h"
#include "core/text/Gbk.h"
#include "reader/engine/document/ChunkStore.h"

#include "FileSizeLimit.h"
#include "ModalDriver.h"
#include "TempDir.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace pageloom {
namespace {

class TxsbjqTest : public testing::Test {
protected:
    TxsbjqTest() {
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }

    std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }
    QString CurrentFile() const { return editor.CurrentFile(); }
    static QString Q(const std::string& path) { return QString::fromStdString(path); }

    // Clicks `button`; the file dialog it opens chooses `path`, or is cancelled when `path` is
    // empty. `check` looks at the dialog first.
    static void ClickAndChoose(QAbstractButton* button, const std::string& path,
                               const std::function<void(QFileDialog*)>& check = {}) {
        ModalDriver<QFileDialog> driver([&](QFileDialog* dialog) {
            if (check)
                check(dialog);
            if (path.empty())
                return dialog->reject();
            // The name as typed into the dialog's name box: a whole path works there too.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(Q(path));
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
        });
        button->click();
    }
    // Clicks `button` and closes the message box it shows; gives the box's text.
    static QString ClickForMessage(QAbstractButton* button) {
        QString text;
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        button->click();
        return text;
    }
    // Clicks `button`, which must open no dialog (one that opens is closed again).
    static void ClickWithoutDialog(QAbstractButton* button) {
        QTimer guard;
        bool opened = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        guard.start(10);
        button->click();
        EXPECT_FALSE(opened) << "a dialog opened";
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    Txsbjq editor{nullptr};
};

// Each entry of the menu bar clicks its toolbar button, which runs the command: the dialogs open
// (and are cancelled here), "退出" hides the window, "关于" shows the about box.
TEST_F(TxsbjqTest, EachMenuEntryClicksItsToolbarButton) {
    const struct {
        QString menu;
        QString entry;
        QToolButton* button;
        bool dialog;
    } rows[] = {
        {"文件", "新建", editor.ToolButton8, false}, {"文件", "打开", editor.ToolButton1, true},
        {"文件", "保存", editor.ToolButton2, true},  {"文件", "另存为", editor.ToolButton3, true},
        {"视图", "字体", editor.ToolButton5, true},  {"文件", "退出", editor.ToolButton7, false},
    };
    QAction* about = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry.toStdString());
        QAction* item = nullptr;
        for (QAction* menu : editor.findChild<QMenuBar*>()->actions())
            for (QAction* entry : menu->menu()->actions()) {
                if (menu->text() == row.menu && entry->text() == row.entry)
                    item = entry;
                if (entry->text() == "关于")
                    about = entry;
            }
        ASSERT_NE(item, nullptr);
        QSignalSpy clicked(row.button, &QToolButton::clicked);
        std::optional<ModalDriver<QDialog>> cancel;
        if (row.dialog)
            cancel.emplace([](QDialog* dialog) { dialog->reject(); });
        item->trigger();
        EXPECT_EQ(clicked.count(), 1);
    }
    EXPECT_FALSE(editor.isVisible());

    ASSERT_NE(about, nullptr);
    ModalDriver<QMessageBox> box([](QMessageBox* shown) {
        EXPECT_EQ(shown->windowTitle(), "关于 小说编辑器");
        EXPECT_EQ(shown->text(), "竹溪坊小说编辑器 V1.0 beta\n青灯书屋内置插件");
        EXPECT_EQ(shown->icon(), QMessageBox::Information);
        shown->accept();
    });
    about->trigger();
}

// "保存" without a current file asks for one: cancelled, nothing is written; a name typed
// without an extension gets ".ldf". Then "保存" writes to that file without asking.
TEST_F(TxsbjqTest, SaveAsksForAFileOnlyWhileThereIsNone) {
    editor.Memo1->setPlainText("第一行");
    ClickAndChoose(editor.ToolButton2, "", [](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "保存到文件");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters().value(0), "青灯书屋LDF文件(*.ldf) (*.ldf *.LDF)");
        EXPECT_EQ(dialog->nameFilters().value(2), "所有文档 (*)");
    });
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(CurrentFile(), "");

    ClickAndChoose(editor.ToolButton2, PathOf("novel"));
    EXPECT_EQ(CurrentFile(), Q(PathOf("novel.ldf")));
    EXPECT_EQ(ReadFileBytes(PathOf("novel.ldf")), Utf8ToGbk("第一行"));

    editor.Memo1->setPlainText("第一行\n第二行");
    ClickWithoutDialog(editor.ToolButton2);
    EXPECT_EQ(ReadFileBytes(PathOf("novel.ldf")), Utf8ToGbk("第一行\r\n第二行"));
}

// "另存为" writes a new file and makes it current; "保存" then writes there and leaves the first
// file alone. A cancelled "另存为" changes nothing.
TEST_F(TxsbjqTest, SaveAsMakesTheNewFileCurrent) {
    const std::string first = dir.Write("first.txt", "one\r\n");
    ASSERT_TRUE(editor.OpenFile(Q(first)));
    ClickAndChoose(editor.ToolButton3, PathOf("second.txt"));
    EXPECT_EQ(CurrentFile(), Q(PathOf("second.txt")));
    EXPECT_EQ(ReadFileBytes(PathOf("second.txt")), "one\r\n");

    editor.Memo1->setPlainText("two");
    ClickAndChoose(editor.ToolButton3, "");
    EXPECT_EQ(CurrentFile(), Q(PathOf("second.txt")));
    ClickWithoutDialog(editor.ToolButton2);
    EXPECT_EQ(ReadFileBytes(PathOf("second.txt")), "two");
    EXPECT_EQ(ReadFileBytes(first), "one\r\n");
}

// "新建" empties the text and forgets the file without a question; the next "保存" asks.
TEST_F(TxsbjqTest, NewForgetsTheCurrentFile) {
    ASSERT_TRUE(editor.OpenFile(Q(dir.Write("a.txt", "text"))));
    ClickWithoutDialog(editor.ToolButton8);
    EXPECT_EQ(editor.Memo1->toPlainText(), "");
    EXPECT_EQ(CurrentFile(), "");
    ClickAndChoose(editor.ToolButton2, "");
    EXPECT_EQ(ReadFileBytes(PathOf("a.txt")), "text");
}

// The open dialog's file becomes the text and the current file.
TEST_F(TxsbjqTest, OpenReadsTheChosenFile) {
    const std::string file = dir.Write("book.ldf", Utf8ToGbk("青灯\r\n书屋"));
    ClickAndChoose(editor.ToolButton1, file, [](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "打开一个文件");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->nameFilters().value(0), "支持的格式 (*.ldf *.LDF *.txt *.TXT)");
        EXPECT_EQ(dialog->defaultSuffix(), "ldf");
    });
    EXPECT_EQ(editor.Memo1->toPlainText(), "青灯\n书屋");
    EXPECT_EQ(CurrentFile(), Q(file));
}

// A line longer than the window wraps on screen; the file holds the lines as they were typed,
// with CR LF between them and nothing where the screen wraps.
TEST_F(TxsbjqTest, AnLdfFileHoldsTheTextWithCrLfAndNoSoftWraps) {
    const QString longLine = QString("长行的文字").repeated(60);
    editor.Memo1->setPlainText("第一行\n" + longLine + "\n\n末行");
    const QTextBlock wrapped = editor.Memo1->document()->findBlockByNumber(1);
    editor.Memo1->document()->documentLayout()->blockBoundingRect(wrapped);
    EXPECT_GT(wrapped.lineCount(), 1);
    ClickAndChoose(editor.ToolButton3, PathOf("novel.ldf"));
    EXPECT_EQ(ReadFileBytes(PathOf("novel.ldf")),
              Utf8ToGbk("第一行\r\n" + longLine.toStdString() + "\r\n\r\n末行"));
}

// Files of every line-end style open line for line and are written back as GBK with CR LF.
TEST_F(TxsbjqTest, FilesReadBackAsGbkWithCrLf) {
    std::string manyLf, manyCrLf;
    for (int i = 1; i <= 3000; ++i) {
        const std::string line = Utf8ToGbk("第" + std::to_string(i) + "行，风雪夜归人");
        manyLf += line + "\n";
        manyCrLf += line + "\r\n";
    }
    const std::string gbkOnly = Utf8ToGbk("丂〇―") + "\x80";
    const struct {
        const char* name;
        std::string read;
        std::string written;
    } cases[] = {
        {"empty", "", ""},
        {"only line ends", "\r\n\r\n", "\r\n\r\n"},
        {"trailing line end", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"no trailing line end", "a\r\nb", "a\r\nb"},
        {"LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR", "a\rb\r", "a\r\nb\r\n"},
        {"mixed", "a\r\nb\nc\rd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"GBK only and the euro", gbkOnly + "\r\n" + gbkOnly, gbkOnly + "\r\n" + gbkOnly},
        {"thousands of lines", manyLf, manyCrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write("case.txt", c.read);
        ASSERT_TRUE(editor.OpenFile(Q(file)));
        EXPECT_EQ(editor.Memo1->toPlainText().toStdString(),
                  QString::fromStdString(GbkToUtf8(c.written)).replace("\r\n", "\n").toStdString());
        ClickWithoutDialog(editor.ToolButton2);
        EXPECT_EQ(ReadFileBytes(file), c.written);
    }
}

// Text GBK cannot hold is not written as "?": a box names the line and the first such
// character, and no dialog opens, no file is written and the current file stays.
TEST_F(TxsbjqTest, TextGbkCannotHoldIsRefusedInWords) {
    editor.Memo1->setPlainText("第一行\n笑😀再笑😂");
    EXPECT_EQ(ClickForMessage(editor.ToolButton3),
              "第2行的字符“😀”（U+1F600）无法以GBK编码保存，文件没有保存。\r\n"
              "请删除或替换这个字符后再保存。");
    EXPECT_TRUE(Files().empty());

    // A byte that is no GBK character shows as U+FFFD, which cannot go back.
    const std::string file = dir.Write("bad.txt", "ok\r\nbad \xFF byte");
    ASSERT_TRUE(editor.OpenFile(Q(file)));
    EXPECT_TRUE(ClickForMessage(editor.ToolButton2).startsWith("第2行的字符“\uFFFD”（U+FFFD）"));
    EXPECT_EQ(ReadFileBytes(file), "ok\r\nbad \xFF byte");
    EXPECT_EQ(CurrentFile(), Q(file));
}

// A write that fails shows why, and leaves the old file whole, the text and the current file.
TEST_F(TxsbjqTest, AFailedWriteKeepsTheFileTheTextAndTheCurrentFile) {
    const std::string old = dir.Write("old.txt", "old\r\n");
    ASSERT_TRUE(editor.OpenFile(Q(old)));
    editor.Memo1->setPlainText("new text");

    const std::string missing = PathOf("missing/new.txt");
    QString message;
    {
        ModalDriver<QMessageBox> box([&](QMessageBox* shown) {
            message = shown->text();
            shown->accept();
        });
        ClickAndChoose(editor.ToolButton3, missing);
    }
    EXPECT_EQ(message.toStdString(), FailureText("保存文件", missing, CheckDisk));

    {
        FileSizeLimit full(4);
        EXPECT_EQ(ClickForMessage(editor.ToolButton2).toStdString(),
                  FailureText("保存文件", old, CheckDisk));
    }
    EXPECT_EQ(ReadFileBytes(old), "old\r\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(CurrentFile(), Q(old));
    EXPECT_EQ(editor.Memo1->toPlainText(), "new text");
}

// A file that cannot be read shows why and changes nothing: missing, a folder, too large.
TEST_F(TxsbjqTest, AFailedReadKeepsTheTextAndTheCurrentFile) {
    const std::string current = dir.Write("current.txt", "kept");
    ASSERT_TRUE(editor.OpenFile(Q(current)));
    const std::string large = PathOf("large.txt");
    std::filesystem::resize_file(dir.Write("large.txt", ""), MaxFileSize + 1);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {PathOf("gone.txt"), FailureText("打开文件", PathOf("gone.txt"), CheckFileExists)},
        {dir.path().string(), FailureText("打开文件", dir.path().string(), CheckFileExists)},
        {large, FileError::TooLarge(large).Text()},
    };
    for (const auto& c : cases) {
        QString message;
        ModalDriver<QMessageBox> box([&](QMessageBox* shown) {
            message = shown->text();
            shown->accept();
        });
        EXPECT_FALSE(editor.OpenFile(Q(c.path)));
        EXPECT_EQ(message.toStdString(), c.message);
    }
    EXPECT_EQ(editor.Memo1->toPlainText(), "kept");
    EXPECT_EQ(CurrentFile(), Q(current));
}

// The font dialog starts from the text's font and sets the chosen one; a cancel keeps it.
TEST_F(TxsbjqTest, TheFontDialogChangesTheTextsFont) {
    const QFont start = editor.Memo1->font();
    EXPECT_EQ(start.family(), "MS Sans Serif");
    EXPECT_EQ(start.pointSize(), 8);
    {
        ModalDriver<QFontDialog> fonts([&](QFontDialog* dialog) {
            EXPECT_EQ(dialog->currentFont().pointSize(), 8);
            QFont larger = dialog->currentFont();
            larger.setPointSize(20);
            dialog->setCurrentFont(larger);
            dialog->accept();
        });
        editor.ToolButton5->click();
    }
    EXPECT_EQ(editor.Memo1->font().pointSize(), 20);
    ModalDriver<QFontDialog> cancel([](QFontDialog* dialog) {
        EXPECT_EQ(dialog->currentFont().pointSize(), 20);
        dialog->reject();
    });
    editor.ToolButton5->click();
    EXPECT_EQ(editor.Memo1->font().pointSize(), 20);
}

} // namespace
} // namespace pageloom
