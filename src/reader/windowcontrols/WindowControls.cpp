/*
 * Connects the book widget's menu commands, tray icon and three click areas to showing, hiding,
 * maximising, moving and resizing the book. The commands and areas are given the book widget, and
 * their callbacks capture this, so the controls must outlive any call they can make. The window's
 * MaxShow option is the shared state: UpdateMenu writes the real state back into it, ItemMaxClick
 * flips it, and ShowMainForm and Init_Max apply it. Hiding goes into the tray only while TrayShown
 * holds; otherwise the book is minimised.
 */
#include "reader/windowcontrols/WindowControls.h"

#include "widgets/MessageBoxes.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pageloom {

// Members are set up in declaration order, and book_ is declared before the three click areas that
// are built on it, so that order must be kept.
WindowControls::WindowControls(BookWindow& window)
    : ItemShow(new Command(window.Widget(), "显示书本", QKeySequence("Ctrl+N"),
                           [this] { ItemShowClick(); })),
      ItemMax(new Command(window.Widget(), "最大化显示", QKeySequence("Ctrl+I"),
                          [this] { ItemMaxClick(); })),
      ItemQuit(new Command(window.Widget(), "退出", QKeySequence("Ctrl+X"),
                           [this] { ItemQuitClick(); })),
      ItemHide(new Command(window.Widget(), "最小化", {}, [this] { HideBook(); })), window_(window),
      book_(window.Widget()), ImageMinSize(new ClickArea(book_, "最小化")),
      ImageMove(new ClickArea(book_, "移动书本")),
      ImageResize(new ClickArea(book_, "改变书本大小")), move_(book_) {
    for (ClickArea* button : {ImageMinSize, ImageMove, ImageResize})
        button->setAccessibleName(button->toolTip());
    ImageMinSize->onLeftClick = [this] { HideBook(); };
    ImageMove->onLeftPress = [this](QMouseEvent* e) { StartSystemMove(e); };
    ImageMove->onDrag = [this](QMouseEvent* e) { FollowManualMove(e); };
    ImageResize->onLeftPress = [this](QMouseEvent* e) { StartSystemResize(e); };
    // Sizing by hand only when StartSystemResize left an offset. The bottom-right corner follows
    // the cursor less that offset: a press 3 px left of the corner gives (-3, 0), and a cursor at
    // x 503 puts the corner at 506.
    ImageResize->onDrag = [this](QMouseEvent* e) {
        if (!resizeOffset_.isNull()) {
            const QPoint corner = e->globalPosition().toPoint() - resizeOffset_;
            book_->resize(corner.x() - book_->x(), corner.y() - book_->y());
        }
    };
}

void WindowControls::CreateTrayIcon() {
    tray_ = new QSystemTrayIcon(book_->windowIcon(), book_);
    tray_->setToolTip("青灯书屋");
    QObject::connect(tray_, &QSystemTrayIcon::activated, book_,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (ModalDialogOpen())
                             return;
                         if (reason == QSystemTrayIcon::DoubleClick)
                             ItemShowClick();
                         else if (reason == QSystemTrayIcon::Context)
                             window_.PopupMenuMain(QCursor::pos());
                     });
    // The icon is made even without a tray; TrayShown then stays false, so HideBook minimises.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->show();
}

void WindowControls::Place(const BookLayout& layout) {
    // Above the strips and the ribbon.
    for (auto [button, r] :
         {std::pair{ImageMinSize, layout.ImageMinSize}, std::pair{ImageMove, layout.ImageMove},
          std::pair{ImageResize, layout.ImageResize}}) {
        PlaceWidget(button, r);
        button->raise();
    }
}

void WindowControls::SetButtonPictures(const ButtonPictures& pictures) {
    ImageMinSize->SetPicture(pictures.minimize);
    ImageMove->SetPicture(pictures.move);
    ImageResize->SetPicture(pictures.resize);
}

void WindowControls::UpdateMenu() {
    ItemShow->setText(book_->isVisible() && !book_->isMinimized() ? "隐藏书本" : "显示书本");
    // A maximise done by the window manager is written back to MaxShow here, so the caption
    // matches the book.
    window_.Options().MaxShow = book_->isMaximized();
    ItemMax->setText(window_.Options().MaxShow ? "恢复显示" : "最大化显示");
}

void WindowControls::ItemShowClick() {
    if (book_->isVisible() && !book_->isMinimized())
        HideBook();
    else
        ShowMainForm();
}

void WindowControls::ItemMaxClick() {
    // MaxShow is set before ShowMainForm, which shows a hidden or minimised book maximised or
    // normal by it; Init_Max then applies it to a book that was already showing.
    window_.Options().MaxShow = !book_->isMaximized();
    ShowMainForm();
    Init_Max();
}

void WindowControls::ItemQuitClick() {
    book_->close();
}

// A hidden book comes back only through its tray icon; without one it is minimised, where the
// desktop's task list can bring it back.
void WindowControls::HideBook() {
    if (TrayShown())
        book_->hide();
    else
        book_->showMinimized();
}

bool WindowControls::TrayShown() const {
    // Tray availability is asked each time, as the desktop's tray can go after the icon was shown.
    return tray_ && tray_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void WindowControls::ShowMainForm() {
    // Only a hidden or minimised book is shown again; a visible one is just raised and activated
    // in its present state.
    if (book_->isHidden() || book_->isMinimized()) {
        if (window_.Options().MaxShow)
            book_->showMaximized();
        else
            book_->showNormal();
    }
    book_->raise();
    book_->activateWindow();
}

void WindowControls::Init_Max() {
    // Only the maximised bit changes; any other state bits of the window stay.
    if (window_.Options().MaxShow)
        book_->setWindowState(book_->windowState() | Qt::WindowMaximized);
    else
        book_->setWindowState(book_->windowState() & ~Qt::WindowMaximized);
}

// Moving and sizing go to the window manager's own loops; where there is none (a bare X
// server), the areas move or size the book themselves while the button is held.
void WindowControls::StartSystemMove(QMouseEvent* event) {
    // A move by hand still running ends before this press can start another.
    move_.End();
    if (window_.Options().WindowMove && !book_->isMaximized())
        BeginMove(event);
}

void WindowControls::BeginMove(QMouseEvent* event) {
    move_.Begin(event);
}

void WindowControls::FollowManualMove(QMouseEvent* event) {
    move_.Follow(event);
}

void WindowControls::StartSystemResize(QMouseEvent* event) {
    // Cleared first, so onDrag ignores the drag unless this press falls back to sizing by hand.
    resizeOffset_ = {};
    if (!window_.Options().WindowResize || book_->isMaximized() ||
        window_.Session().book.EditMode())
        return;
    QWindow* handle = book_->windowHandle();
    // Where the window manager starts no resize, the offset of the press from the bottom-right
    // corner is kept for onDrag.
    if (!handle || !handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge))
        resizeOffset_ = event->globalPosition().toPoint() -
                        QPoint(book_->x() + book_->width(), book_->y() + book_->height());
}

void WindowControls::WindowStateChanged() {
    // The hide waits for the event loop, after the minimise has been handled, and no dialog may be
    // open.
    if (book_->isMinimized() && TrayShown() && !ModalDialogOpen())
        QTimer::singleShot(0, book_, [this] { book_->hide(); });
}

void WindowControls::Closing() {
    if (tray_)
        tray_->hide();
}

} // namespace pageloom
