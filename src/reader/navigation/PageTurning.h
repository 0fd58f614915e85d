// Turning the pages: the strips at the book's edges, clicks on the pages, the page menu of the
// strips, the go-to-page box, going back to the page before the last jump, and the line keys
// that walk the underline guide. No page turns while a spread is being edited.
#pragma once

#include "reader/window/BookWindow.h"
#include "widgets/ClickArea.h"
#include "widgets/Command.h"

#include <QMenu>

class QMouseEvent;

namespace pageloom {

class PageView;
class WindowControls;

class PageTurning {
public:
    // Everything given must outlive the commands; menus, commands and strips belong to the
    // book. `filePrev` and `fileNext` are the recent list's commands the page menu ends with.
    PageTurning(BookWindow& window, PageView& view, WindowControls& controls, Command* filePrev,
                Command* fileNext);

    Command* ItemPagePrev;  // "上一页"
    Command* ItemPageNext;  // "下一页"
    Command* ItemPageFirst; // "第一页        Home"
    Command* ItemPageLast;  // "最后一页      End"
    Command* ItemPageBack;  // back to the page before the last jump (Backspace, no menu item)
    Command* ItemInputYe;   // "指定页..." (Ctrl+Y) in the main menu
    Command* ItemInputYe1;  // "指定页...     Ctrl+Y" in the page menu
    Command* ItemLineUp;    // the guide one line up, or the previous spread without the guide
    Command* ItemLineDown;  // the guide one line down, or the next spread
    QMenu* MenuPageMove;    // the page menu of the strips

    void Place(const BookLayout& layout);
    // Each time the main menu opens: the go-to-page item's state.
    void UpdateMainMenu();
    // Each time the page menu opens: its items' states.
    void MenuPageMovePopup();

    void PagePrev();
    void PageNext();
    void PageFirst();
    void PageLast();
    void PageBack();
    void ItemInputYeClick();

    // The mouse on the pages: pressing and moving drags the book; a click turns the page by
    // where it falls; the right button opens the main menu.
    void FormMouseDown(QMouseEvent* event);
    void FormMouseMove(QMouseEvent* event);
    void FormMouseUp(QMouseEvent* event);

private:
    BookWindow& window_;
    PageView& view_;
    WindowControls& controls_;
    Command* ItemFilePrev;
    Command* ItemFileNext;
    ClickArea* ImagePagePrev;
    ClickArea* ImagePageNext;
    // 0: no press; 1: the left button is down on the book; 2: the book is being dragged.
    int DragState = 0;
};

} // namespace pageloom
