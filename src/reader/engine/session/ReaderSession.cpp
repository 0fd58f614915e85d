#include "reader/engine/session/ReaderSession.h"

#include "core/files/AtomicFile.h"
#include "core/text/Gbk.h"
#include "reader/engine/document/DocumentLoader.h"
#include "reader/engine/session/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

bool IsArchiveReference(const std::string& path) {
    return path.find('|') != std::string::npos;
}

// Trims blanks and control characters at both ends.
std::string Trimmed(const std::string& line) {
    auto keep = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    auto first = std::find_if(line.begin(), line.end(), keep);
    auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

// A library line as a path of this system. Library files written by this reader are UTF-8
// like Linux file names; older ones are GBK, so a line that names nothing as it stands is
// tried as GBK.
std::string LibraryLinePath(const std::string& line) {
    auto names = [](const std::string& path) {
        std::error_code ec;
        return fs::exists(path.substr(0, path.find('|')), ec);
    };
    if (names(line))
        return line;
    std::string converted = GbkToUtf8(line);
    return names(converted) ? converted : line;
}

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
    return !book.CurFileName().empty() && book.CurFileName() != ClipboardDocumentName;
}

FileErrors ReaderSession::Start(const std::vector<std::string>& args,
                                const std::string& currentDir) {
    FileErrors errors;
    marks_ = {};
    RestoreYe_ = false;
    if (args.empty()) {
        if (settings_.OpenLastFile && recent.Count() > 0 && !settings_.LastFileName.empty()) {
            const int position = recent.Find(settings_.LastFileName);
            if (position >= 0) {
                OpenEntry(position, errors);
            } else {
                RegisterAndOpen(settings_.LastFileName, errors);
            }
        }
        if (marks_.AddedFlag) {
            RestoreYe_ = true;
            ChangeYe(settings_.LastFilePage);
        } else {
            ShowReadme();
        }
        return errors;
    }
    for (const std::string& path : RebuildPaths(args, currentDir))
        RegisterItem(path, errors);
    if (marks_.LibraryFlag && settings_.ClearNewFiles)
        TrimAfterLibrary();
    if (marks_.AddedCount > 0) {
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
            ReadLibraryFile(path, errors);
            marks_.LibraryFlag = true;
            return false;
        }
    }
    recent.PutOnTop(path, settings_.ClearLabelInfo);
    marks_.AddedFlag = true;
    ++marks_.AddedCount;
    return true;
}

void ReaderSession::ReadLibraryFile(const std::string& path, FileErrors& errors) {
    // A library that names itself, directly or through others, is read once.
    std::error_code ec;
    const std::string key = fs::weakly_canonical(path, ec).string();
    if (std::find(librariesBeingRead_.begin(), librariesBeingRead_.end(), key) !=
        librariesBeingRead_.end())
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(FileError::Failed("打开文件", path, SystemReason(errno)));
        return;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    librariesBeingRead_.push_back(key);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        RegisterItem(LibraryLinePath(Trimmed(text.substr(start, end - start))), errors);
        start = end + 1;
    }
    librariesBeingRead_.pop_back();
}

void ReaderSession::TrimAfterLibrary() {
    while (recent.Count() > marks_.AddedCount)
        recent.DeleteNewItem(marks_.AddedCount);
}

FileErrors ReaderSession::OnItemNewFileClick(int position) {
    FileErrors errors;
    OpenEntry(position, errors);
    return errors;
}

void ReaderSession::OpenEntry(int position, FileErrors& errors) {
    if (recent.Count() == 0 || position < 0 || position >= recent.Count())
        return;
    const std::string path = recent.GetIndexFilename(position);
    if (IsArchiveReference(path)) {
        if (!archives_)
            return;
        FileResult<std::string> extracted = archives_->Extract(path);
        if (!extracted) {
            errors.push_back(extracted.error());
            return;
        }
        if (settings_.ChangeNewOrder) {
            if (!RegisterItem(path, errors))
                return;
            position = 0;
        }
        FinishOpen(position, extracted.value(), path, errors);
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
    FinishOpen(position, path, path, errors);
}

void ReaderSession::OpenArchive(const std::string& path, FileErrors& errors) {
    if (!archives_) {
        errors.push_back(FileError::Failed("打开文件", path, "这个版本还不能打开ZIP文件。"));
        return;
    }
    std::optional<std::vector<std::string>> chosen = archives_->ChooseEntries(path);
    if (!chosen)
        return;
    marks_.AddedFlag = false;
    for (const std::string& reference : *chosen)
        RegisterItem(reference, errors);
    if (marks_.AddedFlag)
        OpenEntry(0, errors);
}

// `file` is read; `name` is what the document is called (the entry's path or reference).
void ReaderSession::FinishOpen(int position, const std::string& file, const std::string& name,
                               FileErrors& errors) {
    if (!Check(book.Open(file, name), errors))
        return;
    recent.SetRecentPosition(position);
    bookmarks.Load(reg_, Bookmarks::StorageSlot(reg_, position));
    marks_.AddedFlag = true;
    PageChanged();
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
    const std::size_t count = std::min<std::size_t>(names.size(), RecentFiles::MaxEntries);
    for (std::size_t i = count; i-- > 0;)
        RegisterItem(names[i], errors);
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
    recent.SetRecentPosition(-1);
    book.ShowReadme();
    PageChanged();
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
    if (count == 0)
        return {};
    std::string line;
    const bool ok = WriteFileAtomically(
        path, count,
        [&](int i) {
            line = recent.GetIndexFilename(count - i) + "\r\n";
            return std::string_view(line);
        },
        progress_, "生成书库文件");
    if (!ok)
        return WriteFailed("生成书库文件", path);
    return {};
}

ClosingState ReaderSession::Closing(const Bounds& window, bool maximized,
                                    const Bounds& normalBounds) const {
    return {window,
            maximized,
            normalBounds,
            book.CurFileName(),
            recent.RecentPosition(),
            book.pages().CurYe()};
}

} // namespace pageloom
