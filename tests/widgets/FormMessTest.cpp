/*
 * Tests of TFormMess as the progress window of a book widget: its fixed size, frameless flag and
 * blue palette, and that a step driven through a ProgressScope that finishes at once moves the bar
 * to its end, never shows the window and leaves no timer running.
 */
#include "widgets/FormMess.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(FormMess, IsTheBorderlessBlueWindowOfTheSystem) {
    QWidget book;
    TFormMess mess(&book);
    EXPECT_EQ(mess.size(), QSize(344, 249));
    EXPECT_TRUE(mess.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(mess.palette().color(QPalette::Window), QColor(177, 183, 233));
}

TEST(FormMess, AStepOverInABlinkShowsNoWindow) {
    QWidget book;
    book.show();
    TFormMess mess(&book);
    Progress& progress = mess;
    {
        ProgressScope scope(progress, 299, "处理文本");
        EXPECT_EQ(mess.labelText(), "处理文本");
        for (int i = 1; i <= 299; ++i)
            scope.Step(i);
        EXPECT_EQ(mess.findChild<QProgressBar*>()->value(), 299);
        EXPECT_FALSE(mess.isVisible());
    }
    EXPECT_FALSE(mess.isVisible());
    // Nothing is left to show the window once the step is over.
    for (const QTimer* timer : mess.findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace pageloom
