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
    // GBK text: ASCII letters with a zero among them read as UTF-16, as the book reads them.
    std::string withZero;
    for (int i = 0; i < 150; ++i)
        withZero += Utf8ToGbk("青");
    withZero[100] = '\0';
    const struct {
        std::string bytes;
        qsizetype shown;
    } cases[] = {{"0123456789", 10}, {std::string(5000, 'x'), 2000}, {withZero, 50}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Preview(dir.Write("f.txt", c.bytes)).size(), c.shown) << c.bytes.size();
    EXPECT_EQ(Preview(dir.path().string()), "");
    EXPECT_EQ(Preview((dir.path() / "gone.txt").string()), "");
}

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
        {"UTF-16 LE", Utf16(u"第一行\r\n第二行", false, false), "第一行\n第二行"},
        {"UTF-16 BE with a mark", Utf16(u"第一行", true, true), "第一行"},
        {"UTF-8 cut inside a character", cutUtf8, QString("国").repeated(666)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Preview(dir.Write("f.txt", c.bytes)), c.shown) << c.what;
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
