// The archive chooser and opening ZIP archives in the book.
#include "reader/archives/TFormZipPrev.h"

#include "core/text/Gbk.h"
#include "platform/SettingsRegistry.h"
#include "reader/engine/document/ChunkStore.h"

#include "BookFixture.h"
#include "ModalDriver.h"
#include "WidgetClicks.h"
#include "ZipFixture.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

class ZipArchivesTest : public BookFixture {
protected:
    std::string Archive(const std::string& name = "x.zip") {
        return ZipFixture((dir.path() / name).string())
            .File("a.txt", "novel A\r\n")
            .Folder("doc/")
            .File("doc/b.htm", "<p>novel B</p>")
            .File("img/c.jpg", "C")
            .Write();
    }
    static QStringList Rows(const TFormZipPrev& form) {
        QStringList rows;
        for (int i = 0; i < form.FileList->topLevelItemCount(); ++i)
            rows << form.FileList->topLevelItem(i)->text(0) + "|" +
                        form.FileList->topLevelItem(i)->text(1);
        return rows;
    }
    static void SelectRow(TFormZipPrev& form, int row) {
        form.FileList->topLevelItem(row)->setSelected(true);
    }
};

TEST_F(ZipArchivesTest, TheChooserListsNovelsOrEveryFile) {
    std::vector<std::string> chosen;
    TFormZipPrev form(nullptr, Archive(), chosen);
    form.show();
    EXPECT_EQ(form.windowTitle(), "选择小说文件");
    EXPECT_EQ(form.FileList->headerItem()->text(0), "文件名");
    EXPECT_EQ(form.FileList->headerItem()->text(1), "目录名");
    EXPECT_EQ(form.FileList->columnWidth(0), 150);
    EXPECT_EQ(form.FileList->columnWidth(1), 181);
    EXPECT_TRUE(form.CheckBoxList->isChecked());
    EXPECT_EQ(Rows(form), (QStringList{"a.txt|", "b.htm|doc\\", "c.jpg|img\\"}));
    ClickCheckBox(form.CheckBoxList);
    EXPECT_EQ(Rows(form), (QStringList{"a.txt|", "b.htm|doc\\"}));
    EXPECT_EQ(form.RowCount(), 2);
    ClickCheckBox(form.CheckBoxList);
    EXPECT_EQ(form.RowCount(), 3);
}

// Rows are taken from the bottom up, so the topmost selected row comes last and ends on top of
// the recent-file list.
TEST_F(ZipArchivesTest, OkTakesTheSelectedRowsBottomUp) {
    const std::string archive = Archive();
    std::vector<std::string> chosen;
    TFormZipPrev form(nullptr, archive, chosen);
    form.show();
    SelectRow(form, 0);
    SelectRow(form, 2);
    QTest::mouseClick(form.BtnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(chosen, (std::vector<std::string>{archive + "|img\\c.jpg", archive + "|a.txt"}));
}

TEST_F(ZipArchivesTest, TheChooserWorksFromTheKeyboardAndByDoubleClick) {
    const std::string archive = Archive();
    std::vector<std::string> chosen;
    {
        ModalDriver<TFormZipPrev> driver([](TFormZipPrev* form) {
            QTest::keyClick(form->FileList, Qt::Key_Down);
            QTest::keyClick(form->FileList, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(form->FileList, Qt::Key_Return);
        });
        EXPECT_TRUE(ChooseArchiveEntries(nullptr, archive, chosen));
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{archive + "|img\\c.jpg", archive + "|doc\\b.htm"}));
    {
        ModalDriver<TFormZipPrev> driver([](TFormZipPrev* form) {
            QTest::keyClick(form->FileList, Qt::Key_Down);
            QTest::keyClick(form->FileList, Qt::Key_Escape);
        });
        EXPECT_FALSE(ChooseArchiveEntries(nullptr, archive, chosen));
    }
    {
        ModalDriver<TFormZipPrev> driver([](TFormZipPrev* form) {
            QTest::keyClick(form->FileList, Qt::Key_Return); // nothing selected yet
        });
        EXPECT_FALSE(ChooseArchiveEntries(nullptr, archive, chosen));
        EXPECT_TRUE(chosen.empty());
    }
    {
        ModalDriver<TFormZipPrev> driver([](TFormZipPrev* form) {
            QTreeWidget* list = form->FileList;
            const QRect row = list->visualItemRect(list->topLevelItem(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        });
        EXPECT_TRUE(ChooseArchiveEntries(nullptr, archive, chosen));
    }
    EXPECT_EQ(chosen, std::vector<std::string>{archive + "|doc\\b.htm"});
}

// A person opens an archive, picks two entries, reads one, finds the other in the recent-file
// list; closing the book removes what was extracted. The entry named in GBK with blanks comes
// back through the settings file after a restart.
TEST_F(ZipArchivesTest, ChosenEntriesAreReadFoundAgainAndSurviveARestart) {
    const std::string name = "第一 部.txt";
    const std::string archive =
        ZipFixture((dir.path() / "my novels.zip").string())
            .File(Utf8ToGbk("卷一/" + name), Utf8ToGbk("第一章\r\n"), ZIP_FL_ENC_CP437)
            .File("doc/b.htm", "<p>novel B</p>")
            .Write();
    const std::string first = archive + "|卷一\\" + name;
    const std::string settingsFile = (dir.path() / "registry.reg").string();
    {
        SettingsRegistry settings(settingsFile);
        ModalDriver<TFormZipPrev> driver([](TFormZipPrev* form) {
            form->FileList->selectAll();
            QTest::keyClick(form->FileList, Qt::Key_Return);
        });
        auto book = Start({archive}, &settings);
        EXPECT_EQ(book->Session().book.CurFileName(), first);
        EXPECT_EQ(book->PageLines(1).value(0), "第一章");
        EXPECT_EQ(book->Session().recent.GetIndexFilename(1), archive + "|doc\\b.htm");
        EXPECT_EQ(book->Session().recent.GetIndexFilename(2), archive);

        QTest::keyClick(book.get(), Qt::Key_2);
        clock.Advance(std::chrono::milliseconds(600));
        EXPECT_EQ(book->Session().book.CurFileName(), archive + "|doc\\b.htm");
        EXPECT_TRUE(book->PageLines(1).join("").contains("novel B"));
        EXPECT_TRUE(fs::exists(fs::path(ArchiveTempDir()) / "doc" / "b.htm"));

        QTest::keyClick(book.get(), Qt::Key_1);
        clock.Advance(std::chrono::milliseconds(600));
        EXPECT_EQ(book->Session().book.CurFileName(), first);
        book->close();
        EXPECT_FALSE(fs::exists(ArchiveTempDir()));
    }
    SettingsRegistry settings(settingsFile);
    auto again = Start({}, &settings);
    EXPECT_EQ(again->Session().book.CurFileName(), first);
    EXPECT_EQ(again->PageLines(1).value(0), "第一章");
}

// An entry that inflates past the largest document is refused with the size message, and
// nothing of it stays in the archive temp folder.
TEST_F(ZipArchivesTest, AnEntryTooLargeIsRefusedAndLeavesNoFileBehind) {
    const std::string archive = ZipFixture((dir.path() / "bomb.zip").string())
                                    .File("doc/zeros.txt", std::string(MaxFileSize + 1, '\0'))
                                    .Write();
    ASSERT_LT(fs::file_size(archive), 200'000u);
    const std::string reference = archive + "|doc\\zeros.txt";
    QString shown;
    ModalDriver<QMessageBox> driver([&shown](QMessageBox* box) {
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    auto book = Start({reference});
    EXPECT_EQ(shown.toStdString(), "文件 " + reference + " 太大，无法打开。");
    EXPECT_EQ(book->Session().book.CurFileName(), "");
    for (const auto& item : fs::recursive_directory_iterator(ArchiveTempDir()))
        EXPECT_TRUE(item.is_directory()) << item.path();
}

} // namespace
} // namespace pageloom
