// The progress window of long steps over a document: borderless, 344x249, centred on the
// book, with a caption naming the step above a bar. No events are processed while a step
// runs, so the window repaints itself as the bar moves.
//
// A step that is over within a blink costs a few stores and a look at the clock per position:
// the window is made (once, then kept hidden between steps) and shown only when the step has
// run ShowDelayMs, or has run EstimateAfterMs and its positions so far say that what is left
// takes ShowDelayMs more. Once shown it repaints at most every RepaintMs.
#pragma once

#include "core/ports/Clock.h"
#include "core/ports/Progress.h"

#include <QPointer>
#include <QRgb>
#include <QSize>

#include <chrono>
#include <string>

class QLabel;
class QProgressBar;
class QWidget;

namespace pageloom {

class TFormMess : public Progress {
public:
    // The window belongs to `book` and is centred on it; `clock` times the steps. Both must
    // outlive this object.
    TFormMess(QWidget* book, const Clock& clock);
    ~TFormMess() override;
    TFormMess(const TFormMess&) = delete;
    TFormMess& operator=(const TFormMess&) = delete;

    void InitShowMess(int min, int max, const std::string& caption) override;
    void ShowMessPos(int position) override;
    void CloseShowMess() override;

    // The window, null until a step first ran long enough to show it.
    QWidget* Window() const { return window_; }

    static constexpr std::chrono::milliseconds ShowDelayMs{100};
    static constexpr std::chrono::milliseconds EstimateAfterMs{50};
    static constexpr std::chrono::milliseconds RepaintMs{30};
    static constexpr QSize WindowSize{344, 249};
    // The window's colour, 15316913 as a Windows colour value.
    static constexpr QRgb Colour = 0xB1B7E9;

private:
    bool LongEnough(int position, std::chrono::milliseconds elapsed) const;
    void CreateWindow();
    void ShowWindow(int position);
    void CentreOnBook();

    QWidget* book_;
    const Clock& clock_;
    QPointer<QWidget> window_;
    QLabel* PanelMsgShow = nullptr;
    QProgressBar* CompPer = nullptr;

    // The open step.
    bool open_ = false;
    int min_ = 0;
    int max_ = 0;
    std::string caption_;
    std::chrono::system_clock::time_point started_;
    std::chrono::system_clock::time_point lastPaint_;
};

} // namespace pageloom
