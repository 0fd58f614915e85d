/*
 * Turns spreads automatically with three timers: one turns a spread every AutoPageMoveTime
 * seconds, one steps the underline guide between turns, and one counts seconds while the person
 * times a spread to set that interval. Both turning timers are started only by StartTimers, which
 * checks the setting and edit mode. Toggling the command, the timing test and the window's
 * edit-mode changes all stop the timers and restart them through it.
 */
#include "reader/autoturn/AutoPageTurning.h"

#include "reader/pageview/PageView.h"
#include "widgets/MessageBoxes.h"

#include <algorithm>

namespace pageloom {

AutoPageTurning::AutoPageTurning(BookWindow& window, PageView& view, Clock& clock)
    : ItemAutoPageMove(new Command(window.Widget(), "自动翻页", QKeySequence("Ctrl+A"),
                                   [this] { ItemAutoPageMoveClick(); })),
      ItemRecordTime(new Command(window.Widget(), "开始自动翻页测试", QKeySequence("Ctrl+Z"),
                                 [this] { ItemRecordTimeClick(); })),
      window_(window), view_(view),
      TimeAutoPageMove(clock.CreateTimer([this] { TimeAutoPageMoveTimer(); })),
      TimeAutoUnderLine(clock.CreateTimer([this] { view_.MoveUnderLine(1, true); })),
      TimeRecord(clock.CreateTimer([this] { TimeRecordTimer(); })) {
    // Only the turning command is checkable; its check mark is copied from the setting in
    // UpdateMainMenu.
    ItemAutoPageMove->setCheckable(true);
}

void AutoPageTurning::UpdateMainMenu() {
    const Settings& settings = window_.Options();
    ItemAutoPageMove->setChecked(settings.AutoPageMove);
    ItemAutoPageMove->setText(QString("自动翻页(%1秒)").arg(settings.AutoPageMoveTime));
    ItemRecordTime->setText(RecordRunning_ ? "结束自动翻页测试..." : "开始自动翻页测试");
}

// The interval of a spread, and of one step of the guide: 2 x (L + 2) steps a spread.
std::chrono::milliseconds AutoPageTurning::PageInterval() const {
    return std::chrono::milliseconds(window_.Options().AutoPageMoveTime * 1000);
}

std::chrono::milliseconds AutoPageTurning::UnderlineInterval() const {
    const int lines = window_.Session().book.pages().PageLines();
    // Integer steps: 30 seconds and 13 lines give 30000 / 15 / 2 = 1000 ms; an interval of 0
    // seconds gives 0, and StartTimers then skips that timer.
    return std::chrono::milliseconds(window_.Options().AutoPageMoveTime * 1000 / (lines + 2) / 2);
}

// A timer of no interval never fires: turning is on, but nothing turns.
void AutoPageTurning::StartTimers() {
    const Settings& settings = window_.Options();
    if (!settings.AutoPageMove || window_.Session().book.EditMode())
        return;
    // AutoPageMoveTime of 0 gives a zero interval, so the timer is not started.
    if (PageInterval().count() > 0)
        TimeAutoPageMove->Start(PageInterval());
    if (settings.switches.UnderLine && UnderlineInterval().count() > 0)
        TimeAutoUnderLine->Start(UnderlineInterval());
}

void AutoPageTurning::StopTimers() {
    TimeAutoPageMove->Stop();
    TimeAutoUnderLine->Stop();
}

void AutoPageTurning::Rearm() {
    StopTimers();
    StartTimers();
}

void AutoPageTurning::SwitchOff() {
    window_.Options().AutoPageMove = false;
    StopTimers();
}

void AutoPageTurning::ItemAutoPageMoveClick() {
    StopTimers();
    Settings& settings = window_.Options();
    settings.AutoPageMove = !settings.AutoPageMove;
    StartTimers();
    if (settings.AutoPageMove && settings.switches.UnderLine)
        view_.PlaceGuide({});
}

// One spread on, unless a dialog of the program is open or a spread is being edited; the
// page change restarts both timers.
void AutoPageTurning::TimeAutoPageMoveTimer() {
    // A tick that finds a modal dialog open does nothing.
    if (ModalDialogOpen())
        return;
    TimeAutoUnderLine->Stop();
    const BookCore& book = window_.Session().book;
    if (!book.EditMode())
        window_.ChangeYe(book.pages().CurYe() + 2);
}

void AutoPageTurning::TimeRecordTimer() {
    // Counting stops at MaxRecordSeconds, so a forgotten test cannot grow the count further.
    if (RecordCount_ < MaxRecordSeconds)
        ++RecordCount_;
}

void AutoPageTurning::ItemRecordTimeClick() {
    if (!RecordRunning_) {
        RecordRunning_ = true;
        // Pages must not turn while the person times their reading, so turning stops and the count
        // restarts at 0.
        StopTimers();
        RecordCount_ = 0;
        TimeRecord->Start(std::chrono::seconds(1));
        return;
    }
    RecordRunning_ = false;
    TimeRecord->Stop();
    RecordCount_ = std::clamp(RecordCount_, 0, MaxRecordSeconds);
    if (!AskOkCancel(window_.Widget(), QString("自动翻页时间为%1秒？").arg(RecordCount_))) {
        // Cancel keeps the old setting and resumes turning as it was.
        StartTimers();
        return;
    }
    Settings& settings = window_.Options();
    settings.AutoPageMove = true;
    // A recorded 0 stores 0 seconds, so StartTimers starts no timer although turning is on.
    settings.AutoPageMoveTime = RecordCount_;
    StartTimers();
    // The reader has just finished the spread.
    if (RecordCount_ > 0)
        TimeAutoPageMoveTimer();
}

} // namespace pageloom
