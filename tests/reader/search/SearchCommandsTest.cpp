/*
 * Drives the reader's search through real key presses: Ctrl+F3 opens the search dialog, which a
 * ModalDriver fills in and confirms, and F3 repeats the last search. StartOnNovel builds a
 * 400-line book with known hits. GuidePlace turns the shown spread and the guide into a page and
 * line number that the expectations can compare. The tests check where a hit lands, the not-found
 * box, case sensitivity, the search history, and F3 with no text yet.
 */
#include "reader/search/SearchCommands.h"

#include "core/text/Gbk.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

class SearchCommandsTest : public BookFixture {
protected:
    // 400 numbered lines; "needle" on lines 5 and 250, twice on line 5.
    std::unique_ptr<TFormMain> StartOnNovel() {
        std::string text;
        for (int i = 1; i <= 400; ++i)
            text += (i == 5     ? "needle NEEDLE"
                     : i == 250 ? "a needle"
                                : "line " + std::to_string(i)) +
                    std::string("\r\n");
        return Start({dir.Write("novel.txt", text)});
    }
    // Runs "查找..." with the dialog answered by `text` and the case box.
    void Search(TFormMain& book, const QString& text, bool caseSensitive = false) {
        // The driver is made before the keystroke that opens the dialog, so it is already waiting
        // to answer the modal form when it appears.
        ModalDriver<TFormSearch> driver([&](TFormSearch* form) {
            form->EditFindText->setEditText(text);
            form->CheckBoxCaps->setChecked(caseSensitive);
            QTest::keyClick(form->EditFindText, Qt::Key_Return);
        });
        QTest::keyClick(&book, Qt::Key_F3, Qt::ControlModifier);
        Reactivate(book);
    }
    // The page and line of a hit as the book shows it: the spread and the guide.
    static std::pair<int, int> GuidePlace(TFormMain& book) {
        const int left = book.Session().book.pages().CurYe();
        // The left page is CurYe; a guide on the right page adds one. For example, CurYe 3 with
        // onRightPage true gives page 4.
        return {left + (book.Guide().onRightPage ? 1 : 0), book.Guide().line};
    }
};

TEST_F(SearchCommandsTest, AHitTurnsToItsLineAndF3GoesOn) {
    auto book = StartOnNovel();
    book->Options().AutoPageMove = true;
    const int lines = book->Session().book.pages().PageLines();
    Search(*book, "NEEDLE");
    EXPECT_EQ(GuidePlace(*book), std::pair(1, 5));
    EXPECT_TRUE(book->Options().switches.UnderLine);
    // Searching is expected to turn AutoPageMove off, even though the test switched it on
    // beforehand.
    EXPECT_FALSE(book->Options().AutoPageMove);

    // The second hit on line 5 is passed over.
    QTest::keyClick(book.get(), Qt::Key_F3);
    EXPECT_EQ(GuidePlace(*book), std::pair((249 / lines) + 1, 249 % lines + 1));

    // Past the last hit, F3 shows this box instead of moving, so the guide must stay where it was.
    ModalDriver<QMessageBox> box([](QMessageBox* message) {
        EXPECT_EQ(message->text(), "没有查找到 “needle”。");
        message->accept();
    });
    const auto before = GuidePlace(*book);
    QTest::keyClick(book.get(), Qt::Key_F3);
    EXPECT_EQ(GuidePlace(*book), before);
}

TEST_F(SearchCommandsTest, CaseCountsWhenAskedAndTheHistoryKeepsATextOnce) {
    auto book = StartOnNovel();
    {
        ModalDriver<QMessageBox> box([](QMessageBox* message) {
            EXPECT_EQ(message->text(), "没有查找到 “A NEEDLE”。");
            message->accept();
        });
        // "A NEEDLE" matches neither "needle NEEDLE" nor "a needle" when case counts, so this
        // search ends in the not-found box.
        Search(*book, "A NEEDLE", true);
    }
    Search(*book, "a needle");
    EXPECT_EQ(book->Session().book.pages().CurYe() % 2, 1);
    EXPECT_GT(book->Session().book.pages().CurYe(), 1);
    ModalDriver<TFormSearch> driver([](TFormSearch* form) {
        // Two searches that differ only in case leave a single history entry, the later text, and
        // it is shown selected.
        EXPECT_EQ(form->EditFindText->count(), 1);
        EXPECT_EQ(form->EditFindText->currentText(), "a needle");
        EXPECT_TRUE(form->EditFindText->lineEdit()->hasSelectedText());
        form->reject();
    });
    QTest::keyClick(book.get(), Qt::Key_F3, Qt::ControlModifier);
}

TEST_F(SearchCommandsTest, F3WithoutATextAsksForOne) {
    auto book = StartOnNovel();
    ModalDriver<TFormSearch> driver([](TFormSearch* form) {
        form->EditFindText->setEditText("line 300");
        QTest::keyClick(form->EditFindText, Qt::Key_Return);
    });
    QTest::keyClick(book.get(), Qt::Key_F3);
    const int lines = book->Session().book.pages().PageLines();
    EXPECT_EQ(GuidePlace(*book), std::pair(299 / lines + 1, 299 % lines + 1));
}

} // namespace
} // namespace pageloom
