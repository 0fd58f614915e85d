/*
 * Builds the clock's texts from a system-clock moment. ReadClock converts it to local time once
 * and derives the second of the day, the time string and a Chinese date line from it. AlarmMessage
 * puts a reminder's text behind a time string.
 */
#include "reader/engine/session/AlarmClock.h"

#include <ctime>

namespace pageloom {

ClockReading ReadClock(std::chrono::system_clock::time_point now) {
    static const char* const weekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    ClockReading reading;
    // Example: 13:05:09 gives 13*3600 + 5*60 + 9 = 47109, and FormatTimeOfDay builds the time text
    // from this number alone.
    reading.secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    reading.time = FormatTimeOfDay(reading.secondOfDay);
    reading.date = std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) +
                   "月" + std::to_string(local.tm_mday) + "日 星期" + weekdays[local.tm_wday];
    return reading;
}

std::string AlarmMessage(const std::string& clockTime, const std::string& text) {
    return "现在时间是 " + clockTime + "\r\nYarrow提醒您：" + text;
}

} // namespace pageloom
