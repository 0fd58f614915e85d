// The clock on the book: the time to the second, the date as its tooltip, and the four daily
// reminders that bring the book to the front with their text. It runs, and reminders fire,
// while the clock or the whole book is hidden.
#pragma once

#include "core/ports/Clock.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QLabel>
#include <QMenu>

#include <memory>

namespace pageloom {

class BookClock {
public:
    // `window` and `clock` must outlive this; the panel, menu and commands belong to the book.
    BookClock(BookWindow& window, Clock& clock);

    QLabel* PanelShowTime;
    QMenu* MenuTime;        // the clock's own menu (right button)
    Command* ItemShowAlarm; // "定时提醒..."
    Command* ItemShowTime;  // "不显示时间" (Ctrl+T)
    Command* ToggleTime;    // the key T: shows a hidden clock, hides a shown one

    // The setting "显示时间" and the panel's visibility.
    void ShowTime(bool show);
    void ItemShowAlarmClick();
    // The top-left corner of the book, whatever its size.
    void Place();
    // Each second: the time and date, then the reminders due since the last tick, unless a
    // dialog or message box of the program is open.
    void TimeShowTimeTimer();

private:
    BookWindow& window_;
    Clock& clock_;
    std::unique_ptr<Timer> TimeShowTime;
    int lastSecond_; // the second of day of the last tick
};

} // namespace pageloom
