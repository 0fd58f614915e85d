/*
 * Checks that QtClock tells the system time within a second and that its timers fire only from the
 * Qt event loop, each interval, until the callback stops them.
 */
#include "platform/QtClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(QtClock, TimersRunOnTheEventLoopUntilStopped) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QtClock clock;
    EXPECT_LE(std::chrono::abs(clock.Now() - std::chrono::system_clock::now()),
              std::chrono::seconds(1));
    int ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = clock.CreateTimer([&] {
        if (++ticks == 3)
            timer->Stop();
    });
    timer->Start(std::chrono::milliseconds(1));
    EXPECT_TRUE(timer->IsActive());
    EXPECT_EQ(ticks, 0); // never inside Start
    // The deadline bounds the wait, so a timer that never stops fails the test instead of hanging
    // it.
    QDeadlineTimer deadline(5000);
    while (timer->IsActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer->IsActive());
}

} // namespace
} // namespace pageloom
