// The book window's keys, mouse and dropped files.
#include "reader/MainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace pageloom {

// Each spread shows two pages, so a turn moves the current page by 2; for example, CurYe 5 goes to
// 3. Edit mode blocks every page command here. CurYe 1 asks for -1, and that value is handed to
// ChangeYe unchanged.
void TFormMain::PagePrev() {
    if (!session_.book.EditMode)
        ChangeYe(session_.book.pages.CurYe - 2);
}

void TFormMain::PageNext() {
    if (!session_.book.EditMode)
        ChangeYe(session_.book.pages.CurYe + 2);
}

void TFormMain::PageFirst() {
    if (!session_.book.EditMode)
        ChangeYe(1);
}

void TFormMain::PageLast() {
    if (!session_.book.EditMode)
        ChangeYe(session_.book.pages.YeCount);
}

// Goes back to the page kept in PrevYe, the one shown before the last jump.
void TFormMain::PageBack() {
    if (!session_.book.EditMode)
        ChangeYe(session_.book.pages.PrevYe);
}

// The number is 1-based as typed, while the recent list is 0-based. Anything outside 1..Count is
// ignored; for example, 0, or 7 with five entries.
void TFormMain::OpenRecentNumber(int number) {
    if (number >= 1 && number <= session_.recent.Count())
        session_.OnItemNewFileClick(number - 1);
}

// A first digit waits 600 ms for a second one; two digits make one number at once.
void TFormMain::OnKeyDigit(int digit) {
    // With no wait running, the digit is stored and the wait starts. A second digit within the
    // wait completes the number. For example, 3 then 2 gives 3*10+2 = 32, which opens the 32nd
    // recent file at once.
    if (!TimeKeyDelay.isActive()) {
        KeyDigits = digit;
        TimeKeyDelay.start();
        return;
    }
    KeyDigits = KeyDigits * 10 + digit;
    TimeKeyDelay.stop();
    OpenRecentNumber(KeyDigits);
}

void TFormMain::TimeKeyDelayTimer() {
    // The wait ended with one digit only. While a modal dialog is open that digit is dropped. The
    // timer is already stopped, so the next digit starts a new number.
    TimeKeyDelay.stop();
    if (!ModalDialogOpen())
        OpenRecentNumber(KeyDigits);
}

// Keys that are no menu shortcut; the key code alone counts, whatever the modifiers.
void TFormMain::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keypad +/- must be told apart from the main-row keys below.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Digits are handled before the switch, so they always mean a recent-file number.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        OnKeyDigit(key - Qt::Key_0);
        return;
    }
    const bool underline = settings_.switches.UnderLine;
    switch (key) {
    case Qt::Key_Backspace:
        PageBack();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_O:
        ItemOpenClick();
        break;
    // Alt alone opens the main menu where the mouse is.
    case Qt::Key_Alt:
        MenuMain->popup(QCursor::pos());
        break;
    case Qt::Key_Escape:
        HideBook();
        break;
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        PageNext();
        break;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        // Keypad + and - are swallowed without turning a page and are not passed on to QWidget.
        if (!keypad)
            PageNext();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        PagePrev();
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (!keypad)
            PagePrev();
        break;
    case Qt::Key_Home:
        PageFirst();
        break;
    case Qt::Key_End:
        PageLast();
        break;
    case Qt::Key_Up:
        // With the underline switch on, Up and Down move the guide line instead of turning pages.
        if (underline)
            MoveUnderLine(-1);
        else
            PagePrev();
        break;
    case Qt::Key_Down:
        if (underline)
            MoveUnderLine(+1);
        else
            PageNext();
        break;
    case Qt::Key_B:
        // Letter keys mirror the menu's Ctrl shortcuts. Passing the switch's action makes
        // ItemBIG5Click toggle that one switch.
        ItemBIG5Click(ItemBIG5);
        break;
    case Qt::Key_C:
        ItemClearNewItemClick();
        break;
    case Qt::Key_D:
        ItemBIG5Click(ItemHangD);
        break;
    case Qt::Key_F:
        ItemBIG5Click(ItemChap);
        break;
    case Qt::Key_G:
        ItemBIG5Click(ItemGB);
        break;
    case Qt::Key_H:
        ItemBIG5Click(ItemHtml);
        break;
    case Qt::Key_I:
        ItemMaxClick();
        break;
    case Qt::Key_K:
        ItemLibClick();
        break;
    case Qt::Key_L:
        // Triggering the action runs its menu lambda, which shows the book, adds the bookmark and
        // redraws.
        ItemAddLabel->trigger();
        break;
    case Qt::Key_N:
        ItemShowClick();
        break;
    case Qt::Key_U:
        ItemBIG5Click(ItemUnderLine);
        break;
    case Qt::Key_X:
        ItemQuitClick();
        break;
    case Qt::Key_Y:
        ItemInputYeClick();
        break;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        session_.OpenPrevNovel();
        break;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        session_.OpenNextNovel();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Pressing on the book and moving drags it; a click turns the page by where it falls.
void TFormMain::mousePressEvent(QMouseEvent* event) {
    // DragState 1 means armed. It needs a left press, both move settings on and a window that is
    // not maximized. Any other press resets it to 0.
    DragState = event->button() == Qt::LeftButton && settings_.WindowMove &&
                        settings_.PageClickMove && !isMaximized()
                    ? 1
                    : 0;
    if (event->button() == Qt::RightButton)
        MenuMain->popup(event->globalPosition().toPoint());
}

void TFormMain::mouseMoveEvent(QMouseEvent* event) {
    // The first move after an armed press becomes a drag (state 2) and starts the move. Later
    // moves only follow it.
    if (DragState == 1) {
        DragState = 2;
        BeginMove(event);
    } else if (DragState == 2) {
        FollowManualMove(event);
    }
}

void TFormMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The state is read before it is reset. A press that turned into a drag never turns a page.
    const int state = DragState;
    DragState = 0;
    if (!settings_.PageClickTurn || state == 2)
        return;
    const QPoint at = event->position().toPoint();
    // The page label boxes decide first. Otherwise the half of the window decides: with a width of
    // 800, x 300 goes back and x 500 goes forward.
    if (layout_.LabelPage1().Contains(at.x(), at.y()))
        PagePrev();
    else if (layout_.LabelPage2().Contains(at.x(), at.y()))
        PageNext();
    else if (at.x() < width() / 2)
        PagePrev();
    else
        PageNext();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted, so other drops never reach dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    std::vector<std::string> names;
    // Non-local URLs are skipped. The drop is accepted even when no local name remains, and the
    // possibly empty list still goes to OpenBatch.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            names.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    session_.OpenBatch(names, BatchSource::Drop);
    ShowMainForm();
}

} // namespace pageloom
