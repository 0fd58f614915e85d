/*
 * Checks that ReadClock turns a local time into a zero-padded clock string, a Chinese date with
 * its weekday, and the seconds since local midnight. It also checks that AlarmMessage puts the
 * time and the note on two CRLF-separated lines.
 */
#include "reader/engine/session/AlarmClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace pageloom {
namespace {

// Builds the time point from local calendar fields with mktime. tm_isdst = -1 lets mktime decide
// daylight saving, so the cases hold in any time zone.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int h, int m, int s) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = h;
    local.tm_min = m;
    local.tm_sec = s;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(AlarmClockTest, TheClockReadsTimeAndDateAsShown) {
    const struct {
        std::chrono::system_clock::time_point at;
        const char* time;
        const char* date;
        int secondOfDay;
    } cases[] = {
        {LocalTime(2024, 5, 9, 9, 5, 7), "09:05:07", "2024年5月9日 星期四", 9 * 3600 + 5 * 60 + 7},
        {LocalTime(2024, 5, 12, 23, 59, 59), "23:59:59", "2024年5月12日 星期日", 86399},
        {LocalTime(2026, 12, 1, 0, 0, 0), "00:00:00", "2026年12月1日 星期二", 0},
    };
    for (const auto& c : cases) {
        const ClockReading reading = ReadClock(c.at);
        EXPECT_EQ(reading.time, c.time);
        EXPECT_EQ(reading.date, c.date);
        EXPECT_EQ(reading.secondOfDay, c.secondOfDay);
    }
    EXPECT_EQ(AlarmMessage("09:05:07", "喝茶"), "现在时间是 09:05:07\r\nYarrow提醒您：喝茶");
}

} // namespace
} // namespace pageloom
