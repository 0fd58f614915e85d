/*
 * Decides which document is on show and how paths reach it. A path is first registered at the top
 * of the recent-file list by OpenItemFile. OnItemNewFileClick then opens a list entry: it extracts
 * archive references through `archives`, or expands a ZIP file into its chosen entries. FinishOpen
 * loads the entry's bookmarks, runs the book's text processing and pagination, and shows page 1.
 * Start and OpenBatch first reset the list's AddedFlag, LibraryFlag and AddedCount, then read them
 * to decide whether to trim the list, open the top entry or show the readme. Every page change
 * passes through ChangeYe.
 */
#include "core/ReaderSession.h"

#include "core/CommandLine.h"
#include "core/DocumentLoader.h"
#include "core/Gbk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

// A '|' anywhere marks an entry inside an archive; such paths skip the existence check and are
// opened by extraction.
bool IsArchiveReference(const std::string& path) {
    return path.find('|') != std::string::npos;
}

// Trims blanks and control characters at both ends.
std::string Trimmed(const std::string& line) {
    // Every byte at or below space counts as blank, so tabs and the '\r' of CRLF lines go, while
    // bytes above 127 stay because of the unsigned cast. Example: "\t a.txt\r" gives "a.txt"; an
    // all-blank line gives the empty string.
    auto keep = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    auto first = std::find_if(line.begin(), line.end(), keep);
    auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

// A library line as a path of this system. Library files written by this reader are UTF-8
// like Linux file names; older ones are GBK, so a line that names nothing as it stands is
// tried as GBK.
std::string LibraryLinePath(const std::string& line) {
    // Only the part before any '|' is checked, so an archive reference counts when its archive
    // file exists.
    auto names = [](const std::string& path) {
        std::error_code ec;
        return fs::exists(path.substr(0, path.find('|')), ec);
    };
    if (names(line))
        return line;
    // Conversion is tried only when the line as read names nothing; if the converted form names
    // nothing either, the line is returned unchanged.
    std::string converted = GbkToUtf8(line);
    return names(converted) ? converted : line;
}

} // namespace

ReaderSession::ReaderSession(Host& host, Registry& reg, Settings& settings)
    : book(host, settings.switches), recent(reg), host_(host), reg_(reg), settings_(settings) {}

bool ReaderSession::DocumentNamed() const {
    // The readme is shown with an empty name; the clipboard document has a name but counts as
    // unnamed all the same.
    return !book.CurFileName.empty() && book.CurFileName != ClipboardDocumentName;
}

// Clears the marks a batch leaves on the recent list, so the caller reads only what its own batch
// did.
void ReaderSession::ResetBatchMarks() {
    recent.AddedFlag = false;
    recent.LibraryFlag = false;
    recent.AddedCount = 0;
}

void ReaderSession::Start(const std::vector<std::string>& args, const std::string& currentDir) {
    ResetBatchMarks();
    RestoreYe = false;
    if (args.empty()) {
        // The last file is looked up in the list; when it is no longer there it is registered anew
        // and opened.
        if (settings_.OpenLastFile && recent.Count() > 0 && !settings_.LastFileName.empty()) {
            const int position = recent.Find(settings_.LastFileName);
            if (position >= 0)
                OnItemNewFileClick(position);
            else
                OpenParamFile(settings_.LastFileName);
        }
        // FinishOpen sets AddedFlag, so the stored page replaces the page 1 it shows only when the
        // last file actually opened.
        if (recent.AddedFlag) {
            RestoreYe = true;
            ChangeYe(settings_.LastFilePage);
        } else {
            ShowReadme();
        }
        return;
    }
    // Every argument is registered, with relative names resolved against currentDir; a library
    // among them registers its lines instead.
    for (const std::string& path : RebuildPaths(args, currentDir))
        OpenItemFile(path);
    if (recent.LibraryFlag && settings_.ClearNewFiles)
        TrimAfterLibrary();
    // AddedFlag is cleared before opening the top entry, so the check below tells whether that
    // open succeeded; on failure the readme is shown.
    if (recent.AddedCount > 0) {
        recent.AddedFlag = false;
        OnItemNewFileClick(0);
    }
    if (!recent.AddedFlag)
        ShowReadme();
}

// A missing plain file registers nothing. A .blf library registers its lines in its place and
// returns false, because the library path itself never enters the list.
bool ReaderSession::OpenItemFile(const std::string& path) {
    if (!IsArchiveReference(path)) {
        if (!isFileExist(host_, path, {}))
            return false;
        if (LowerExtension(path) == ".blf") {
            ReadLibraryFile(path);
            recent.LibraryFlag = true;
            return false;
        }
    }
    recent.PutOnTop(path, settings_.ClearLabelInfo);
    return true;
}

void ReaderSession::ReadLibraryFile(const std::string& path) {
    // A library that names itself, directly or through others, is read once.
    std::error_code ec;
    // librariesBeingRead_ is a stack of the libraries being read right now, pushed before their
    // lines and popped after. Only cycles are cut: a library listed by two siblings is read twice.
    const std::string key = fs::weakly_canonical(path, ec).string();
    if (std::find(librariesBeingRead_.begin(), librariesBeingRead_.end(), key) !=
        librariesBeingRead_.end())
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        host_.ShowWarning(FailureText("打开文件", path, std::strerror(errno)));
        return;
    }
    // The whole file is read at once and split on '\n'. Lines are registered in file order, each
    // on top, so with "a.txt\r\nb.txt" b.txt ends at position 0.
    const std::string text(std::istreambuf_iterator<char>(in), {});
    librariesBeingRead_.push_back(key);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        OpenItemFile(LibraryLinePath(Trimmed(text.substr(start, end - start))));
        start = end + 1;
    }
    librariesBeingRead_.pop_back();
}

// Keeps only the first AddedCount entries, the ones this batch put on top. Example: 10 entries
// with AddedCount 3 delete index 3 seven times. A shown entry that was deleted sets RecentPosition
// to -1.
void ReaderSession::TrimAfterLibrary() {
    while (recent.Count() > recent.AddedCount)
        recent.DeleteNewItem(recent.AddedCount);
    if (recent.RecentPosition >= recent.AddedCount)
        recent.RecentPosition = -1;
}

void ReaderSession::OnItemNewFileClick(int position) {
    // Out-of-range positions, including -1, do nothing.
    if (recent.Count() == 0 || position < 0 || position >= recent.Count())
        return;
    const std::string path = recent.GetIndexFilename(position);
    if (IsArchiveReference(path)) {
        // Without archive support, or when extraction fails, the reference is skipped. Extraction
        // comes before the move to the top, so a failure leaves the list order as it was.
        std::optional<std::string> extracted = archives ? archives->Extract(path) : std::nullopt;
        if (!extracted)
            return;
        // With ChangeNewOrder the entry is re-registered on top before opening, so FinishOpen
        // records position 0.
        if (settings_.ChangeNewOrder) {
            if (!OpenItemFile(path))
                return;
            position = 0;
        }
        if (book.OpenFile(*extracted))
            FinishOpen(position, path);
        return;
    }
    if (!isFileExist(host_, path, {}))
        return;
    if (settings_.ChangeNewOrder) {
        if (!OpenItemFile(path))
            return;
        position = 0;
    }
    const std::string extension = LowerExtension(path);
    // These files are not opened themselves: the chosen entries are registered as archive
    // references, and the top one is opened through the archive branch above.
    if (extension == ".zip" || extension == ".ldfz") {
        if (!archives) {
            host_.ShowWarning(FailureText("打开文件", path, "这个版本还不能打开ZIP文件。"));
            return;
        }
        std::optional<std::vector<std::string>> chosen = archives->ChooseEntries(path);
        if (!chosen)
            return;
        // Cleared so the check below sees only what registering the chosen entries did.
        recent.AddedFlag = false;
        for (const std::string& reference : *chosen)
            OpenItemFile(reference);
        if (recent.AddedFlag)
            OnItemNewFileClick(0);
        return;
    }
    if (book.OpenFile(path))
        FinishOpen(position, path);
}

// The name is set before Init_Page so DocumentNamed sees the new document. An HTML path turns the
// HTML switch on before processing, and it stays on for later documents.
void ReaderSession::FinishOpen(int position, const std::string& path) {
    recent.RecentPosition = position;
    book.CurFileName = path;
    if (IsHtmlPath(path))
        settings_.switches.Html = true;
    bookmarks.Load(reg_, Bookmarks::StorageSlot(reg_, position));
    recent.AddedFlag = true;
    book.Init_Text();
    book.Init_Page_Do();
    Init_Page();
    ChangeYe(1);
}

bool ReaderSession::OpenParamFile(const std::string& path) {
    if (!OpenItemFile(path))
        return false;
    // Position 0, because a successful registration puts the path on top.
    OnItemNewFileClick(0);
    return true;
}

void ReaderSession::OpenBatch(const std::vector<std::string>& names, BatchSource source) {
    ResetBatchMarks();
    // At most MaxEntries names are taken. Registering last to first leaves names[0] on top: [a, b,
    // c] registers c, b, a.
    const std::size_t count = std::min<std::size_t>(names.size(), RecentFiles::MaxEntries);
    for (std::size_t i = count; i-- > 0;)
        OpenItemFile(names[i]);
    // From the open dialog, trimming also needs AddedFlag, so a library that added nothing leaves
    // the older entries in place.
    if (recent.LibraryFlag && settings_.ClearNewFiles &&
        (source != BatchSource::OpenDialog || recent.AddedFlag))
        TrimAfterLibrary();
    if (recent.AddedFlag)
        OnItemNewFileClick(0);
}

void ReaderSession::OpenPrevNovel() {
    // The previous novel is the entry above; nothing happens at the top or when no entry is on
    // show (-1).
    if (recent.RecentPosition > 0)
        OnItemNewFileClick(recent.RecentPosition - 1);
}

void ReaderSession::OpenNextNovel() {
    if (recent.RecentPosition >= 0 && recent.RecentPosition < recent.Count() - 1)
        OnItemNewFileClick(recent.RecentPosition + 1);
}

void ReaderSession::ShowReadme() {
    // The empty name marks the readme; Init_Page then resets RecentPosition, since the readme has
    // no list entry.
    book.CurFileName.clear();
    Init_Page();
    ChangeYe(1);
}

void ReaderSession::Init_Page() {
    if (!DocumentNamed())
        recent.RecentPosition = -1;
    book.Init_Page();
}

void ReaderSession::ChangeYe(int page) {
    // The spread is turned first so CheckSpread gets the new CurYe; the ribbon is drawn only for a
    // named document.
    book.ChangeYe(page);
    bookmarks.CheckSpread(book.pages.CurYe, DocumentNamed());
    if (onPageChanged)
        onPageChanged();
}

bool ReaderSession::SaveText(const std::string& path) {
    return SaveProcessedText(host_, book.store, path);
}

bool ReaderSession::WriteLibraryFile(const std::string& path) {
    const int count = recent.Count();
    if (count == 0)
        return false;
    std::string line;
    // Piece i takes entry count-i, so the file runs from the bottom entry to the top one. Read
    // back, each line goes on top in turn, which rebuilds the same order. With 3 entries, pieces
    // 1..3 write positions 2, 1, 0. `line` outlives each call, so the returned view stays valid
    // until the next piece.
    const bool ok = WriteFilePieces(host_, path, "生成书库文件", count, [&](int i) {
        line = recent.GetIndexFilename(count - i) + "\r\n";
        return std::string_view(line);
    });
    if (!ok)
        WarnWriteFailed(host_, "生成书库文件", path);
    return ok;
}

ClosingState ReaderSession::Closing(const Bounds& window, bool maximized,
                                    const Bounds& normalBounds) const {
    // A snapshot for SaveSettings: window bounds, the shown document's name, its list position and
    // its current page.
    return {window,          maximized, normalBounds, book.CurFileName, recent.RecentPosition,
            book.pages.CurYe};
}

} // namespace pageloom
