#include "reader/clock/BookClock.h"

#include "reader/engine/session/AlarmClock.h"
#include "widgets/MessageBoxes.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace pageloom {
namespace {

class BookClockTest : public BookFixture {
protected:
    QLabel* Panel(TFormMain& book) {
        for (QLabel* label : book.findChildren<QLabel*>())
            if (label->size() == QSize(60, 20))
                return label;
        return nullptr;
    }
    // Reminder 1, due `seconds` from now.
    void SetReminder(TFormMain& book, std::chrono::seconds in) {
        const int second = ReadClock(clock.Now() + in).secondOfDay;
        book.Options().alarms[0] = {true, second, "该休息了"};
    }
};

TEST_F(BookClockTest, TheClockShowsTheTimeAndTheKeyTTogglesIt) {
    auto book = Start();
    QLabel* panel = Panel(*book);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(book.get(), Qt::Key_T);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(book->Options().ShowTime);
    EXPECT_EQ(panel->pos(), QPoint(1, 1));
    clock.Advance(1s);
    const ClockReading now = ReadClock(clock.Now());
    EXPECT_EQ(panel->text().toStdString(), now.time);
    EXPECT_EQ(panel->toolTip().toStdString(), now.date);
    QTest::keyClick(book.get(), Qt::Key_T);
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(book.get(), Qt::Key_T);
    QTest::keyClick(book.get(), Qt::Key_T, Qt::ControlModifier); // "不显示时间" only hides
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(book.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
}

// A reminder fires in its second, once, with the clock hidden; the book comes to the front.
TEST_F(BookClockTest, AReminderFiresInItsSecond) {
    auto book = Start();
    SetReminder(*book, 3s);
    clock.Advance(2s);
    book->hide();
    QString shown;
    {
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        clock.Advance(1s);
    }
    EXPECT_EQ(shown.toStdString(), AlarmMessage(ReadClock(clock.Now()).time, "该休息了"));
    EXPECT_TRUE(book->isVisible());
    int more = 0;
    ModalDriver<QMessageBox> none([&](QMessageBox* box) {
        ++more;
        box->accept();
    });
    ShowInfo(book.get(), "the next seconds bring no reminder");
    clock.Advance(5s);
    EXPECT_EQ(more, 1); // only the box this test showed
}

// A reminder whose second passes while a dialog of the program is open does not fire.
TEST_F(BookClockTest, NoReminderWhileADialogIsOpen) {
    auto book = Start();
    SetReminder(*book, 3s);
    int boxes = 0;
    ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
        ++boxes;
        clock.Advance(5s);
        box->accept();
    });
    ShowInfo(book.get(), "a dialog of the program");
    clock.Advance(10s);
    EXPECT_EQ(boxes, 1);
}

} // namespace
} // namespace pageloom
