/*
 * Drives the main window's automatic page turning by key presses on the fixture's fake clock. A
 * starts turning at the interval held in Options, Ctrl+A stops it, and Z starts a timing test; a
 * second Z ends it with a question that proposes the seconds taken. CurYe steps by two on each
 * turn, one spread at a time, so the tests read 1, 3, 5, 7 as successive turns. Message boxes are
 * answered through a ModalDriver that is set up before the key or call that opens them.
 */
#include "reader/autoturn/AutoPageTurning.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include "widgets/MessageBoxes.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace pageloom {
namespace {

class AutoPageTurningTest : public BookFixture {
protected:
    // The interval and underline switch are written into Options after Start, so they are in place
    // before the A key begins turning.
    std::unique_ptr<TFormMain> StartOnNovel(int seconds, bool underline = false) {
        auto book = Start({Novel("a.txt", 400)});
        book->Options().AutoPageMoveTime = seconds;
        book->Options().switches.UnderLine = underline;
        return book;
    }
    // Ends the page-turn test, answering its question.
    QString EndTest(TFormMain& book, bool ok) {
        QString asked;
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            asked = box->text();
            box->done(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        });
        QTest::keyClick(&book, Qt::Key_Z);
        return asked;
    }
};

TEST_F(AutoPageTurningTest, TheBookTurnsEveryIntervalAndTheGuideWalks) {
    auto book = StartOnNovel(10, true);
    const int lines = book->Session().book.pages().PageLines();
    const auto step = std::chrono::milliseconds(10'000 / (lines + 2) / 2);
    QTest::keyClick(book.get(), Qt::Key_A);
    EXPECT_TRUE(book->Options().AutoPageMove);
    clock.Advance(step);
    EXPECT_EQ(book->Guide().line, 2);
    // One millisecond short of the interval nothing has turned yet.
    clock.Advance(10s - step - 1ms);
    EXPECT_EQ(CurYe(*book), 1);
    EXPECT_EQ(book->Guide().onRightPage, true); // it waits on the right page's last line
    clock.Advance(1ms);
    EXPECT_EQ(CurYe(*book), 3);
    EXPECT_EQ(book->Guide().line, 1);

    // A turn by hand restarts the countdown from a full interval.
    clock.Advance(6s);
    // The hand turn at 6 s goes to spread 5; the next automatic turn comes 10 s after it, not 4 s.
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    clock.Advance(9s);
    EXPECT_EQ(CurYe(*book), 5);
    clock.Advance(1s);
    EXPECT_EQ(CurYe(*book), 7);

    ASSERT_NE(MenuItem(*book, "自动翻页(10秒)"), nullptr);
    EXPECT_TRUE(MenuItem(*book, "自动翻页(10秒)")->isChecked());
    // Ctrl+A stops turning: 20 s later the spread is unchanged and the menu item is no longer
    // checked.
    QTest::keyClick(book.get(), Qt::Key_A, Qt::ControlModifier);
    clock.Advance(20s);
    EXPECT_EQ(CurYe(*book), 7);
    EXPECT_FALSE(MenuItem(*book, "自动翻页(10秒)")->isChecked());
}

// While a message box of the program is open the countdown goes on but nothing turns; the
// first tick after it closes turns the page.
TEST_F(AutoPageTurningTest, NoTurnWhileAMessageBoxIsOpen) {
    auto book = StartOnNovel(10);
    QTest::keyClick(book.get(), Qt::Key_A);
    // The clock moves 25 s while the box is open, and the spread stays at 1.
    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        clock.Advance(25s);
        EXPECT_EQ(CurYe(*book), 1);
        box->accept();
    });
    ShowInfo(book.get(), "a message");
    // Five more seconds bring the count to 30 s, yet only one turn happens, from 1 to 3.
    clock.Advance(5s);
    EXPECT_EQ(CurYe(*book), 3);
}

TEST_F(AutoPageTurningTest, TheLastSpreadIsDrawnAgainAndAgain) {
    auto book = StartOnNovel(10);
    QTest::keyClick(book.get(), Qt::Key_End);
    const int last = CurYe(*book);
    QTest::keyClick(book.get(), Qt::Key_A);
    // Three whole intervals pass, and the spread stays on the last one.
    clock.Advance(30s);
    EXPECT_EQ(CurYe(*book), last);
    EXPECT_EQ(clock.ActiveTimers(), 2); // the page timer goes on, beside the clock's
}

TEST_F(AutoPageTurningTest, TheTestProposesTheSecondsTakenAndTurnsAtOnce) {
    auto book = StartOnNovel(10);
    QTest::keyClick(book.get(), Qt::Key_Z);
    EXPECT_EQ(MenuItem(*book, "结束自动翻页测试...") != nullptr, true);
    // The 42 s spent before the test ends become the proposed interval.
    clock.Advance(42s);
    EXPECT_EQ(EndTest(*book, true), "自动翻页时间为42秒？");
    EXPECT_TRUE(book->Options().AutoPageMove);
    EXPECT_EQ(book->Options().AutoPageMoveTime, 42);
    // Answering Ok turns at once, from 1 to 3, and then every 42 s after that.
    EXPECT_EQ(CurYe(*book), 3);
    clock.Advance(42s);
    EXPECT_EQ(CurYe(*book), 5);
    EXPECT_NE(MenuItem(*book, "开始自动翻页测试"), nullptr);
}

TEST_F(AutoPageTurningTest, TheTestStopsAtAThousandSecondsAndCancelKeepsTheInterval) {
    auto book = StartOnNovel(10);
    QTest::keyClick(book.get(), Qt::Key_Z);
    // At 1500 s the proposal stops at 1000. Cancel keeps the interval of 10, leaves turning off,
    // and turns nothing.
    clock.Advance(1500s);
    EXPECT_EQ(EndTest(*book, false), "自动翻页时间为1000秒？");
    EXPECT_EQ(book->Options().AutoPageMoveTime, 10);
    EXPECT_FALSE(book->Options().AutoPageMove);
    EXPECT_EQ(CurYe(*book), 1);
}

// A test ended at once proposes 0: turning is on, and nothing ever turns.
TEST_F(AutoPageTurningTest, AnIntervalOfNoSecondsTurnsNothing) {
    auto book = StartOnNovel(10);
    QTest::keyClick(book.get(), Qt::Key_Z);
    EXPECT_EQ(EndTest(*book, true), "自动翻页时间为0秒？");
    EXPECT_TRUE(book->Options().AutoPageMove);
    clock.Advance(100s);
    EXPECT_EQ(CurYe(*book), 1);
    // The menu item carries the new interval of 0 in its text.
    EXPECT_NE(MenuItem(*book, "自动翻页(0秒)"), nullptr);
}

} // namespace
} // namespace pageloom
