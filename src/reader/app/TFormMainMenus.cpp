// The book window's menus, its key table, and the handlers that pass keys, the mouse and
// dropped files on to the features.
#include "reader/about/AboutCommands.h"
#include "reader/app/TFormMain.h"

#include "reader/autoturn/AutoPageTurning.h"
#include "reader/bookmarks/BookmarkCommands.h"
#include "reader/chapters/ChapterCommands.h"
#include "reader/clock/BookClock.h"
#include "reader/companions/CompanionPrograms.h"
#include "reader/editing/PageEditing.h"
#include "reader/files/FileCommands.h"
#include "reader/music/MusicCommands.h"
#include "reader/navigation/PageTurning.h"
#include "reader/noveleditor/NovelEditorCommands.h"
#include "reader/processing/ProcessingCommands.h"
#include "reader/recent/RecentCommands.h"
#include "reader/search/SearchCommands.h"
#include "reader/setup/SetupCommands.h"
#include "reader/update/UpdateCommands.h"
#include "reader/windowcontrols/WindowControls.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace pageloom {
namespace {

// Every item of a menu and of its submenus enabled or not, and so their shortcuts.
void EnableItems(QMenu* menu, bool on) {
    for (QAction* item : menu->actions()) {
        item->setEnabled(on);
        // Descends into attached submenus too, so processing's ItemFileDo, with the search and
        // refresh items CreateMenus adds to it, is switched as a whole.
        if (QMenu* submenu = item->menu())
            EnableItems(submenu, on);
    }
}

} // namespace

// The main menu, opened by the right button on a page, by Alt and from the tray.
void TFormMain::CreateMenus() {
    // The menu is parented to the window, so Qt deletes it with the window. Every feature pointer
    // below is dereferenced, so the features must be created before this runs.
    MenuMain = new QMenu(this);
    MenuMain->addAction(files_->ItemOpen);
    MenuMain->addAction(companions_->ItemStore);
    MenuMain->addAction(companions_->ItemShelf);
    MenuMain->addMenu(recent_->ItemNew);
    MenuMain->addAction(files_->ItemSave);
    MenuMain->addAction(novelEditor_->N19);
    MenuMain->addAction(editing_->ItemEdit);
    MenuMain->addSeparator();
    // Refresh and search are appended to processing's own submenu; calling CreateMenus a second
    // time would append them again.
    QMenu* fileDo = processing_->ItemFileDo;
    fileDo->addSeparator();
    fileDo->addAction(files_->ItemRefresh);
    fileDo->addSeparator();
    fileDo->addAction(search_->ItemSearch);
    fileDo->addAction(search_->ItemSearchNext);
    MenuMain->addMenu(fileDo);
    MenuMain->addMenu(bookmarks_->ItemLabel);
    MenuMain->addMenu(bookmarks_->ItemLabelInput);
    MenuMain->addAction(chapters_->ItemChapters);
    MenuMain->addAction(turning_->ItemInputYe);
    MenuMain->addAction(autoTurn_->ItemAutoPageMove);
    MenuMain->addAction(music_->ItemMP3);
    MenuMain->addAction(files_->ItemReadClip);
    MenuMain->addAction(setup_->ItemSetup);
    MenuMain->addMenu(setup_->N21);
    MenuMain->addSeparator();
    MenuMain->addAction(controls_->ItemShow);
    MenuMain->addAction(controls_->ItemMax);
    MenuMain->addAction(autoTurn_->ItemRecordTime);
    MenuMain->addAction(recent_->ItemClearNewItem);
    // The help submenu is made here and owned by MenuMain; it gathers items of the about and
    // update features.
    QMenu* help = MenuMain->addMenu("帮助");
    help->addAction(about_->N17);
    help->addAction(about_->N18);
    help->addAction(update_->N13);
    help->addSeparator();
    help->addAction(about_->ItemAbout);
    MenuMain->addSeparator();
    MenuMain->addAction(controls_->ItemQuit);
    // States are set just before the menu appears and undone as it hides, so the commands are only
    // restricted while the menu is on screen.
    connect(MenuMain, &QMenu::aboutToShow, this, [this] { MenuMainPopup(); });
    connect(MenuMain, &QMenu::aboutToHide, this, [this] { MenuMainClosed(); });
}

// While a spread is edited, the main menu stays disabled as EditModeChanged left it; re-enabling
// it here would bring back the shortcuts that edit mode switched off.
void TFormMain::MenuMainClosed() {
    if (!session_.book.EditMode())
        EnableItems(MenuMain, true);
}

// Swaps the two menus: entering edit mode disables every main menu item, with its shortcut, and
// enables the edit menu; leaving does the reverse. The ribbon is shown again and a repaint is
// scheduled after either change.
void TFormMain::EditModeChanged() {
    const bool editing = session_.book.EditMode();
    EnableItems(MenuMain, !editing);
    EnableItems(editing_->MenuEdit, editing);
    // StartTimers returns at once while in edit mode, so Rearm on leaving restarts turning only
    // when AutoPageMove is set.
    if (editing)
        autoTurn_->StopTimers();
    else
        autoTurn_->Rearm();
    bookmarks_->ShowRibbon();
    update();
}

// The keys that are no menu shortcut, each running the command a menu item runs.
KeyMap TFormMain::KeyTable() {
    // A key has no place on screen, so Alt opens the main menu at the mouse cursor; the command
    // carries no shortcut of its own.
    auto* popup = new Command(this, "菜单", {}, [this] { PopupMenuMain(QCursor::pos()); });
    // Passed as the third field only for the =, +, - and _ entries; every other entry leaves it at
    // KeyMap's default.
    const bool notOnKeypad = false;
    // Several keys share one command: Space, PageDown, Right, = and + all run ItemPageNext, and
    // Return and Enter both run ItemOpen. Digits are absent because keyPressEvent handles them
    // before the table.
    return {
        {Qt::Key_Backspace, turning_->ItemPageBack},
        {Qt::Key_Return, files_->ItemOpen},
        {Qt::Key_Enter, files_->ItemOpen},
        {Qt::Key_O, files_->ItemOpen},
        {Qt::Key_Alt, popup},
        {Qt::Key_A, autoTurn_->ItemAutoPageMove},
        {Qt::Key_E, editing_->ItemEdit},
        {Qt::Key_V, files_->ItemReadClip},
        {Qt::Key_S, setup_->ItemSetup},
        {Qt::Key_T, clock_->ToggleTime},
        {Qt::Key_Z, autoTurn_->ItemRecordTime},
        {Qt::Key_Escape, controls_->ItemHide},
        {Qt::Key_Space, turning_->ItemPageNext},
        {Qt::Key_PageDown, turning_->ItemPageNext},
        {Qt::Key_Right, turning_->ItemPageNext},
        {Qt::Key_Equal, turning_->ItemPageNext, notOnKeypad},
        {Qt::Key_Plus, turning_->ItemPageNext, notOnKeypad},
        {Qt::Key_PageUp, turning_->ItemPagePrev},
        {Qt::Key_Left, turning_->ItemPagePrev},
        {Qt::Key_Minus, turning_->ItemPagePrev, notOnKeypad},
        {Qt::Key_Underscore, turning_->ItemPagePrev, notOnKeypad},
        {Qt::Key_Home, turning_->ItemPageFirst},
        {Qt::Key_End, turning_->ItemPageLast},
        {Qt::Key_Up, turning_->ItemLineUp},
        {Qt::Key_Down, turning_->ItemLineDown},
        {Qt::Key_B, processing_->ItemBIG5},
        {Qt::Key_C, recent_->ItemClearNewItem},
        {Qt::Key_D, processing_->ItemHangD},
        {Qt::Key_F, processing_->ItemChap},
        {Qt::Key_G, processing_->ItemGB},
        {Qt::Key_H, processing_->ItemHtml},
        {Qt::Key_I, controls_->ItemMax},
        {Qt::Key_K, recent_->ItemLib},
        {Qt::Key_L, bookmarks_->ItemAddLabel},
        {Qt::Key_M, music_->ItemMP3},
        {Qt::Key_N, controls_->ItemShow},
        {Qt::Key_U, processing_->ItemUnderLine},
        {Qt::Key_X, controls_->ItemQuit},
        {Qt::Key_Y, turning_->ItemInputYe},
        {Qt::Key_BracketLeft, chapters_->ItemChapterPrev},
        {Qt::Key_BracketRight, chapters_->ItemChapterNext},
        {Qt::Key_Comma, recent_->ItemFilePrev},
        {Qt::Key_Less, recent_->ItemFilePrev},
        {Qt::Key_Period, recent_->ItemFileNext},
        {Qt::Key_Greater, recent_->ItemFileNext},
    };
}

// Runs on aboutToShow, so check marks and captions reflect the settings at the moment the menu
// opens; each feature updates only its own items.
void TFormMain::MenuMainPopup() {
    recent_->UpdateMainMenu();
    processing_->UpdateMainMenu();
    bookmarks_->UpdateMainMenu();
    turning_->UpdateMainMenu();
    autoTurn_->UpdateMainMenu();
    music_->UpdateMainMenu();
    controls_->UpdateMenu();
}

void TFormMain::ShowMainForm() {
    controls_->ShowMainForm();
}

// Digits open recent files; the other keys go by the key table. While a spread is edited the
// keys belong to the editors.
void TFormMain::keyPressEvent(QKeyEvent* event) {
    // Edit mode is checked first, so digits and table keys reach the editors. Qt's digit keys are
    // consecutive, so Key_5 - Key_0 passes 5 to OnKeyDigit. Keys that neither path uses go to
    // QWidget's handler.
    if (session_.book.EditMode())
        QWidget::keyPressEvent(event);
    else if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        recent_->OnKeyDigit(event->key() - Qt::Key_0);
    else if (!keys_.Run(*event))
        QWidget::keyPressEvent(event);
}

// The window keeps no mouse state of its own; pressing, moving and releasing all go to the page
// turning feature.
void TFormMain::mousePressEvent(QMouseEvent* event) {
    turning_->FormMouseDown(event);
}

void TFormMain::mouseMoveEvent(QMouseEvent* event) {
    turning_->FormMouseMove(event);
}

void TFormMain::mouseReleaseEvent(QMouseEvent* event) {
    turning_->FormMouseUp(event);
}

// A drag is accepted only when it carries URLs; without this acceptance no drop event reaches the
// window.
void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    // Only local files are kept, converted to UTF-8 path strings; a drop of remote URLs alone
    // passes an empty list.
    std::vector<std::string> names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            names.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    files_->FormDragDrop(names);
}

// With no names, the book is only shown. In both cases the window is raised and activated, so a
// second start of the reader brings this window to the front.
void TFormMain::OpenHandedOverFiles(const std::vector<std::string>& names) {
    if (names.empty())
        ShowMainForm();
    else
        files_->FormDragDrop(names);
    raise();
    activateWindow();
}

} // namespace pageloom
