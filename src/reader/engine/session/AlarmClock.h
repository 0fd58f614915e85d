// The texts of the book's clock and of its reminders.
#pragma once

#include "reader/engine/session/Settings.h"

#include <chrono>
#include <string>

namespace pageloom {

// A moment as the clock shows it, in local time.
struct ClockReading {
    std::string time; // "HH:MM:SS", 24-hour, two digits each
    std::string date; // "2024年5月9日 星期四"
    int secondOfDay = 0;
};

ClockReading ReadClock(std::chrono::system_clock::time_point now);

// The message of a reminder: "现在时间是 HH:MM:SS", CR LF, "Yarrow提醒您：" and its text.
std::string AlarmMessage(const std::string& clockTime, const std::string& text);

} // namespace pageloom
