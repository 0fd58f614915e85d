#include "reader/files/TextDialogs.h"

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "reader/files/FileDialogs.h"

#include "ModalDriver.h"
#include "TempDir.h"
#include "ZipFixture.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace pageloom {
namespace {

class TextDialogsTest : public testing::Test {
protected:
    QString Preview(const std::string& path) {
        dialog.DoSelectionChange(QString::fromStdString(path));
        return dialog.MemoText->toPlainText();
    }

    TempDir dir;
    TOpenTextDialog dialog{nullptr, "打开小说文件", OpenFilter};
};

TEST_F(TextDialogsTest, ThePreviewShowsTheFirstBytesUpToAZero) {
    std::string withZero(300, 'z');
    withZero[100] = '\0';
    const struct {
        std::string bytes;
        qsizetype shown;
    } cases[] = {{"0123456789", 10}, {std::string(5000, 'x'), 2000}, {withZero, 100}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Preview(dir.Write("f.txt", c.bytes)).size(), c.shown) << c.bytes.size();
    EXPECT_EQ(Preview(dir.Write("g.txt", Utf8ToGbk("第一行\r\n第二行"))), "第一行\n第二行");
    EXPECT_EQ(Preview(dir.path().string()), "");
    EXPECT_EQ(Preview((dir.path() / "gone.txt").string()), "");
}

// "&BIG5码" shows the bytes already read, converted; the file is not read again.
TEST_F(TextDialogsTest, TheBig5BoxConvertsWithoutReadingAgain) {
    const std::string gb = Utf8ToGbk("青灯书屋");
    const std::string file = dir.Write("big5.txt", GBToBIG5(gb));
    const QString asRead = Preview(file);
    EXPECT_NE(asRead, "青灯书屋");
    std::filesystem::remove(file);
    dialog.CheckBoxBig5->click();
    EXPECT_EQ(dialog.MemoText->toPlainText(), "青灯书屋");
    dialog.CheckBoxBig5->click();
    EXPECT_EQ(dialog.MemoText->toPlainText(), asRead);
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
            QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()) > 0, 5000);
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
