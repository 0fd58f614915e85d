#include "widgets/TFormMess.h"

#include "ManualClock.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace pageloom {
namespace {

using namespace std::chrono_literals;

QProgressBar* Bar(const TFormMess& mess) {
    return mess.Window()->findChild<QProgressBar*>();
}

// When the window first shows, by how long the step has run and how far it came: Qt's rule
// for progress dialogs. Each position comes `every` after the one before.
TEST(TFormMess, ShowsOnlyForAStepThatRunsLongerThanTheDelay) {
    struct Case {
        const char* name;
        int max;
        std::chrono::milliseconds every;
        int shownAt; // the first position that shows the window; 0: never shown
    };
    const Case cases[] = {
        {"over in no time", 299, 0ms, 0},
        {"steady 90 ms: the estimate stays below the delay", 10, 9ms, 0},
        {"slow start: after 50 ms what is left will take long", 10, 20ms, 3},
        {"just under the delay at every estimate, then past it", 120, 1ms, 100},
        {"one position of 100 ms", 1, 100ms, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget book;
        book.show();
        ManualClock clock;
        TFormMess mess(&book, clock);
        int shownAt = 0;
        {
            ProgressScope scope(mess, c.max, "处理文本");
            for (int i = 1; i <= c.max; ++i) {
                clock.Advance(c.every);
                scope.Step(i);
                if (!shownAt && mess.Window() && mess.Window()->isVisible())
                    shownAt = i;
            }
        }
        EXPECT_EQ(shownAt, c.shownAt);
        if (c.shownAt == 0) {
            // Nothing was made: no window, no widget at all below the book.
            EXPECT_EQ(mess.Window(), nullptr);
            EXPECT_TRUE(book.findChildren<QWidget*>().isEmpty());
        } else {
            EXPECT_FALSE(mess.Window()->isVisible());
        }
        EXPECT_EQ(clock.ActiveTimers(), 0);
    }
}

TEST(TFormMess, IsTheBorderlessBlueWindowOfTheSystemCentredOnTheBook) {
    QWidget book;
    book.setGeometry(200, 100, 600, 400);
    book.show();
    ManualClock clock;
    TFormMess mess(&book, clock);

    mess.InitShowMess(0, 50, "打开文件");
    clock.Advance(120ms);
    mess.ShowMessPos(5);
    QWidget* window = mess.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(344, 249));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(177, 183, 233));
    EXPECT_EQ(window->findChild<QLabel*>()->text(), "打开文件");
    EXPECT_EQ(window->frameGeometry().center(), book.frameGeometry().center());
    EXPECT_EQ(Bar(mess)->minimum(), 0);
    EXPECT_EQ(Bar(mess)->maximum(), 50);
    EXPECT_EQ(Bar(mess)->value(), 5);

    // The bar follows at most every RepaintMs.
    clock.Advance(10ms);
    mess.ShowMessPos(6);
    EXPECT_EQ(Bar(mess)->value(), 5);
    clock.Advance(20ms);
    mess.ShowMessPos(7);
    EXPECT_EQ(Bar(mess)->value(), 7);
    mess.CloseShowMess();
    EXPECT_FALSE(window->isVisible());

    // The window is kept for later steps: a short one leaves it hidden, a long one shows it
    // with its own caption and range.
    mess.InitShowMess(0, 10, "处理文本");
    for (int i = 1; i <= 10; ++i)
        mess.ShowMessPos(i);
    mess.CloseShowMess();
    EXPECT_FALSE(window->isVisible());
    mess.InitShowMess(0, 3, "分页");
    clock.Advance(150ms);
    mess.ShowMessPos(1);
    EXPECT_EQ(mess.Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>()->text(), "分页");
    EXPECT_EQ(Bar(mess)->maximum(), 3);
    EXPECT_EQ(Bar(mess)->value(), 1);

    // A step that opens while the window shows keeps it up with its own caption.
    mess.InitShowMess(0, 8, "保存文件");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>()->text(), "保存文件");
    EXPECT_EQ(Bar(mess)->value(), 0);
    mess.CloseShowMess();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace pageloom
