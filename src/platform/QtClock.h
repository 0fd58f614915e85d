// The clock of the running programs: the system time and timers on Qt's event loop.
#pragma once

#include "core/ports/Clock.h"

namespace pageloom {

class QtClock : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;
};

} // namespace pageloom
