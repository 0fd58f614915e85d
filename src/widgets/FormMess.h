// The progress window of long steps over a document: borderless, 344x249, centred on the
// book, with a caption naming the step above a bar. No events are processed while a step
// runs, so the window repaints itself as the bar moves. A step that is over within a blink
// shows no window: Qt's minimum-duration rule shows it once the step has run ShowDelayMs, or
// earlier when it is clearly going to take longer; it repaints at most every RepaintMs.
#pragma once

#include "core/ports/Progress.h"

#include <QElapsedTimer>
#include <QProgressDialog>

class QLabel;
class QProgressBar;

namespace pageloom {

class TFormMess : public QProgressDialog, public Progress {
public:
    // The window belongs to `book` and is centred on it.
    explicit TFormMess(QWidget* book);

    void InitShowMess(int min, int max, const std::string& caption) override;
    void ShowMessPos(int position) override;
    void CloseShowMess() override;

    static constexpr int ShowDelayMs = 100;
    static constexpr int RepaintMs = 30;
    // The window's colour, 15316913 as a Windows colour value.
    static constexpr QRgb Colour = 0xB1B7E9;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentreOnBook();

    QWidget* book_;
    QLabel* PanelMsgShow;
    QProgressBar* CompPer;
    QElapsedTimer lastPaint_;
};

} // namespace pageloom
