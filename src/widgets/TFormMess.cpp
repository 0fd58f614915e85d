/*
 * Shows step progress in a frameless tool window and decides itself when to show it, reading time
 * from the given Clock. InitShowMess records the range, caption and start time. ShowMessPos does
 * nothing after CloseShowMess; otherwise it shows the window once LongEnough allows, then moves
 * the bar at most once every RepaintMs. CloseShowMess hides the window and returns the focus to
 * the book. The window is created on its first show and kept for later steps.
 */
#include "widgets/TFormMess.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

namespace pageloom {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

TFormMess::TFormMess(QWidget* book, const Clock& clock) : book_(book), clock_(clock) {}

TFormMess::~TFormMess() {
    // The window is a child of the book, so it is deleted here rather than lingering until the
    // book itself is destroyed.
    delete window_.data();
}

void TFormMess::InitShowMess(int min, int max, const std::string& caption) {
    open_ = true;
    min_ = min;
    max_ = max;
    caption_ = caption;
    // Time is measured from this point, so the delay counts from the start of the step, not from
    // its first position.
    started_ = clock_.Now();
    // A step that follows a shown one straight away keeps the window up.
    if (window_ && window_->isVisible()) {
        ShowWindow(min);
        // Resetting lastPaint_ holds back the next bar update for RepaintMs.
        lastPaint_ = started_;
    }
}

// Qt's rule for its progress dialogs: shown once the step has run the delay, or earlier when
// what is left of it will clearly take longer than that.
bool TFormMess::LongEnough(int position, milliseconds elapsed) const {
    if (elapsed >= ShowDelayMs)
        return true;
    if (elapsed <= EstimateAfterMs)
        return false;
    // `done` is at least 1, so a position at or below `min_` never divides by zero. The long long
    // values keep left * elapsed from overflowing an int.
    const long long done = std::max(1LL, static_cast<long long>(position) - min_);
    const long long left = static_cast<long long>(max_) - min_ - done;
    // Estimated time left is left * elapsed / done. For example, with a range of 0..100 at
    // position 25, that is 75 * elapsed / 25 = 3 * elapsed, so the window shows once 3 * elapsed
    // reaches ShowDelayMs.
    return left * elapsed.count() / done >= ShowDelayMs.count();
}

void TFormMess::ShowMessPos(int position) {
    if (!open_)
        return;
    const auto now = clock_.Now();
    if (!window_ || !window_->isVisible()) {
        if (!LongEnough(position, duration_cast<milliseconds>(now - started_)))
            return;
        ShowWindow(position);
    } else if (now - lastPaint_ >= RepaintMs) {
        CompPer->setValue(position); // repaints the bar when it moved
    } else {
        return;
    }
    // Records the time of both a first show and a bar update, so each one restarts the RepaintMs
    // throttle.
    lastPaint_ = now;
}

void TFormMess::CloseShowMess() {
    // Clearing `open_` makes any later ShowMessPos a no-op, even when the window never showed.
    open_ = false;
    if (!window_ || !window_->isVisible())
        return;
    window_->hide();
    // Raising and activating the book takes the focus back from the tool window that was just
    // hidden.
    if (book_ && book_->isVisible()) {
        book_->raise();
        book_->activateWindow();
    }
}

void TFormMess::CreateWindow() {
    // Created only on the first show and reused for every later step.
    window_ = new QWidget(book_, Qt::Tool | Qt::FramelessWindowHint);
    window_->setFixedSize(WindowSize);
    window_->setAutoFillBackground(true);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(Colour));
    window_->setPalette(palette);

    PanelMsgShow = new QLabel(window_);
    PanelMsgShow->setAlignment(Qt::AlignCenter);
    QFont font = PanelMsgShow->font();
    font.setPixelSize(18);
    PanelMsgShow->setFont(font);
    CompPer = new QProgressBar(window_);
    CompPer->setTextVisible(false);

    // The caption and the bar sit together in the middle of the window.
    const int margin = 32;
    const int gap = 24;
    const int labelHeight = PanelMsgShow->sizeHint().height();
    const int barHeight = CompPer->sizeHint().height();
    const int top = (WindowSize.height() - labelHeight - gap - barHeight) / 2;
    const int width = WindowSize.width() - 2 * margin;
    PanelMsgShow->setGeometry(margin, top, width, labelHeight);
    CompPer->setGeometry(margin, top + labelHeight + gap, width, barHeight);
}

void TFormMess::ShowWindow(int position) {
    if (!window_)
        CreateWindow();
    PanelMsgShow->setText(QString::fromStdString(caption_));
    CompPer->setRange(min_, max_);
    CompPer->setValue(position);
    CentreOnBook();
    window_->show();
    window_->raise();
    // Uses repaint rather than update because no events are processed while a step runs, so the
    // window has to draw now.
    window_->repaint();
}

void TFormMess::CentreOnBook() {
    if (!book_)
        return;
    const QRect b = book_->frameGeometry();
    // Uses the fixed WindowSize, which always equals the window's own size.
    window_->move(b.left() + (b.width() - WindowSize.width()) / 2,
                  b.top() + (b.height() - WindowSize.height()) / 2);
}

} // namespace pageloom
