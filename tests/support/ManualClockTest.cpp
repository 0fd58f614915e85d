/*
 * Checks the test clock: timers fire only inside Advance, earliest due first, and a handler may
 * stop its own timer.
 */
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace pageloom {
namespace {

using std::chrono::milliseconds;

TEST(ManualClock, TimersFireInTheOrderTheyFallDue) {
    ManualClock clock;
    std::string fired;
    auto fast = clock.CreateTimer([&] { fired += 'f'; });
    auto slow = clock.CreateTimer([&] { fired += 's'; });
    fast->Start(milliseconds(300));
    slow->Start(milliseconds(500));
    // At 299 ms the clock is one millisecond short of the fast timer's first due time, so nothing
    // fires.
    clock.Advance(milliseconds(299));
    EXPECT_EQ(fired, "");
    clock.Advance(milliseconds(1001)); // to 1300: f300 s500 f600 f900 s1000 f1200
    EXPECT_EQ(fired, "fsffsf");
    EXPECT_EQ(clock.Now().time_since_epoch(), milliseconds(1300));
}

TEST(ManualClock, AHandlerCanStopOrRestartTimers) {
    ManualClock clock;
    int ticks = 0;
    std::unique_ptr<Timer> once;
    once = clock.CreateTimer([&] {
        ++ticks;
        // Advance clears nothing itself, so this Stop is what keeps the timer from firing again at
        // 200, 300 and so on.
        once->Stop();
    });
    once->Start(milliseconds(100));
    clock.Advance(milliseconds(1000));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(once->IsActive());

    once->Start(milliseconds(100)); // counts from now
    clock.Advance(milliseconds(99));
    EXPECT_EQ(ticks, 1);
    // At 1101 ms the restarted timer falls due.
    clock.Advance(milliseconds(1));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

} // namespace
} // namespace pageloom
