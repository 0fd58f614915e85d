// The reader's document handling without a window: which document is on show, how a path
// is registered in the recent-file list and opened from it, start-up's choice of the first
// document, library files, saving, and the bookmarks of the document on show. The book
// window calls it and draws what it holds.
//
// Each listed document keeps its place: when the reader leaves a named document of the list
// (for another document, the readme or the clipboard) and at close, the left page on show is
// kept with its entry, and opening an entry shows the page kept (page 1 when none is).
//
// Commands return the file errors they met, in order; the caller shows them. A command goes
// on after an error where it can (a batch registers the names that exist).
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Clipboard.h"
#include "core/ports/Progress.h"
#include "core/ports/TextMeasure.h"
#include "core/settings/Registry.h"
#include "reader/engine/document/ArchiveSource.h"
#include "reader/engine/pages/BookCore.h"
#include "reader/engine/session/Bookmarks.h"
#include "reader/engine/session/RecentFiles.h"
#include "reader/engine/session/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace pageloom {

// Where a batch of names comes from; a library read from the open dialog trims the
// recent-file list only when something was added.
enum class BatchSource { OpenDialog, Drop, CommandLine };

class ReaderSession {
public:
    // The ports, the registry and the settings must outlive the session.
    ReaderSession(Progress& progress, TextMeasure& measure, Clipboard& clipboard, Registry& reg,
                  Settings& settings);

    BookCore book;
    RecentFiles recent;
    Bookmarks bookmarks;

    // ZIP support; without it archives cannot be opened. Must outlive the session.
    void SetArchiveSource(ArchiveSource* archives) { archives_ = archives; }
    // Called after every page change, when the new spread is composed.
    void SetPageChangedHandler(std::function<void()> handler) {
        onPageChanged_ = std::move(handler);
    }

    // Start-up's choice of the first document: the command line, else the previous run's
    // document, else the readme. `currentDir` resolves relative command-line names.
    FileErrors Start(const std::vector<std::string>& args, const std::string& currentDir);
    // True once after a start that came back to the previous run's document: the first
    // re-layout then shows the page the previous run stopped at.
    bool TakeRestoreYe() { return std::exchange(RestoreYe_, false); }

    // Registers a path at the top of the recent-file list without reading it; a library
    // file registers its lines instead. `registered` tells whether the path itself was.
    FileErrors OpenItemFile(const std::string& path, bool* registered = nullptr);
    // Opens the document of a list entry at its kept page.
    FileErrors OnItemNewFileClick(int position);
    // Registers a path and opens it at once.
    FileErrors OpenParamFile(const std::string& path);
    // Registers up to 50 names, the first on top, and opens the top entry.
    FileErrors OpenBatch(const std::vector<std::string>& names, BatchSource source);
    FileErrors OpenPrevNovel();
    FileErrors OpenNextNovel();
    // "文件编码": reads the named document on show again in `encoding` from page 1 and remembers
    // the choice with its list entry (listing it first when it was not listed). Nothing for the
    // readme or the clipboard.
    FileErrors ReopenInEncoding(EncodingChoice encoding);
    // The encoding chosen for the document on show: Auto for the readme and the clipboard.
    EncodingChoice EncodingOnShow() const;
    // Shows the built-in readme.
    void ShowReadme();
    // "查看剪贴板": the clipboard's text as the document "剪贴板" from page 1.
    void ShowClipboard();
    // "刷新": a named document is read again from its file and shown from page 1 (listed
    // first when it was not listed); the readme or the clipboard is built anew and keeps its
    // page where it still exists.
    FileErrors Refresh();

    // Page editing. BeginEdit composes the spread for the editors (book.EditorLeft/Right);
    // SaveEdit writes the edited pages back in place of the spread, paginates again and goes
    // back to the same page; AbandonEdit shows the unchanged spread.
    void BeginEdit();
    void SaveEdit(const std::string& left, const std::string& right);
    void AbandonEdit();

    // Re-paginates (rebuilding the readme or the clipboard document when on show).
    void Init_Page();
    // Every page change goes through here: the spread and its bookmark ribbon.
    void ChangeYe(int page);
    // True for a document other than the readme and the clipboard.
    bool DocumentNamed() const;

    // "保存文件...": the processed text; "生成书库文件...": the list as a library file.
    FileStatus SaveText(const std::string& path);
    FileStatus WriteLibraryFile(const std::string& path);

    // What close writes about the document on show; its page is kept with its list entry.
    ClosingState Closing(const Bounds& window, bool maximized, const Bounds& normalBounds);

private:
    // Marks of one batch of registrations.
    struct BatchMarks {
        bool AddedFlag = false;   // a name was registered, or a document was opened
        bool LibraryFlag = false; // a library file was read
        int AddedCount = 0;       // names registered
    };

    // Where an opened entry is shown: its kept page, or page 1 (a document read again).
    enum class Place { Kept, FirstPage };

    bool RegisterItem(const std::string& path, FileErrors& errors);
    void RegisterAndOpen(const std::string& path, FileErrors& errors);
    void OpenEntry(int position, FileErrors& errors, Place place = Place::Kept);
    void OpenArchive(const std::string& path, FileErrors& errors);
    void FinishOpen(int position, const std::string& file, const std::string& name, Place place,
                    FileErrors& errors);
    // Keeps the left page on show with the entry of the named document on show, when it is
    // listed.
    void KeepPage();
    void RegisterLibrary(const std::string& path, FileErrors& errors);
    void TrimAfterLibrary();
    void PageChanged();

    Progress& progress_;
    Registry& reg_;
    Settings& settings_;
    ArchiveSource* archives_ = nullptr;
    std::function<void()> onPageChanged_;
    BatchMarks marks_;
    bool RestoreYe_ = false;
};

} // namespace pageloom
