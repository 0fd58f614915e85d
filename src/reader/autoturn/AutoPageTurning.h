// Automatic page turning: the book turns a spread every so many seconds while the underline
// guide walks down its lines, and the page-turn test measures a reader's pace to set that
// interval. Owns "自动翻页" and "开始自动翻页测试" and the three timers.
#pragma once

#include "core/ports/Clock.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <chrono>
#include <memory>

namespace pageloom {

class PageView;

class AutoPageTurning {
public:
    // Everything given must outlive this; the commands belong to the book.
    AutoPageTurning(BookWindow& window, PageView& view, Clock& clock);

    Command* ItemAutoPageMove; // "自动翻页(N秒)" (Ctrl+A), checked while turning is on
    Command* ItemRecordTime; // "开始自动翻页测试" / "结束自动翻页测试..." (Ctrl+Z)

    // Each time the main menu opens: the check mark and the two captions.
    void UpdateMainMenu();

    void ItemAutoPageMoveClick();
    void ItemRecordTimeClick();

    // Both timers stop and start again as the settings say, each from a full interval: after
    // every page change and when editing ends.
    void Rearm();
    // Both timers stop (editing begins); the settings stay.
    void StopTimers();
    // A search hit: turning is switched off in the settings and its timers stop.
    void SwitchOff();

    // The page-turn test: running, and the seconds counted so far.
    bool RecordRunning() const { return RecordRunning_; }
    int RecordCount() const { return RecordCount_; }

    static constexpr int MaxRecordSeconds = 1000;

private:
    std::chrono::milliseconds PageInterval() const;
    std::chrono::milliseconds UnderlineInterval() const;
    void StartTimers();
    void TimeAutoPageMoveTimer();
    void TimeRecordTimer();

    BookWindow& window_;
    PageView& view_;
    std::unique_ptr<Timer> TimeAutoPageMove;
    std::unique_ptr<Timer> TimeAutoUnderLine;
    std::unique_ptr<Timer> TimeRecord;
    bool RecordRunning_ = false;
    int RecordCount_ = 0;
};

} // namespace pageloom
