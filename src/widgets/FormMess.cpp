/*
 * Shows step progress in a frameless QProgressDialog. The constructor swaps in its own label and
 * bar, removes the cancel button, turns off auto reset and auto close, and fixes the size and
 * colour. InitShowMess resets the dialog and starts its minimum-duration clock. ShowMessPos
 * records each position and forces throttled repaints. CloseShowMess hides the window and hands
 * the focus back to the book.
 */
#include "widgets/FormMess.h"

#include <QLabel>
#include <QProgressBar>

namespace pageloom {

TFormMess::TFormMess(QWidget* book)
    : QProgressDialog(book, Qt::Tool | Qt::FramelessWindowHint), book_(book),
      PanelMsgShow(new QLabel(this)), CompPer(new QProgressBar(this)) {
    setCancelButton(nullptr);
    setLabel(PanelMsgShow);
    setBar(CompPer);
    // Without these two lines, reaching the maximum would reset or hide the dialog before
    // CloseShowMess; the caller alone decides when a step ends.
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(ShowDelayMs);
    setFixedSize(344, 249);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(Colour));
    setPalette(palette);
    PanelMsgShow->setAlignment(Qt::AlignCenter);
    QFont font = PanelMsgShow->font();
    font.setPixelSize(18);
    PanelMsgShow->setFont(font);
    CompPer->setTextVisible(false);
    reset();
}

// The caption and the bar sit together in the middle of the window.
void TFormMess::resizeEvent(QResizeEvent* event) {
    QProgressDialog::resizeEvent(event);
    const int margin = 32;
    const int gap = 24;
    const int labelHeight = PanelMsgShow->sizeHint().height();
    const int barHeight = CompPer->sizeHint().height();
    // For example, with the 249-pixel window, a 24-pixel label and a 24-pixel bar, top is (249 -
    // 24 - 24 - 24) / 2 = 88.
    const int top = (height() - labelHeight - gap - barHeight) / 2;
    PanelMsgShow->setGeometry(margin, top, width() - 2 * margin, labelHeight);
    CompPer->setGeometry(margin, top + labelHeight + gap, width() - 2 * margin, barHeight);
}

void TFormMess::CentreOnBook() {
    if (!book_)
        return;
    const QRect b = book_->frameGeometry();
    move(b.left() + (b.width() - width()) / 2, b.top() + (b.height() - height()) / 2);
}

void TFormMess::InitShowMess(int min, int max, const std::string& caption) {
    reset();
    setLabelText(QString::fromStdString(caption));
    setRange(min, max);
    CentreOnBook();
    setValue(min); // starts the clock of the minimum duration
    // Invalidating the timer makes the first visible ShowMessPos repaint at once, without waiting
    // out RepaintMs.
    lastPaint_.invalidate();
}

void TFormMess::ShowMessPos(int position) {
    setValue(position);
    // setValue above still records the position, and may show the window, even when the repaint is
    // skipped here.
    if (!isVisible() || (lastPaint_.isValid() && lastPaint_.elapsed() < RepaintMs))
        return;
    repaint();
    lastPaint_.start();
}

void TFormMess::CloseShowMess() {
    // Read before reset and hide, so the book is raised only if the window was actually up.
    const bool wasShown = isVisible();
    reset();
    hide();
    if (wasShown && book_ && book_->isVisible()) {
        book_->raise();
        book_->activateWindow();
    }
}

} // namespace pageloom
