/*
 * Holds the page-turning commands and routes the edge strips, the page menu and raw mouse events
 * on the pages to BookWindow::ChangeYe. Pages move two at a time, one spread, and every turn is
 * refused while the book is in edit mode. The page menu's items are re-enabled each time it opens,
 * from the current page, the page count and the recent-file position. Mouse handling is a small
 * state machine in DragState: a press arms a drag, the first move starts it, and a release that
 * did not drag becomes a page turn.
 */
#include "reader/navigation/PageTurning.h"

#include "reader/navigation/TFormInputYe.h"
#include "reader/pageview/PageView.h"
#include "reader/windowcontrols/WindowControls.h"

#include <QCursor>
#include <QMouseEvent>

namespace pageloom {

PageTurning::PageTurning(BookWindow& window, PageView& view, WindowControls& controls,
                         Command* filePrev, Command* fileNext)
    : ItemPagePrev(new Command(window.Widget(), "上一页", {}, [this] { PagePrev(); })),
      ItemPageNext(new Command(window.Widget(), "下一页", {}, [this] { PageNext(); })),
      ItemPageFirst(
          new Command(window.Widget(), "第一页        Home", {}, [this] { PageFirst(); })),
      ItemPageLast(new Command(window.Widget(), "最后一页      End", {}, [this] { PageLast(); })),
      ItemPageBack(new Command(window.Widget(), "回退", {}, [this] { PageBack(); })),
      ItemInputYe(new Command(window.Widget(), "指定页...", QKeySequence("Ctrl+Y"),
                              [this] { ItemInputYeClick(); })),
      ItemInputYe1(
          new Command(window.Widget(), "指定页...     Ctrl+Y", {}, [this] { ItemInputYeClick(); })),
      ItemLineUp(new Command(window.Widget(), "上一行", {},
                             [this] {
                                 // With the underline guide on, the line keys move the guide by
                                 // one line; otherwise they fall back to turning a whole spread.
                                 if (window_.Options().switches.UnderLine)
                                     view_.MoveUnderLine(-1);
                                 else
                                     PagePrev();
                             })),
      ItemLineDown(new Command(window.Widget(), "下一行", {},
                               [this] {
                                   if (window_.Options().switches.UnderLine)
                                       view_.MoveUnderLine(+1);
                                   else
                                       PageNext();
                               })),
      MenuPageMove(new QMenu(window.Widget())), window_(window), view_(view), controls_(controls),
      ItemFilePrev(filePrev), ItemFileNext(fileNext),
      ImagePagePrev(new ClickArea(window.Widget(), "上一页")),
      ImagePageNext(new ClickArea(window.Widget(), "下一页")) {
    MenuPageMove->addAction(ItemPagePrev);
    MenuPageMove->addAction(ItemPageNext);
    MenuPageMove->addSeparator();
    MenuPageMove->addAction(ItemPageFirst);
    MenuPageMove->addAction(ItemPageLast);
    MenuPageMove->addSeparator();
    MenuPageMove->addAction(ItemInputYe1);
    MenuPageMove->addSeparator();
    MenuPageMove->addAction(ItemFilePrev);
    MenuPageMove->addAction(ItemFileNext);
    // The item states are refreshed just before the menu appears, so they match the page shown at
    // that moment.
    QObject::connect(MenuPageMove, &QMenu::aboutToShow, MenuPageMove,
                     [this] { MenuPageMovePopup(); });

    ImagePagePrev->setAccessibleName("上一页");
    ImagePageNext->setAccessibleName("下一页");
    ImagePagePrev->onLeftClick = [this] { PagePrev(); };
    ImagePageNext->onLeftClick = [this] { PageNext(); };
    // Both strips open the same page menu at the point they report for the right click.
    ImagePagePrev->onRightClick =
        ImagePageNext->onRightClick = [this](QPoint at) { MenuPageMove->popup(at); };
}

void PageTurning::Place(const BookLayout& layout) {
    PlaceWidget(ImagePagePrev, layout.ImagePagePrev);
    PlaceWidget(ImagePageNext, layout.ImagePageNext);
}

void PageTurning::UpdateMainMenu() {
    // Enabled only with at least three pages, the same threshold ItemInputYeClick checks before
    // asking.
    ItemInputYe->setEnabled(window_.Session().book.pages().YeCount() > 2);
}

void PageTurning::MenuPageMovePopup() {
    const Pagination& pages = window_.Session().book.pages();
    const RecentFiles& recent = window_.Session().recent;
    // Back items need CurYe above 1. Forward items need a page past the current spread; for
    // example, with 10 pages and CurYe 9, the test 9 < 9 fails, so Next and Last are off.
    ItemPagePrev->setEnabled(pages.CurYe() > 1);
    ItemPageNext->setEnabled(pages.CurYe() < pages.YeCount() - 1);
    ItemPageFirst->setEnabled(pages.CurYe() > 1);
    ItemPageLast->setEnabled(pages.CurYe() < pages.YeCount() - 1);
    ItemInputYe1->setEnabled(pages.YeCount() > 2);
    // A negative position disables both items. Next needs a later entry; for example, position 2
    // in a 3-file list fails 2 < 2.
    ItemFilePrev->setEnabled(recent.RecentPosition() > 0);
    ItemFileNext->setEnabled(recent.RecentPosition() >= 0 &&
                             recent.RecentPosition() < recent.Count() - 1);
}

void PageTurning::PagePrev() {
    if (!window_.Session().book.EditMode())
        window_.ChangeYe(window_.Session().book.pages().CurYe() - 2);
}

void PageTurning::PageNext() {
    if (!window_.Session().book.EditMode())
        window_.ChangeYe(window_.Session().book.pages().CurYe() + 2);
}

void PageTurning::PageFirst() {
    if (!window_.Session().book.EditMode())
        window_.ChangeYe(1);
}

void PageTurning::PageLast() {
    if (!window_.Session().book.EditMode())
        window_.ChangeYe(window_.Session().book.pages().YeCount());
}

void PageTurning::PageBack() {
    // PrevYe is the page remembered before the last jump.
    if (!window_.Session().book.EditMode())
        window_.ChangeYe(window_.Session().book.pages().PrevYe());
}

void PageTurning::ItemInputYeClick() {
    // ShowMainForm runs before the page count is checked, so even a refused request brings the
    // book forward.
    window_.ShowMainForm();
    const Pagination& pages = window_.Session().book.pages();
    // Fewer than three pages leaves nothing to ask for, matching the menu items' threshold.
    if (pages.YeCount() < 3)
        return;
    // A cancelled box or a non-numeric entry yields no value and no turn; a chosen number goes to
    // ChangeYe as typed.
    if (std::optional<int> page =
            TFormInputYe::Ask(window_.Widget(), pages.CurYe(), pages.YeCount(), QCursor::pos()))
        window_.ChangeYe(*page);
}

void PageTurning::FormMouseDown(QMouseEvent* event) {
    const Settings& settings = window_.Options();
    // A left press arms a drag only when window moving and page-click moving are both on and the
    // window is not maximised. Any other press resets the state to 0.
    DragState = event->button() == Qt::LeftButton && settings.WindowMove &&
                        settings.PageClickMove && !window_.Widget()->isMaximized()
                    ? 1
                    : 0;
    // The right button opens the main menu at the press's screen position.
    if (event->button() == Qt::RightButton)
        window_.PopupMenuMain(event->globalPosition().toPoint());
}

void PageTurning::FormMouseMove(QMouseEvent* event) {
    // The first move after an armed press starts the move in WindowControls, and later moves
    // follow it.
    if (DragState == 1) {
        DragState = 2;
        controls_.BeginMove(event);
    } else if (DragState == 2) {
        controls_.FollowManualMove(event);
    }
}

void PageTurning::FormMouseUp(QMouseEvent* event) {
    // Releases of other buttons leave DragState alone, so a right release does not end a left
    // drag.
    if (event->button() != Qt::LeftButton)
        return;
    // The state is read before it is reset, so a release that ends a drag (state 2) never also
    // turns the page.
    const int state = DragState;
    DragState = 0;
    if (!window_.Options().PageClickTurn || state == 2)
        return;
    const QPoint at = event->position().toPoint();
    const BookLayout& layout = window_.Layout();
    // The page labels decide first. A click outside both falls back on which half of the window it
    // is in; for example, x 300 in an 800-pixel-wide window turns back.
    if (layout.LabelPage1().Contains(at.x(), at.y()))
        PagePrev();
    else if (layout.LabelPage2().Contains(at.x(), at.y()))
        PageNext();
    else if (at.x() < window_.Widget()->width() / 2)
        PagePrev();
    else
        PageNext();
}

} // namespace pageloom
