// The reader's document handling without a window: which document is on show, how a path
// is registered in the recent-file list and opened from it, start-up's choice of the first
// document, library files, saving, and the bookmarks of the document on show. The book
// window calls it and draws what it holds.
#pragma once

#include "core/ArchiveSource.h"
#include "core/BookCore.h"
#include "core/Bookmarks.h"
#include "core/Host.h"
#include "core/RecentFiles.h"
#include "core/Registry.h"
#include "core/Settings.h"

#include <functional>
#include <string>
#include <vector>

namespace pageloom {

// Where a batch of names comes from; a library read from the open dialog trims the
// recent-file list only when something was added.
enum class BatchSource { OpenDialog, Drop, CommandLine };

class ReaderSession {
public:
    ReaderSession(Host& host, Registry& reg, Settings& settings);

    BookCore book;
    RecentFiles recent;
    Bookmarks bookmarks;
    // ZIP support; without it archives cannot be opened.
    ArchiveSource* archives = nullptr;
    // The next re-layout shows the page the previous run stopped at.
    bool RestoreYe = false;
    // Called after every page change, when the new spread is composed.
    std::function<void()> onPageChanged;

    // Start-up's choice of the first document: the command line, else the previous run's
    // document, else the readme. `currentDir` resolves relative command-line names.
    void Start(const std::vector<std::string>& args, const std::string& currentDir);

    // Registers a path at the top of the recent-file list without reading it; a library
    // file registers its lines instead. True when the path itself was registered.
    bool OpenItemFile(const std::string& path);
    // Opens the document of a list entry.
    void OnItemNewFileClick(int position);
    // Registers a path and opens it at once.
    bool OpenParamFile(const std::string& path);
    // Registers up to 50 names, the first on top, and opens the top entry.
    void OpenBatch(const std::vector<std::string>& names, BatchSource source);
    void OpenPrevNovel();
    void OpenNextNovel();
    // Shows the built-in readme.
    void ShowReadme();

    // Re-paginates (rebuilding the readme or the clipboard document when on show).
    void Init_Page();
    // Every page change goes through here: the spread and its bookmark ribbon.
    void ChangeYe(int page);
    // True for a document other than the readme and the clipboard.
    bool DocumentNamed() const;

    // "保存文件...": the processed text; "生成书库文件...": the list as a library file.
    bool SaveText(const std::string& path);
    bool WriteLibraryFile(const std::string& path);

    // What close writes about the document on show.
    ClosingState Closing(const Bounds& window, bool maximized, const Bounds& normalBounds) const;

private:
    void FinishOpen(int position, const std::string& path);
    void ReadLibraryFile(const std::string& path);
    void TrimAfterLibrary();
    void ResetBatchMarks();

    Host& host_;
    Registry& reg_;
    Settings& settings_;
    std::vector<std::string> librariesBeingRead_;
};

} // namespace pageloom
