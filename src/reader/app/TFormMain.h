// The book window: a borderless open book showing one document as two facing pages. It owns
// the reader's session (document, pages, recent files, bookmarks) and the features that act on
// it; its own work is the start, the layout, the apply step and the close. The commands are
// the features' own: the window puts them in its menus and its key table.
#pragma once

#include "core/ports/Clock.h"
#include "core/settings/Registry.h"
#include "reader/app/SystemClipboard.h"
#include "reader/engine/session/ReaderSession.h"
#include "reader/pictures/BookBackground.h"
#include "reader/window/BookWindow.h"
#include "reader/window/PageMeasure.h"
#include "reader/window/ReaderOptions.h"
#include "widgets/KeyMap.h"
#include "widgets/TFormMess.h"

#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace pageloom {

class AboutCommands;
class AutoPageTurning;
class BookClock;
class BookmarkCommands;
class ChapterCommands;
class CompanionPrograms;
class FileCommands;
class MusicCommands;
class NovelEditorCommands;
class PageEditing;
class PageTurning;
class PageView;
class ProcessingCommands;
class RecentCommands;
class SearchCommands;
class SetupCommands;
class TFormGame;
class UpdateCommands;
class WindowControls;
class ZipArchives;

class TFormMain : public QWidget, public BookWindow {
public:
    // `reg` and `clock` must outlive the window.
    TFormMain(Registry& reg, Clock& clock, const ReaderOptions& options);
    ~TFormMain() override;

    QWidget* Widget() override { return this; }
    ReaderSession& Session() override { return session_; }
    Settings& Options() override { return settings_; }
    const BookLayout& Layout() const override { return layout_; }
    void ShowMainForm() override;
    void ChangeYe(int page) override;
    void Init_Page() override;
    void ShowErrors(const FileErrors& errors) override;
    void PopupMenuMain(QPoint at) override;
    void EditModeChanged() override;
    void Init_Setup(const ApplyFlags& flags) override;

    // What the pages show.
    const QStringList& PageLines(int page) const;
    QString PageNumber(int page) const;
    QPoint PageNumberPlace(int page) const;
    const UnderlineGuide& Guide() const;
    // Where the rows of text lie on both pages, and their pitch, baseline and guide.
    const TextBand& TextArea() const;
    const PageRows& Rows() const { return measure_.Rows(); }
    // The table of contents and its commands.
    ChapterCommands& Chapters() { return *chapters_; }

    // Files another start of the reader handed over: opened as files dropped on the book, and
    // the book shown and raised (only that when there are none).
    void OpenHandedOverFiles(const std::vector<std::string>& names);

    // Check marks, enabled states and captions of the main menu, as it opens.
    void MenuMainPopup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate(const ReaderOptions& options);
    void CreateFeatures(Clock& clock, const ReaderOptions& options);
    void CreateMenus();
    // Menu states serve the menu on screen only: once it closes every item (and so its
    // shortcut) works again, each command checking its own conditions.
    void MenuMainClosed();
    KeyMap KeyTable();
    void WriteReaderLocation(const ReaderOptions& options);
    void Init_Max();
    void Init_Window();
    // Sets the page area the pages are cut to from where the rows of text lie now; true when
    // it changed.
    bool PlaceText();
    void FormResize();
    void LoadPictures();
    void ApplyFonts();
    void ShowSpread();
    // What waits for the first spread: the tray icon and the background music.
    void AfterFirstPaint();

    Registry& reg_;
    Settings settings_;
    TFormMess FormMess;
    PageMeasure measure_;
    SystemClipboard clipboard_;
    ReaderSession session_;
    BookLayout layout_;
    BookBackground background_;

    std::unique_ptr<PageView> view_;
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<ZipArchives> archives_;
    std::unique_ptr<RecentCommands> recent_;
    std::unique_ptr<BookmarkCommands> bookmarks_;
    std::unique_ptr<ProcessingCommands> processing_;
    std::unique_ptr<PageTurning> turning_;
    std::unique_ptr<AutoPageTurning> autoTurn_;
    std::unique_ptr<SearchCommands> search_;
    std::unique_ptr<ChapterCommands> chapters_;
    std::unique_ptr<PageEditing> editing_;
    std::unique_ptr<NovelEditorCommands> novelEditor_;
    std::unique_ptr<BookClock> clock_;
    std::unique_ptr<SetupCommands> setup_;
    std::unique_ptr<CompanionPrograms> companions_;
    std::unique_ptr<UpdateCommands> update_;
    std::unique_ptr<AboutCommands> about_;
    std::unique_ptr<MusicCommands> music_;
    TFormGame* game_ = nullptr; // the hidden game, made when first asked for
    QMenu* MenuMain = nullptr;
    KeyMap keys_;

    bool InSetBounds = false;
    bool InMaximize = false;
    // PAGELOOM_TIMING set: every finished paint is reported on standard error with the
    // time, for measuring start-up and resizing from outside.
    bool reportPaints_ = false;
    bool firstPaintDone_ = false;
};

} // namespace pageloom
