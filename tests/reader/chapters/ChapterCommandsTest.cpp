/*
 * Tests the chapter list opened by F4 in the main window. It covers the table found in the
 * background after opening, the tree of volumes with their chapters, going to a chapter with the
 * underline guide, and stepping between chapters with ] and [. It also checks that a processing
 * switch makes the headings be found again, and that a rule chosen in the dialog is stored with
 * the book's recent-file entry in the registry and read back when the book is opened again.
 * ChapteredNovel writes a GBK novel of 3 volumes and 120 chapters, and RunList drives the modal
 * list.
 */
#include "reader/chapters/ChapterCommands.h"

#include "core/text/Gbk.h"
#include "reader/engine/session/RegistryLayout.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class ChapterCommandsTest : public BookFixture {
protected:
    // Three volumes of 40 chapters, "第N章 标题N", each chapter 30 lines long.
    std::string ChapteredNovel(const std::string& before = "") {
        std::string text;
        int chapter = 0;
        for (int volume = 1; volume <= 3; ++volume) {
            // Each volume heading is followed only by a blank line and the next heading, which
            // makes it count as a volume and not a chapter.
            text += "第" + std::to_string(volume) + "卷 远行\r\n\r\n";
            for (int c = 0; c < 40; ++c) {
                ++chapter;
                // `before` goes only in front of chapter headings, so with tags there the volume
                // lines still match.
                text += before + "第" + std::to_string(chapter) + "章 标题" +
                        std::to_string(chapter) + "\r\n";
                for (int line = 1; line <= 30; ++line)
                    text +=
                        "　　正文第" + std::to_string(line) + "行，写了好些字，一直写到这里。\r\n";
            }
        }
        return dir.Write("novel.txt", Utf8ToGbk(text));
    }
    // The line under the guide, as the book shows it.
    static QString GuideLine(TFormMain& book) {
        // `line` counts from 1 on the page the guide is on; page 2 is the right page.
        const UnderlineGuide& guide = book.Guide();
        return book.PageLines(guide.onRightPage ? 2 : 1).value(guide.line - 1).trimmed();
    }
    // Runs "章节目录" with `drive` on the list.
    void RunList(TFormMain& book, std::function<void(TFormChapters*)> drive) {
        // The driver must exist before F4, because the dialog runs modally inside the key
        // handling.
        ModalDriver<TFormChapters> driver(std::move(drive));
        QTest::keyClick(&book, Qt::Key_F4);
        Reactivate(book);
    }
    static QStringList TopLevelTitles(QTreeWidget* tree) {
        QStringList titles;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            titles << tree->topLevelItem(i)->text(0);
        return titles;
    }
};

TEST_F(ChapterCommandsTest, TheTableIsFoundOnItsOwnAfterTheFirstSpreadIsPainted) {
    auto book = Start({ChapteredNovel()});
    // Waits up to 10 s for the background search; 123 entries are 120 chapters plus 3 volumes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return book->Chapters().TableReady(); }, 10'000));
    EXPECT_EQ(book->Chapters().Table().entries.size(), 123u);
}

TEST_F(ChapterCommandsTest, TheListShowsVolumesWithTheirChaptersAndEnterGoesToOne) {
    auto book = Start({ChapteredNovel()});
    RunList(*book, [](TFormChapters* form) {
        QTreeWidget* tree = form->TreeChapters;
        EXPECT_EQ(TopLevelTitles(tree), (QStringList{"第1卷 远行", "第2卷 远行", "第3卷 远行"}));
        EXPECT_EQ(tree->topLevelItem(1)->childCount(), 40);
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        EXPECT_EQ(form->LabelState->text(), "共 120 章，3 卷（第N章 / 回 / 卷 / 节 …）。");
        // Volume 3 holds chapters 81 to 120, so its child 19 is chapter 100.
        tree->setCurrentItem(tree->topLevelItem(2)->child(19));
        QTest::keyClick(tree, Qt::Key_Return);
    });
    EXPECT_EQ(GuideLine(*book), "第100章 标题100");
    // Going to a chapter switches the underline guide on, so it marks the heading line.
    EXPECT_TRUE(book->Options().switches.UnderLine);

    // ] moves to the next chapter and [ to the one before: 100 → 101, then back twice to 99.
    QTest::keyClick(book.get(), Qt::Key_BracketRight);
    EXPECT_EQ(GuideLine(*book), "第101章 标题101");
    QTest::keyClick(book.get(), Qt::Key_BracketLeft);
    QTest::keyClick(book.get(), Qt::Key_BracketLeft);
    EXPECT_EQ(GuideLine(*book), "第99章 标题99");

    // The list opens on the chapter being read; a volume is passed over by the keys.
    RunList(*book, [](TFormChapters* form) {
        EXPECT_EQ(form->TreeChapters->currentItem()->text(0), "第99章 标题99");
        // Child 39 of volume 1 is chapter 40. The ] key then skips the volume 2 heading and lands
        // on chapter 41.
        form->TreeChapters->setCurrentItem(form->TreeChapters->topLevelItem(0)->child(39));
        form->BtnGo->click();
    });
    EXPECT_EQ(GuideLine(*book), "第40章 标题40");
    QTest::keyClick(book.get(), Qt::Key_BracketRight);
    EXPECT_EQ(GuideLine(*book), "第41章 标题41");
}

// Chapter headings behind HTML tags are found once "HTML" turns the tags into text.
TEST_F(ChapterCommandsTest, TheListFollowsAProcessingSwitch) {
    auto book = Start({ChapteredNovel("<b></b>")});
    // With "<b></b>" before every chapter heading, only the 3 volume lines are found until H turns
    // the tags into text.
    EXPECT_EQ(book->Chapters().Table().entries.size(), 3u);
    QTest::keyClick(book.get(), Qt::Key_H);
    EXPECT_EQ(book->Chapters().Table().entries.size(), 123u);
    RunList(*book, [](TFormChapters* form) {
        EXPECT_EQ(form->TreeChapters->topLevelItem(0)->child(0)->text(0), "第1章 标题1");
        form->reject();
    });
}

TEST_F(ChapterCommandsTest, TheRuleChosenForABookStaysWithItsRecentEntry) {
    reg.Write(MainKey, RegisteredValue, RegisteredMark);
    const std::string novel = ChapteredNovel();
    {
        auto book = Start({novel});
        RunList(*book, [](TFormChapters* form) {
            form->ComboRules->setCurrentText("按长度分节");
            // The Go button is enabled again only when the search for the new rule has finished.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->BtnGo->isEnabled(); }, 10'000));
            EXPECT_TRUE(form->LabelState->text().startsWith("没有章节标题，按长度分为"));

            form->ComboRules->setCurrentText("自定义正则表达式");
            // An unclosed group: Return shows the expression error in the label instead of a
            // table.
            form->EditExpression->setText("^第(\\d+");
            QTest::keyClick(form->EditExpression, Qt::Key_Return);
            EXPECT_TRUE(form->LabelState->text().startsWith("正则表达式有误："));
            form->EditExpression->setText("^第\\d+卷");
            QTest::keyClick(form->EditExpression, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->BtnGo->isEnabled(); }, 10'000));
            EXPECT_EQ(TopLevelTitles(form->TreeChapters),
                      (QStringList{"第1卷 远行", "第2卷 远行", "第3卷 远行"}));
            form->reject();
        });
        const int slot = book->Session().recent.Slot(0);
        // Even though the dialog was closed with reject, the last rule used is stored under the
        // recent slot of entry 0, as "regex:" followed by the expression.
        EXPECT_EQ(reg.Read(FileKey, RecentChaptersValue(slot)), "regex:^第\\d+卷");
        book->close();
    }
    auto again = Start({novel});
    // A new start on the same novel reads the choice back and finds only the 3 volume headings.
    EXPECT_EQ(again->Chapters().Choice(), ChapterChoice::OfExpression("^第\\d+卷"));
    EXPECT_EQ(again->Chapters().Table().entries.size(), 3u);
}

} // namespace
} // namespace pageloom
