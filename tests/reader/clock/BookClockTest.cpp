/*
 * Drives the book window's clock panel through BookFixture. It covers the T keys that show and
 * hide the panel, reminders that fire as the fixture's `clock` is advanced, the reminder dialog
 * reached from the panel's context menu, and dragging the panel with the mouse. Time moves only
 * when a test calls clock.Advance, so each reminder second is reached on purpose. Modal boxes and
 * dialogs are answered by a ModalDriver callback that must already exist when the box opens, and
 * each driver is scoped to the steps whose dialogs it should see.
 */
#include "reader/clock/BookClock.h"

#include "reader/clock/TFormAlarm.h"
#include "reader/engine/session/AlarmClock.h"
#include "widgets/MessageBoxes.h"

#include "BookFixture.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace pageloom {
namespace {

class BookClockTest : public BookFixture {
protected:
    // Finds the clock by its 60×20 size, the only trait the tests key on. It returns nullptr when
    // no label of the book has that size, and the callers' ASSERT_NE turns that into a failure.
    QLabel* Panel(TFormMain& book) {
        for (QLabel* label : book.findChildren<QLabel*>())
            if (label->size() == QSize(60, 20))
                return label;
        return nullptr;
    }
    // Reminder 1, due `seconds` from now.
    void SetReminder(TFormMain& book, std::chrono::seconds in) {
        // ReadClock gives the second of the day the clock will show at the due instant, so slot 0
        // matches it exactly. The fields are enabled, second of day and text, in AlarmSetting's
        // order.
        const int second = ReadClock(clock.Now() + in).secondOfDay;
        book.Options().alarms[0] = {true, second, "该休息了"};
    }
    // "定时提醒..." from the clock's own menu, as a right click on the clock opens it; `drive`
    // runs on the dialog.
    static void OpenAlarmDialog(QLabel* panel, std::function<void(TFormAlarm*)> drive) {
        const QPoint at(10, 10);
        // A synthetic context event with the Mouse reason at (10, 10) of the panel, with its
        // global position mapped, makes the panel open its popup as a real right click would.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &request);
        // The popup is looked up as the application's active popup. ASSERT_NE returns from this
        // void helper, so a missing menu ends the step before any click.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* item = menu->actions().value(0);
        ASSERT_EQ(item->text(), "定时提醒...");
        // The driver is built before the click because choosing the item opens the modal dialog
        // during the click. It lives until the helper returns.
        ModalDriver<TFormAlarm> driver(std::move(drive));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
};

TEST_F(BookClockTest, TheClockShowsTheTimeAndTheKeyTTogglesIt) {
    auto book = Start();
    QLabel* panel = Panel(*book);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // The first T both shows the clock and sets ShowTime, and the panel appears in the corner at
    // (1, 1).
    QTest::keyClick(book.get(), Qt::Key_T);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(book->Options().ShowTime);
    EXPECT_EQ(panel->pos(), QPoint(1, 1));
    // After one second the label shows the time and its tooltip the date, both formatted as
    // ReadClock formats the current instant.
    clock.Advance(1s);
    const ClockReading now = ReadClock(clock.Now());
    EXPECT_EQ(panel->text().toStdString(), now.time);
    EXPECT_EQ(panel->toolTip().toStdString(), now.date);
    QTest::keyClick(book.get(), Qt::Key_T);
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClick(book.get(), Qt::Key_T);
    QTest::keyClick(book.get(), Qt::Key_T, Qt::ControlModifier); // "不显示时间" only hides
    EXPECT_FALSE(panel->isVisible());
    // A second Ctrl+T leaves the clock hidden, unlike T, which toggles.
    QTest::keyClick(book.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(panel->isVisible());
}

// A reminder fires in its second, once, with the clock hidden; the book comes to the front.
TEST_F(BookClockTest, AReminderFiresInItsSecond) {
    auto book = Start();
    SetReminder(*book, 3s);
    clock.Advance(2s);
    // The book is hidden so the test can see the reminder bring it back.
    book->hide();
    QString shown;
    {
        // This driver lives only for the one-second step that reaches the due second, so it
        // records that reminder's text and closes it.
        ModalDriver<QMessageBox> driver([&](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        clock.Advance(1s);
    }
    EXPECT_EQ(shown.toStdString(), AlarmMessage(ReadClock(clock.Now()).time, "该休息了"));
    EXPECT_TRUE(book->isVisible());
    // From here every box counts. The ShowInfo box makes one, so any reminder in the next five
    // seconds would raise `more` above 1.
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
        // Advancing the clock inside the open box carries it past the due second while a dialog of
        // the program is showing. The ten seconds after it must not bring the reminder back
        // either.
        clock.Advance(5s);
        box->accept();
    });
    ShowInfo(book.get(), "a dialog of the program");
    clock.Advance(10s);
    EXPECT_EQ(boxes, 1);
}

// The dialog shows the four reminders; OK takes what was changed, Cancel nothing.
TEST_F(BookClockTest, TheReminderDialogEditsTheFourReminders) {
    auto book = Start();
    QTest::keyClick(book.get(), Qt::Key_T);
    QLabel* panel = Panel(*book);
    auto& alarms = book->Options().alarms;
    // Slot 0 is 9:05:07, stored as 32,707 seconds of the day, and slot 2 is the last second of a
    // day, 86,399.
    alarms = {AlarmSetting{true, 9 * 3600 + 5 * 60 + 7, "起来"}, AlarmSetting{false, 0, ""},
              AlarmSetting{true, 23 * 3600 + 59 * 60 + 59, "睡觉"}, AlarmSetting{false, 60, "x"}};
    // Flattens the four settings into tuples so a whole snapshot is compared in one expectation.
    const auto Values = [&] {
        std::vector<std::tuple<bool, int, std::string>> values;
        for (const AlarmSetting& a : alarms)
            values.emplace_back(a.enabled, a.secondOfDay, a.text);
        return values;
    };
    const auto before = Values();

    // Fields are changed in the dialog and then rejected, which must leave the settings as before.
    OpenAlarmDialog(panel, [](TFormAlarm* form) {
        EXPECT_EQ(form->windowTitle(), "定时提醒");
        EXPECT_TRUE(form->CheckBoxAlarm[0]->isChecked());
        EXPECT_EQ(form->TimeAlarm[0]->time(), QTime(9, 5, 7));
        EXPECT_EQ(form->EditAlarm[0]->text(), "起来");
        EXPECT_FALSE(form->CheckBoxAlarm[1]->isChecked());
        EXPECT_EQ(form->TimeAlarm[2]->time(), QTime(23, 59, 59));
        EXPECT_EQ(form->EditAlarm[3]->text(), "x");
        form->CheckBoxAlarm[3]->setChecked(true);
        form->TimeAlarm[3]->setTime(QTime(12, 30, 0));
        form->EditAlarm[3]->selectAll();
        QTest::keyClicks(form->EditAlarm[3], "lunch");
        form->reject();
    });
    EXPECT_EQ(Values(), before);

    Reactivate(*book);
    OpenAlarmDialog(panel, [](TFormAlarm* form) {
        form->CheckBoxAlarm[0]->setChecked(false);
        form->TimeAlarm[1]->setTime(QTime(6, 0, 1));
        form->EditAlarm[1]->setFocus();
        QTest::keyClicks(form->EditAlarm[1], "up");
        // Return, sent while an edit has focus, accepts the dialog.
        QTest::keyClick(form, Qt::Key_Return);
    });
    auto after = before;
    std::get<bool>(after[0]) = false;
    // Slot 1 keeps its unchecked box and takes 6:00:01 (6 × 3600 + 1 = 21,601 seconds) and the
    // typed text. Slots 2 and 3 stay as they were.
    after[1] = {false, 6 * 3600 + 1, "up"};
    EXPECT_EQ(Values(), after);
}

// The left button drags the clock anywhere on the book, never off it, and turns no page where
// it lets go; the next layout puts the clock back in its corner.
TEST_F(BookClockTest, TheClockIsDraggedOverTheBook) {
    auto book = Start({Novel("a.txt", 400)});
    QTest::keyClick(book.get(), Qt::Key_PageDown);
    QTest::keyClick(book.get(), Qt::Key_T);
    QLabel* panel = Panel(*book);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // The panel is grabbed at (5, 5) while it sits at (1, 1), so a move to (105, 45) carries it by
    // (100, 40), to (101, 41).
    QTest::mouseMove(panel, QPoint(105, 45));
    EXPECT_EQ(panel->pos(), QPoint(101, 41));
    // Far past the bottom-right, the panel stops flush with the book's corner. Far to the left, it
    // stops at x 0.
    QTest::mouseMove(panel, QPoint(5 + 2 * book->width(), 5 + 2 * book->height()));
    EXPECT_EQ(panel->geometry().bottomRight(), book->rect().bottomRight());
    QTest::mouseMove(panel, QPoint(-2 * book->width(), 5));
    EXPECT_EQ(panel->x(), 0);
    // With the grab point 5 pixels in, releasing at width/2 + 5 puts the panel's left edge at
    // width/2.
    QTest::mouseMove(panel, QPoint(book->width() / 2 + 5, 25));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(book->width() / 2 + 5, 25));
    const QPoint dropped = panel->pos();
    EXPECT_EQ(dropped.x(), book->width() / 2); // let go on the right page
    // A plain click afterwards neither moves the panel nor turns a page, so CurYe stays at 3.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel->pos(), dropped);
    EXPECT_EQ(CurYe(*book), 3);

    // A right-button drag does not move the panel. Any popup it opened is closed so the resize
    // below runs without it.
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(panel, QPoint(40, 40));
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(panel->pos(), dropped);
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();

    // The resize lays the book out again, and processEvents lets that layout run before the panel
    // is checked back at (1, 1).
    book->resize(700, 450);
    QApplication::processEvents();
    EXPECT_EQ(panel->pos(), QPoint(1, 1));
}

} // namespace
} // namespace pageloom
