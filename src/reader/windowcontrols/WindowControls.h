// The book as a window: showing and hiding it (into the tray where the desktop has one),
// maximising it, quitting, and the three small buttons that minimise, move and resize the
// borderless book.
#pragma once

#include "reader/pictures/PictureLoader.h"
#include "reader/window/BookWindow.h"
#include "widgets/ClickArea.h"
#include "widgets/Command.h"
#include "widgets/WindowDrag.h"

#include <QPoint>

class QMenu;
class QMouseEvent;
class QSystemTrayIcon;

namespace pageloom {

class WindowControls {
public:
    // `window` must outlive the controls; their widgets and commands belong to the book.
    explicit WindowControls(BookWindow& window);

    // "显示书本"/"隐藏书本" (Ctrl+N), "最大化显示"/"恢复显示" (Ctrl+I), "退出" (Ctrl+X), and
    // hiding the book (Esc, no menu item). Both hide as HideBook does.
    Command* ItemShow;
    Command* ItemMax;
    Command* ItemQuit;
    Command* ItemHide;

    // The tray icon, shown where the desktop has a tray; its right click opens the book's menu
    // (the editing menu while a spread is edited), its double click shows or hides the book.
    // Neither acts while a dialog of the program is open.
    void CreateTrayIcon();
    void Place(const BookLayout& layout);
    void SetButtonPictures(const ButtonPictures& pictures);
    // The captions of the menu items, each time the main menu opens.
    void UpdateMenu();

    void ItemShowClick();
    void ItemMaxClick();
    void ItemQuitClick();
    // Hides the book into the tray, or minimises it where the desktop has no tray (then or
    // any more): a hidden book without a tray icon could never be brought back.
    void HideBook();
    void ShowMainForm();
    // Maximises or restores the book by the setting "最大化显示".
    void Init_Max();

    // Moving the book: the window manager's move loop, or where there is none, moving by hand
    // while the button is held (FollowManualMove on each mouse move).
    void BeginMove(QMouseEvent* event);
    void FollowManualMove(QMouseEvent* event);

    // The window manager minimised the book: into the tray with it.
    void WindowStateChanged();
    // The book closes: the tray icon goes.
    void Closing();

private:
    bool TrayShown() const;
    void StartSystemMove(QMouseEvent* event);
    void StartSystemResize(QMouseEvent* event);

    BookWindow& window_;
    QWidget* book_;
    ClickArea* ImageMinSize;
    ClickArea* ImageMove;
    ClickArea* ImageResize;
    QSystemTrayIcon* tray_ = nullptr;
    WindowDrag move_;
    QPoint resizeOffset_; // for sizing by hand where the window manager cannot
};

} // namespace pageloom
