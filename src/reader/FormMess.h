// The progress window of long steps over the document: borderless, 344x249, centred on the
// book, with a bar and a caption naming the step. No events are processed while a step
// runs, so it repaints itself. A step that is over within a blink shows no window: it
// appears once a step has run for ShowDelayMs, and repaints at most every RepaintMs.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace pageloom {

class TFormMess : public QWidget {
public:
    explicit TFormMess(QWidget* book);

    void InitShowMess(int min, int max, const QString& caption);
    void ShowMessPos(int position);
    void CloseShowMess();

    static constexpr int ShowDelayMs = 100;
    static constexpr int RepaintMs = 30;

private:
    void CentreOnBook();

    QWidget* book_;
    QProgressBar* CompPer;
    QLabel* PanelMsgShow;
    QElapsedTimer running_;
    QElapsedTimer lastPaint_;
};

} // namespace pageloom
