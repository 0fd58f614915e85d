/*
 * Runs the delayed progress window for one long step. InitShowMess sets the range and caption and
 * restarts running_. ShowMessPos stores each position and decides whether to show or repaint.
 * CloseShowMess hides the window and invalidates lastPaint_, so the next step's first visible
 * update repaints at once.
 */
#include "reader/FormMess.h"

#include <QVBoxLayout>

namespace pageloom {

TFormMess::TFormMess(QWidget* book)
    : QWidget(book, Qt::Tool | Qt::FramelessWindowHint), book_(book),
      CompPer(new QProgressBar(this)), PanelMsgShow(new QLabel(this)) {
    setFixedSize(344, 249);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xB1, 0xB5, 0xE9)); // colour value 15316913
    setPalette(palette);
    PanelMsgShow->setAlignment(Qt::AlignCenter);
    QFont font = PanelMsgShow->font();
    font.setPixelSize(18);
    PanelMsgShow->setFont(font);
    CompPer->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 40, 32, 40);
    layout->addStretch();
    layout->addWidget(PanelMsgShow);
    layout->addSpacing(24);
    layout->addWidget(CompPer);
    layout->addStretch();
}

void TFormMess::CentreOnBook() {
    if (!book_)
        return;
    const QRect b = book_->frameGeometry();
    // The window is centred on the book's frame, title and border included, not only on its client
    // area.
    move(b.left() + (b.width() - width()) / 2, b.top() + (b.height() - height()) / 2);
}

void TFormMess::InitShowMess(int min, int max, const QString& caption) {
    CompPer->setRange(min, max);
    CompPer->setValue(min);
    PanelMsgShow->setText(caption);
    running_.start();
}

void TFormMess::ShowMessPos(int position) {
    CompPer->setValue(position);
    if (!isVisible()) {
        // Before ShowDelayMs has passed, the bar keeps the value while the window stays hidden. A
        // step that ends within the delay is never seen.
        if (running_.elapsed() < ShowDelayMs)
            return;
        CentreOnBook();
        show();
    } else if (lastPaint_.isValid() && lastPaint_.elapsed() < RepaintMs) {
        return;
    }
    repaint();
    lastPaint_.start();
}

void TFormMess::CloseShowMess() {
    const bool wasShown = isVisible();
    hide();
    lastPaint_.invalidate();
    // A step that ended before the window appeared never took focus from the book, so the book is
    // left alone.
    if (wasShown && book_ && book_->isVisible()) {
        book_->raise();
        book_->activateWindow();
    }
}

} // namespace pageloom
