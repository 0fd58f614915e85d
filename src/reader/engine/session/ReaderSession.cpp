/*
 * Ties the book, the recent-file list and the bookmarks together into the reader's open, reopen
 * and close steps. A path is first registered: RegisterItem puts it on top of the recent list, and
 * libraries are expanded through ExpandLibrary. OpenEntry then opens a list position, extracting
 * archive entries or offering an archive's contents, and FinishOpen loads the book, its bookmark
 * slot and its kept page. The marks_ counters, reset by Start and OpenBatch, record whether and
 * how many registrations happened, which decides trimming and whether the readme is shown.
 */
#include "reader/engine/session/ReaderSession.h"

#include "core/files/AtomicFile.h"
#include "core/files/RegularFile.h"
#include "reader/engine/document/ArchiveReference.h"
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/session/CommandLine.h"
#include "reader/engine/session/LibraryFiles.h"

#include <algorithm>

namespace pageloom {
namespace {

// Why a file whose path holds "|" is not opened: the text after the bar would name an entry.
constexpr char BarInPath[] = "文件路径中不能有“|”。";

// Records the error of a step that failed; true when it went well.
bool Check(FileStatus status, FileErrors& errors) {
    if (!status)
        errors.push_back(status.error());
    return status.ok();
}

} // namespace

ReaderSession::ReaderSession(Progress& progress, TextMeasure& measure, Clipboard& clipboard,
                             Registry& reg, Settings& settings)
    : book(progress, measure, clipboard, settings.switches), recent(reg), progress_(progress),
      reg_(reg), settings_(settings) {}

bool ReaderSession::DocumentNamed() const {
    // An empty name and the clipboard document both count as unnamed, so no page is kept and no
    // bookmark shown for them.
    return !book.CurFileName().empty() && book.CurFileName() != ClipboardDocumentName;
}

FileErrors ReaderSession::Start(const std::vector<std::string>& args,
                                const std::string& currentDir) {
    FileErrors errors;
    marks_ = {};
    RestoreYe_ = false;
    // With no arguments, the last file is reopened if the settings ask for it: through its list
    // position when it is still listed, otherwise by registering it anew.
    if (args.empty()) {
        if (settings_.OpenLastFile && recent.Count() > 0 && !settings_.LastFileName.empty()) {
            const int position = recent.Find(settings_.LastFileName);
            if (position >= 0) {
                OpenEntry(position, errors);
            } else {
                RegisterAndOpen(settings_.LastFileName, errors);
            }
        }
        // AddedFlag is set by a registration or by a successful open; only then is the saved page
        // restored, and otherwise the readme is shown.
        if (marks_.AddedFlag) {
            RestoreYe_ = true;
            ChangeYe(settings_.LastFilePage);
        } else {
            ShowReadme();
        }
        return errors;
    }
    // RebuildPaths yields the last path of the command line first, and each registration goes on
    // top, so the first path ends at position 0.
    for (const std::string& path : RebuildPaths(args, currentDir))
        RegisterItem(path, errors);
    // With ClearNewFiles, a library among the arguments leaves only the newly registered entries
    // in the list.
    if (marks_.LibraryFlag && settings_.ClearNewFiles)
        TrimAfterLibrary();
    if (marks_.AddedCount > 0) {
        // Cleared so that only OpenEntry sets it again, by a successful open or a ChangeNewOrder
        // re-registration; a failed open then falls through to the readme.
        marks_.AddedFlag = false;
        OpenEntry(0, errors);
    }
    if (!marks_.AddedFlag)
        ShowReadme();
    return errors;
}

FileErrors ReaderSession::OpenItemFile(const std::string& path, bool* registered) {
    FileErrors errors;
    const bool done = RegisterItem(path, errors);
    if (registered)
        *registered = done;
    return errors;
}

bool ReaderSession::RegisterItem(const std::string& path, FileErrors& errors) {
    if (!IsArchiveReference(path)) {
        if (!Check(isFileExist(path, {}), errors))
            return false;
        if (LowerExtension(path) == ".blf") {
            // A library registers its own paths but returns false, so RegisterAndOpen opens
            // nothing after it and OpenItemFile reports it as not registered.
            RegisterLibrary(path, errors);
            return false;
        }
    }
    recent.PutOnTop(path, settings_.ClearLabelInfo);
    marks_.AddedFlag = true;
    ++marks_.AddedCount;
    return true;
}

void ReaderSession::RegisterLibrary(const std::string& path, FileErrors& errors) {
    LibraryExpansion library = ExpandLibrary(path, RecentFiles::MaxEntries);
    errors.insert(errors.end(), library.errors.begin(), library.errors.end());
    // Walking newestFirst from its end puts its first path on top, the order that registering the
    // library line by line would leave.
    for (auto name = library.newestFirst.rbegin(); name != library.newestFirst.rend(); ++name)
        recent.PutOnTop(*name, settings_.ClearLabelInfo);
    if (library.registrations > 0)
        marks_.AddedFlag = true;
    marks_.AddedCount =
        std::min(marks_.AddedCount + library.registrations, LibraryExpansion::RegistrationCap);
    marks_.LibraryFlag = true;
}

void ReaderSession::TrimAfterLibrary() {
    // Relies on each DeleteNewItem call shrinking the list: with 10 entries and AddedCount 3 it
    // runs seven times and leaves three entries.
    while (recent.Count() > marks_.AddedCount)
        recent.DeleteNewItem(marks_.AddedCount);
}

FileErrors ReaderSession::OnItemNewFileClick(int position) {
    FileErrors errors;
    OpenEntry(position, errors);
    return errors;
}

void ReaderSession::OpenEntry(int position, FileErrors& errors, Place place) {
    if (recent.Count() == 0 || position < 0 || position >= recent.Count())
        return;
    const std::string path = recent.GetIndexFilename(position);
    if (IsArchiveReference(path)) {
        // A file whose own path holds "|" cannot be told from a reference: refuse it rather
        // than open an entry of another file.
        if (IsRegularFile(path)) {
            errors.push_back(FileError::Failed("打开文件", path, BarInPath));
            return;
        }
        const ArchiveEntryPath entry = SplitArchiveReference(path);
        // Without an archive handler, extraction is not attempted and the archive's error is
        // reported instead.
        const FileResult<std::string> extracted =
            archives_ ? archives_->Extract(entry.archive, entry.entry)
                      : FileResult<std::string>(ArchiveEntryFailed(entry.archive));
        if (!extracted) {
            errors.push_back(extracted.error());
            return;
        }
        if (settings_.ChangeNewOrder) {
            // With ChangeNewOrder, the entry moves to the top before opening; a failed
            // re-registration stops the open.
            if (!RegisterItem(path, errors))
                return;
            position = 0;
        }
        // The extracted result is read as the file, while the reference stays the name that the
        // list and bookmarks are looked up by.
        FinishOpen(position, extracted.value(), path, place, errors);
        return;
    }
    if (!Check(isFileExist(path, {}), errors))
        return;
    if (settings_.ChangeNewOrder) {
        if (!RegisterItem(path, errors))
            return;
        position = 0;
    }
    const std::string extension = LowerExtension(path);
    if (extension == ".zip" || extension == ".ldfz") {
        OpenArchive(path, errors);
        return;
    }
    FinishOpen(position, path, path, place, errors);
}

void ReaderSession::OpenArchive(const std::string& path, FileErrors& errors) {
    if (!archives_)
        return;
    std::optional<std::vector<std::string>> chosen = archives_->ChooseEntries(path);
    if (!chosen)
        return;
    // Reset so that it tells whether any chosen entry was registered; the last one registered sits
    // at position 0 and is opened.
    marks_.AddedFlag = false;
    for (const std::string& reference : *chosen)
        RegisterItem(reference, errors);
    if (marks_.AddedFlag)
        OpenEntry(0, errors);
}

// `file` is read; `name` is what the document is called (the entry's path or reference).
void ReaderSession::FinishOpen(int position, const std::string& file, const std::string& name,
                               Place place, FileErrors& errors) {
    // Stores the page of the document still on show before the book is replaced.
    KeepPage();
    // Keeping the page read the list again, where another reader may have moved the entry.
    position = recent.Find(name);
    const EncodingChoice encoding =
        position >= 0 ? recent.Encoding(position) : EncodingChoice::Auto;
    // On failure, the recent position and the bookmarks are left as they were.
    if (!Check(book.Open(file, name, encoding), errors))
        return;
    recent.SetRecentPosition(position);
    // Slot -1 for an unlisted document keeps its bookmarks in memory only.
    bookmarks.Load(reg_, position >= 0 ? recent.Slot(position) : -1);
    marks_.AddedFlag = true;
    // With Place::FirstPage, an unlisted document or a kept page of 1 or less, ChangeYe is
    // skipped; both branches end in PageChanged.
    const int kept = place == Place::Kept && position >= 0 ? recent.Page(position) : 0;
    if (kept > 1)
        ChangeYe(kept);
    else
        PageChanged();
}

void ReaderSession::KeepPage() {
    if (DocumentNamed())
        recent.SetPage(book.CurFileName(), book.pages().CurYe());
}

FileErrors ReaderSession::OpenParamFile(const std::string& path) {
    FileErrors errors;
    RegisterAndOpen(path, errors);
    return errors;
}

void ReaderSession::RegisterAndOpen(const std::string& path, FileErrors& errors) {
    if (RegisterItem(path, errors))
        OpenEntry(0, errors);
}

FileErrors ReaderSession::OpenBatch(const std::vector<std::string>& names, BatchSource source) {
    FileErrors errors;
    marks_ = {};
    // At most MaxEntries names are taken, registered last first so that names[0] ends on top.
    const std::size_t count = std::min<std::size_t>(names.size(), RecentFiles::MaxEntries);
    for (std::size_t i = count; i-- > 0;)
        RegisterItem(names[i], errors);
    // From the open dialog, trimming needs something added, so a library there that registers
    // nothing does not empty the list.
    if (marks_.LibraryFlag && settings_.ClearNewFiles &&
        (source != BatchSource::OpenDialog || marks_.AddedFlag))
        TrimAfterLibrary();
    if (marks_.AddedFlag)
        OpenEntry(0, errors);
    return errors;
}

FileErrors ReaderSession::OpenPrevNovel() {
    FileErrors errors;
    if (recent.RecentPosition() > 0)
        OpenEntry(recent.RecentPosition() - 1, errors);
    return errors;
}

FileErrors ReaderSession::OpenNextNovel() {
    FileErrors errors;
    const int position = recent.RecentPosition();
    if (position >= 0 && position < recent.Count() - 1)
        OpenEntry(position + 1, errors);
    return errors;
}

void ReaderSession::ShowReadme() {
    KeepPage();
    // -1 marks that no list entry is on show, which stops the previous and next novel commands.
    recent.SetRecentPosition(-1);
    book.ShowReadme();
    PageChanged();
}

void ReaderSession::ShowClipboard() {
    KeepPage();
    recent.SetRecentPosition(-1);
    book.ShowClipboard();
    PageChanged();
}

FileErrors ReaderSession::ReopenInEncoding(EncodingChoice encoding) {
    FileErrors errors;
    if (!DocumentNamed())
        return errors;
    const std::string name = book.CurFileName();
    // A document on show but not in the list is registered first so that its encoding can be
    // stored; if that fails, nothing is reopened.
    if (recent.RecentPosition() < 0 && !RegisterItem(name, errors))
        return errors;
    recent.SetEncoding(name, encoding);
    OpenEntry(recent.Find(name), errors, Place::FirstPage);
    return errors;
}

EncodingChoice ReaderSession::EncodingOnShow() const {
    const int position = recent.RecentPosition();
    return DocumentNamed() && position >= 0 ? recent.Encoding(position) : EncodingChoice::Auto;
}

FileErrors ReaderSession::Refresh() {
    FileErrors errors;
    const int page = book.pages().CurYe();
    // A named document is reopened from its file, and registered again if it has left the list;
    // otherwise the text on show is laid out anew and returned to the page held before.
    if (DocumentNamed()) {
        const int position = recent.RecentPosition();
        if (position >= 0)
            OpenEntry(position, errors, Place::FirstPage);
        else if (RegisterItem(book.CurFileName(), errors))
            OpenEntry(0, errors, Place::FirstPage);
        ChangeYe(book.pages().CurYe());
    } else {
        Init_Page();
        ChangeYe(page);
    }
    return errors;
}

void ReaderSession::BeginEdit() {
    book.SetEditMode(true);
    book.Init_Page_String();
}

void ReaderSession::SaveEdit(const std::string& left, const std::string& right) {
    book.SetEditMode(false);
    book.WriteBack(left, right);
    // Captured before Paginate, so the view returns to the same page number after the edited text
    // is laid out again.
    const int page = book.pages().CurYe();
    book.Paginate();
    ChangeYe(page);
}

void ReaderSession::AbandonEdit() {
    book.SetEditMode(false);
    ChangeYe(book.pages().CurYe());
}

void ReaderSession::Init_Page() {
    if (!DocumentNamed())
        recent.SetRecentPosition(-1);
    book.Init_Page();
}

void ReaderSession::ChangeYe(int page) {
    book.ChangeYe(page);
    PageChanged();
}

void ReaderSession::PageChanged() {
    bookmarks.CheckSpread(book.pages().CurYe(), DocumentNamed());
    if (onPageChanged_)
        onPageChanged_();
}

FileStatus ReaderSession::SaveText(const std::string& path) {
    return SaveProcessedText(book.store(), path, progress_);
}

FileStatus ReaderSession::WriteLibraryFile(const std::string& path) {
    const int count = recent.Count();
    // An empty list writes no file and reports success.
    if (count == 0)
        return {};
    std::string line;
    const bool ok = WriteFileAtomically(
        path, count,
        [&](int i) {
            // A larger i takes a smaller position, that is a newer entry, so reading the file back
            // registers newer entries later and puts them higher again; the CR LF ends are trimmed
            // by LibraryLinePath.
            line = recent.GetIndexFilename(count - i) + "\r\n";
            return std::string_view(line);
        },
        progress_, "生成书库文件");
    if (!ok)
        return WriteFailed("生成书库文件", path);
    return {};
}

ClosingState ReaderSession::Closing(const Bounds& window, bool maximized,
                                    const Bounds& normalBounds) {
    // The page is kept first, so the stored list agrees with the state returned.
    KeepPage();
    return {window,
            maximized,
            normalBounds,
            book.CurFileName(),
            recent.RecentPosition(),
            book.pages().CurYe()};
}

} // namespace pageloom
