// Time for everything that happens on its own after a while: the digit delay of the recent-file
// keys, automatic page turning, the clock and its reminders, the bookstore's probes. The
// programs run their timers on the event loop; tests use a clock they move by hand, so no test
// waits for real time to pass.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace pageloom {

// A repeating timer. Its handler runs on the program's thread, never inside Start or Stop.
class Timer {
public:
    virtual ~Timer() = default;

    // (Re)starts the timer: the handler runs every `interval` (> 0) until Stop().
    virtual void Start(std::chrono::milliseconds interval) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    // The wall-clock time now.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // A stopped timer that runs `onTimeout` each time it fires. The clock must outlive it.
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) = 0;
};

} // namespace pageloom
