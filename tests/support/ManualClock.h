// A clock for tests that moves only when the test moves it: timers fire inside Advance, in the
// order they fall due, so a timer's effect is tested without waiting for real time.
#pragma once

#include "core/ports/Clock.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace pageloom {

class ManualClock : public Clock {
public:
    using Duration = std::chrono::milliseconds;

    explicit ManualClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}

    std::chrono::system_clock::time_point Now() const override { return now_; }

    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override {
        return std::make_unique<ManualTimer>(*this, std::move(onTimeout));
    }

    // Moves the time forward by `step`, firing every timer that falls due on the way (a
    // repeating timer as often as it falls due), earliest first.
    void Advance(Duration step) {
        const auto end = now_ + step;
        while (ManualTimer* next = NextDue(end)) {
            now_ = next->due;
            next->due += next->interval;
            next->onTimeout();
        }
        now_ = end;
    }

    // Timers created and not yet destroyed that are running.
    int ActiveTimers() const {
        return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                              [](const ManualTimer* t) { return t->active; }));
    }

private:
    struct ManualTimer : Timer {
        ManualTimer(ManualClock& clock, std::function<void()> handler)
            : clock(clock), onTimeout(std::move(handler)) {
            clock.timers_.push_back(this);
        }
        ~ManualTimer() override { std::erase(clock.timers_, this); }
        void Start(std::chrono::milliseconds every) override {
            assert(every.count() > 0);
            interval = every;
            due = clock.now_ + every;
            active = true;
        }
        void Stop() override { active = false; }
        bool IsActive() const override { return active; }

        ManualClock& clock;
        std::function<void()> onTimeout;
        Duration interval{0};
        std::chrono::system_clock::time_point due{};
        bool active = false;
    };

    ManualTimer* NextDue(std::chrono::system_clock::time_point end) const {
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_)
            if (t->active && t->due <= end && (!next || t->due < next->due))
                next = t;
        return next;
    }

    std::chrono::system_clock::time_point now_;
    std::vector<ManualTimer*> timers_;
};

} // namespace pageloom
