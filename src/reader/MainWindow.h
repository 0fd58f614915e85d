// The book window: a borderless open book showing one document as two facing pages. It
// holds the reader's session (document, pages, recent files, bookmarks), draws what the
// session composes, and turns keys, clicks and menu commands into session calls.
#pragma once

#include "core/BookLayout.h"
#include "core/ReaderSession.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "reader/ClickArea.h"
#include "reader/FormMess.h"
#include "reader/QtHost.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace pageloom {

// What the program hands the book window at start.
struct ReaderOptions {
    std::string appDir;            // the program's folder
    std::string dataDir;           // where "qdswml.ini" goes
    std::string archiveTempDir;    // the archive temp folder (inside a private folder)
    std::vector<std::string> args; // the command-line words
    std::string currentDir;        // resolves relative command-line names
    // Registers the reader for its file types at every start; may be empty.
    std::function<void()> registerFileTypes;
};

// What the apply step has to redo; at start only the pictures are loaded.
struct ApplyFlags {
    bool window = false;
    bool maximize = false;
    bool page = false;
    bool pageNumber = false;
    bool processing = false;
    bool picture = false;
};

class TFormMain : public QWidget {
public:
    TFormMain(Registry& reg, const ReaderOptions& options);
    ~TFormMain() override;

    // The session and settings, for the commands and for tests.
    ReaderSession& Session() { return session_; }
    Settings& Options() { return settings_; }
    const BookLayout& Layout() const { return layout_; }
    // The page texts on show, one string per line.
    const QStringList& PageLines(int page) const { return page == 1 ? page1_ : page2_; }
    // The page-number texts on show and where they start; the right one is empty when the
    // right page has no number.
    QString PageNumber(int page) const;
    QPoint PageNumberPlace(int page) const;
    const UnderlineGuide& Guide() const { return guide_; }

    // Commands of the menus and keys.
    void ItemOpenClick();
    void ItemSaveClick();
    void ItemLibClick();
    void ItemClearNewItemClick();
    void ItemBIG5Click(QAction* item);
    void ItemShowClick();
    void ItemMaxClick();
    void ItemInputYeClick();
    void ItemQuitClick();
    void PagePrev();
    void PageNext();
    void PageFirst();
    void PageLast();
    void PageBack();
    void OpenRecentNumber(int number);
    // Hides the book into the tray, or minimises it where the desktop has no tray.
    void HideBook();
    void ShowMainForm();

    void ChangeYe(int page);
    void Init_Page();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate(const ReaderOptions& options);
    void WriteReaderLocation(const ReaderOptions& options);
    void CreateTrayIcon();
    void CreateMenus();
    void CreateAreas();
    void Init_Setup(const ApplyFlags& flags);
    void Init_Max();
    void Init_Window();
    void FormResize();
    void Init_Ye();
    void Init_UnderLine();
    void MoveUnderLine(int delta);
    void LoadPictures();
    void ApplyFonts();
    void ShowSpread();
    void MenuMainPopup();
    void MenuPageMovePopup();
    void FillRecentMenu();
    void FillBookmarkMenu();
    void OnLabelInputClick(int index);
    void OnKeyDigit(int digit);
    void TimeKeyDelayTimer();
    void StartSystemMove(QMouseEvent* event);
    // The window manager's move loop, or where there is none, moving by hand.
    void BeginMove(QMouseEvent* event);
    void FollowManualMove(QMouseEvent* event);
    void StartSystemResize(QMouseEvent* event);
    bool ModalDialogOpen() const;
    QString DialogFolder() const;
    QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     std::function<void()> command);

    Registry& reg_;
    Settings settings_;
    TFormMess* FormMess;
    QtHost host_;
    ReaderSession session_;

    BookLayout layout_;
    QFont PageFont;
    QFont YeFont;
    QPixmap bookPicture_;
    QStringList page1_;
    QStringList page2_;
    UnderlineGuide guide_;

    ClickArea* ImagePagePrev;
    ClickArea* ImagePageNext;
    ClickArea* ImageMinSize;
    ClickArea* ImageMove;
    ClickArea* ImageResize;
    ClickArea* PanelLabel;

    QMenu* MenuMain;
    QMenu* MenuPageMove;
    QMenu* ItemNew;        // "最新文件"
    QMenu* ItemFileDo;     // "文件处理"
    QMenu* ItemLabel;      // "书签处理"
    QMenu* ItemLabelInput; // "指定书签"
    QAction* ItemLib;
    QAction* ItemClearNewItem;
    QAction* ItemBIG5;
    QAction* ItemGB;
    QAction* ItemHtml;
    QAction* ItemChap;
    QAction* ItemHangD;
    QAction* ItemUnderLine;
    QAction* ItemAddLabel;
    QAction* ItemEditLabel;
    QAction* ItemDeleteLabel;
    QAction* ItemInputYe;
    QAction* ItemShow;
    QAction* ItemMax;
    QAction* ItemPagePrev;
    QAction* ItemPageNext;
    QAction* ItemPageFirst;
    QAction* ItemPageLast;
    QAction* ItemInputYe1;
    QAction* ItemFilePrev;
    QAction* ItemFileNext;

    QSystemTrayIcon* tray_ = nullptr;
    QTimer TimeKeyDelay;
    int KeyDigits = 0;
    int DragState = 0;
    QPoint dragOffset_; // for moving the book by hand where the window manager cannot
    bool InSetBounds = false;
    bool InMaximize = false;
    std::string archiveTempDir_;
    // PAGELOOM_TIMING set: every finished paint is reported on standard error with the
    // time, for measuring start-up and resizing from outside.
    bool reportPaints_ = false;
};

} // namespace pageloom
