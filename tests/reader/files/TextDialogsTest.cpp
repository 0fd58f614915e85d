#include "reader/files/TextDialogs.h"

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "reader/files/FileDialogs.h"

#include "ModalDriver.h"
#include "TempDir.h"
#include "WidgetClicks.h"
#include "ZipFixture.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace pageloom {
namespace {

class TextDialogsTest : public testing::Test {
protected:
    QString Preview(const std::string& path) {
        dialog.DoSelectionChange(QString::fromStdString(path));
        return dialog.MemoText->toPlainText();
    }

    // Runs the dialog on the test's folder in its detail view, calls `drive` on it once the
    // folder's `entries` entries are listed (Qt's dialog reads the folder on a thread of its
    // own), then closes it.
    void Run(int entries, const std::function<void(TOpenTextDialog*, QTreeView*)>& drive) {
        dialog.setViewMode(QFileDialog::Detail); // the dialog may remember the list view
        ModalDriver<TOpenTextDialog> driver([&](TOpenTextDialog* shown) {
            auto* tree = shown->findChild<QTreeView*>("treeView");
            ASSERT_NE(tree, nullptr);
            shown->activateWindow(); // for the keys typed into it
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return tree->model()->rowCount(tree->rootIndex()) == entries; }, 5000))
                << "the folder is listed";
            drive(shown, tree);
            shown->reject();
        });
        dialog.Execute(QString::fromStdString(dir.path().string()));
    }
    // A click on the entry `name` of the folder in the detail view.
    void Click(QTreeView* tree, const std::string& name) {
        const auto* model = static_cast<const QFileSystemModel*>(tree->model());
        const QModelIndex entry =
            model->index(QString::fromStdString((dir.path() / name).string()));
        ASSERT_TRUE(entry.isValid()) << name;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry).center());
    }

    TempDir dir;
    TOpenTextDialog dialog{nullptr, "打开小说文件", OpenFilter};
};

// UTF-16 bytes of `text` in either byte order, after `mark` (written in that order too).
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark) {
    std::string bytes;
    auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    if (mark)
        put(u'\uFEFF');
    for (char16_t unit : text)
        put(unit);
    return bytes;
}

// The first zero byte ends the preview, and the encoding is told from the bytes before it: a
// zero is no sign of UTF-16. Only a file marked as UTF-16 reads on, to its first U+0000.
TEST_F(TextDialogsTest, ThePreviewShowsTheFirstBytesUpToAZero) {
    std::string withZero; // GBK text with a zero at byte 100
    for (int i = 0; i < 150; ++i)
        withZero += Utf8ToGbk("青");
    withZero[100] = '\0';
    using namespace std::literals;
    const struct {
        const char* what;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"10 bytes", "0123456789", "0123456789"},
        {"5,000 bytes", std::string(5000, 'x'), QString(2000, 'x')},
        {"GBK, a zero at 100", withZero, QString("青").repeated(50)},
        {"ASCII, one zero", std::string(100, 'x') + '\0' + std::string(50, 'y'), QString(100, 'x')},
        {"UTF-8, one zero", "第一行\r\n"s + '\0' + "第二行", "第一行\n"},
        {"a zero first", "\0abc"s, ""},
        {"empty", "", ""},
        {"UTF-16 LE without a mark", Utf16(u"ab", false, false), "a"},
        {"UTF-16 LE with a mark, a U+0000", Utf16(u"第一行\r\n\0第二行"sv, false, true),
         "第一行\n"},
        {"UTF-16 BE with a mark, a U+0000", Utf16(u"ab\0c"sv, true, true), "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Preview(dir.Write("f.txt", c.bytes)), c.shown) << c.what;
    EXPECT_EQ(Preview(dir.path().string()), "");
    EXPECT_EQ(Preview((dir.path() / "gone.txt").string()), "");
}

// A file in UTF-8 or UTF-16 is shown as its text, told from the bytes the preview reads; one
// byte more than those tells a UTF-8 character cut by their end from a sign of GBK.
TEST_F(TextDialogsTest, ThePreviewReadsTheEncodingOfTheFile) {
    std::string cutUtf8;
    for (int i = 0; i < 700; ++i)
        cutUtf8 += "国"; // three bytes each: the 667th is cut after two
    const struct {
        const char* what;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"GBK", Utf8ToGbk("第一行\r\n第二行"), "第一行\n第二行"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF第一行\r\n第二行", "第一行\n第二行"},
        {"UTF-8", "第一行\r\n第二行", "第一行\n第二行"},
        {"UTF-16 LE with a mark", Utf16(u"第一行\r\n第二行", false, true), "第一行\n第二行"},
        {"UTF-16 BE with a mark", Utf16(u"第一行", true, true), "第一行"},
        {"UTF-8 cut inside a character", cutUtf8, QString("国").repeated(666)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Preview(dir.Write("f.txt", c.bytes)), c.shown) << c.what;
}

// "&BIG5码" shows the bytes already read, converted; the file is not read again.
// BIG5 text that the detection cannot tell: a GBK-only character (丂, lead 0x81) follows it.
const std::string UntoldBig5 = GBToBIG5(Utf8ToGbk("青灯书屋")) + "\x81\x40";

TEST_F(TextDialogsTest, TheBig5BoxConvertsWithoutReadingAgain) {
    const std::string file = dir.Write("big5.txt", UntoldBig5);
    const QString asRead = Preview(file);
    EXPECT_NE(asRead, "青灯书屋丂");
    std::filesystem::remove(file);
    dialog.CheckBoxBig5->click();
    EXPECT_EQ(dialog.MemoText->toPlainText(), "青灯书屋丂");
    dialog.CheckBoxBig5->click();
    EXPECT_EQ(dialog.MemoText->toPlainText(), asRead);
}

// A BIG5 novel told from its bytes previews in GB, as the book shows it, with the box or without.
TEST_F(TextDialogsTest, ABig5NovelToldFromItsBytesPreviewsInGb) {
    const std::string file = dir.Write("told.txt", GBToBIG5(Utf8ToGbk("青灯书屋。夜深了。")));
    EXPECT_EQ(Preview(file), "青灯书屋。夜深了。");
    dialog.CheckBoxBig5->click();
    EXPECT_EQ(dialog.MemoText->toPlainText(), "青灯书屋。夜深了。");
}

// A UTF-8 or UTF-16 file's text is not BIG5 bytes: the box leaves it as it is.
TEST_F(TextDialogsTest, TheBig5BoxLeavesUnicodeFilesAlone) {
    dialog.CheckBoxBig5->setChecked(true);
    EXPECT_EQ(Preview(dir.Write("u8.txt", "青灯书屋")), "青灯书屋");
    EXPECT_EQ(Preview(dir.Write("u16.txt", Utf16(u"青灯书屋", false, true))), "青灯书屋");
}

TEST_F(TextDialogsTest, AZipShowsTheNamesOfItsFiles) {
    const std::string archive = ZipFixture((dir.path() / "x.zip").string())
                                    .Folder("doc/")
                                    .File("doc/b.htm", "<p>B</p>")
                                    .File(Utf8ToGbk("第一部.txt"), "A", ZIP_FL_ENC_CP437)
                                    .Write();
    EXPECT_EQ(Preview(archive), "b.htm\n第一部.txt\n");
    // Only ".zip" is listed: an ".ldfz" shows its bytes.
    std::filesystem::copy_file(archive, dir.path() / "x.ldfz");
    EXPECT_TRUE(Preview((dir.path() / "x.ldfz").string()).startsWith("PK"));
}

// Choosing a file in the dialog's own list previews it, and the check box keeps its state
// from one use of the dialog to the next while the preview starts empty.
TEST_F(TextDialogsTest, TheDialogPreviewsItsSelectionAndKeepsItsCheckBox) {
    dir.Write("a.txt", "hello");
    dialog.CheckBoxBig5->setChecked(true);
    const QString folder = QString::fromStdString(dir.path().string());
    QString previewed;
    {
        ModalDriver<TOpenTextDialog> driver([&](TOpenTextDialog* shown) {
            EXPECT_TRUE(shown->MemoText->toPlainText().isEmpty());
            auto* list = shown->findChild<QListView*>("listView");
            ASSERT_NE(list, nullptr);
            // The folder is read on a thread of the dialog's; type the name once it is listed.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
            QTest::keyClicks(list, "a.txt");
            previewed = shown->MemoText->toPlainText();
            shown->reject();
        });
        EXPECT_FALSE(dialog.Execute(folder));
    }
    EXPECT_EQ(previewed, "hello");
    EXPECT_TRUE(dialog.CheckBoxBig5->isChecked());
    EXPECT_EQ(dialog.CheckBoxBig5->text(), "&BIG5码");
    ModalDriver<TOpenTextDialog> driver([](TOpenTextDialog* shown) {
        EXPECT_TRUE(shown->MemoText->toPlainText().isEmpty());
        shown->reject();
    });
    dialog.Execute(folder);
}

// The preview shows what the dialog's selection shows: the entry clicked, or the one a name
// typed in the name box selects. A folder and a name of no file leave it empty, and a file that
// goes away while selected takes its preview with it.
TEST_F(TextDialogsTest, ThePreviewFollowsTheSelection) {
    const std::string archive =
        ZipFixture((dir.path() / "x.zip").string()).File("n.txt", "A").Write();
    dir.Write("a.txt", "hello");
    std::filesystem::create_directory(dir.path() / "sub");
    Run(3, [&](TOpenTextDialog* shown, QTreeView* tree) {
        auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        auto preview = [&] { return shown->MemoText->toPlainText(); };
        // A person types there: the name box has the focus, which the dialog asks before it
        // drops what an earlier name selected.
        auto type = [&](const char* typed) {
            name->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000));
            name->clear();
            QTest::keyClicks(name, typed);
            return preview();
        };
        Click(tree, "x.zip");
        EXPECT_EQ(preview(), "n.txt\n");
        EXPECT_EQ(type("sub"), "");
        EXPECT_EQ(type("a.txt"), "hello");
        EXPECT_EQ(type("gone.txt"), "");
        Click(tree, "a.txt");
        EXPECT_EQ(preview(), "hello");
        Click(tree, "sub");
        EXPECT_EQ(preview(), "");
        Click(tree, "x.zip");
        std::filesystem::remove(archive); // the dialog sees it go
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) == 2; }, 5000));
        // The dialog selects the next entry in its place, or none.
        const QModelIndexList selected = tree->selectionModel()->selectedRows();
        EXPECT_EQ(preview(), selected.size() == 1 && selected[0].data() == "a.txt" ? "hello" : "");
    });
}

// In the dialog too, "&BIG5码" converts the bytes read when the file was selected, and
// unticking shows them as read: the file, written over since, is not read again.
TEST_F(TextDialogsTest, TheBig5BoxConvertsWhatTheDialogRead) {
    const std::string file = dir.Write("big5.txt", UntoldBig5);
    Run(1, [&](TOpenTextDialog* shown, QTreeView* tree) {
        Click(tree, "big5.txt");
        const QString asRead = shown->MemoText->toPlainText();
        EXPECT_NE(asRead, "青灯书屋丂");
        dir.Write("big5.txt", "written over");
        ClickCheckBox(shown->CheckBoxBig5);
        EXPECT_EQ(shown->MemoText->toPlainText(), "青灯书屋丂");
        ClickCheckBox(shown->CheckBoxBig5);
        EXPECT_EQ(shown->MemoText->toPlainText(), asRead);
    });
}

// The size, type and date columns show their text whole, as the item view draws it: the text
// and a margin of the style's on each side; the dialog is wide enough for all four columns.
TEST_F(TextDialogsTest, TheDetailColumnsFitTheirText) {
    const std::string sized = dir.Write("a.txt", std::string(87000, 'x')); // "84.96 KiB"
    dir.Write("b.txt", std::string(1234567, 'x'));
    dir.Write("c.txt", "x");
    ZipFixture((dir.path() / "x.zip").string()).File("n.txt", "A").Write();
    dir.Write("y.htm", "<p>");
    std::filesystem::create_directory(dir.path() / "sub");
    Run(6, [&](TOpenTextDialog*, QTreeView* tree) {
        const QModelIndex root = tree->rootIndex();
        const auto* model = static_cast<const QFileSystemModel*>(tree->model());
        // Sizes may come from the dialog's thread after the names.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !model->index(QString::fromStdString(sized), 1).data().toString().isEmpty();
            },
            5000));
        const QFontMetrics metrics(tree->font());
        const int margin =
            tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        for (int row = 0; row < tree->model()->rowCount(root); ++row)
            for (int column = 1; column < tree->header()->count(); ++column) {
                const QString text = tree->model()->index(row, column, root).data().toString();
                EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, tree->columnWidth(column))
                    << text.toStdString();
            }
        // All four show side by side.
        EXPECT_LE(tree->header()->length(), tree->viewport()->width());
    });
}

// The name box's list of completions goes with the dialog.
TEST_F(TextDialogsTest, TheCompletionsCloseWithTheDialog) {
    dir.Write("a.txt", "hello");
    dir.Write("ab.txt", "hello");
    QWidget* popup = nullptr;
    Run(2, [&](TOpenTextDialog* shown, QTreeView*) {
        auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(name->completer(), nullptr);
        name->setFocus();
        QTest::keyClicks(name, "a");
        popup = name->completer()->popup();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(TextDialogsTest, TheSaveDialogPreviewsAndNamesAFileWithItsSuffix) {
    TSaveTextDialog save(nullptr, "保存小说文件", "文本文件(*.txt)|*.txt|LDF文件(*.ldf)|*.ldf",
                         "txt");
    const std::string existing = dir.Write("old.txt", "old text");
    save.DoSelectionChange(QString::fromStdString(existing));
    EXPECT_EQ(save.MemoText->toPlainText(), "old text");
    ModalDriver<TSaveTextDialog> driver([](TSaveTextDialog* shown) {
        auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "new");
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(save.AskFileName(QString::fromStdString(dir.path().string())),
              QString::fromStdString((dir.path() / "new.txt").string()));
}

} // namespace
} // namespace pageloom
