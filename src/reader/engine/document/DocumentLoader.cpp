#include "reader/engine/document/DocumentLoader.h"

#include "core/files/AtomicFile.h"
#include "core/files/ReadBuffer.h"
#include "core/files/RegularFile.h"
#include "reader/engine/document/Rtf.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

// A document read into memory: `text` lies in a buffer that `owner` keeps alive.
struct ReadText {
    std::shared_ptr<const void> owner;
    std::string_view text;
};

bool ReadRtf(int fd, std::uintmax_t size, ReadText& out, Progress& progress) {
    std::string rtf;
    if (!ReadUpTo(fd, size, rtf))
        return false;
    auto text = std::make_shared<const std::string>(RtfToText(rtf));
    out = {text, *text};
    // The text is in memory already; the progress window walks its chunks as they are taken.
    const int count = ChunkCountFor(text->size());
    ProgressScope scope(progress, count, "打开文件");
    for (int i = 1; i <= count; ++i)
        scope.Step(i);
    return true;
}

// Reads the bytes into one buffer that is not cleared first, chunk by chunk under the progress
// window. A file that shrank since it was opened ends early.
bool ReadBytes(int fd, std::uintmax_t size, ReadText& out, Progress& progress) {
    std::shared_ptr<char[]> buffer = NewReadBuffer(size);
    // Not ChunkCountFor: a Unicode file may hold more than 299 chunks' bytes.
    const int count =
        static_cast<int>(std::max<std::uintmax_t>(1, (size + ChunkSize - 1) / ChunkSize));
    ProgressScope scope(progress, count, "打开文件");
    std::size_t total = 0;
    for (int i = 1; i <= count && total == (i - 1) * ChunkSize; ++i) {
        scope.Step(i);
        std::size_t got = 0;
        if (!ReadInto(fd, buffer.get() + total, std::min<std::uintmax_t>(size - total, ChunkSize),
                      got))
            return false;
        total += got;
    }
    out = {buffer, std::string_view(buffer.get(), total)};
    return true;
}

// A Unicode file's text may take up to twice the bytes of its GB18030 text (ASCII in UTF-16).
constexpr std::uintmax_t MaxUnicodeFileSize = 2 * MaxFileSize;

// Whether the first bytes of a file too large for GB18030 text tell a Unicode file.
bool StartsAsUnicode(int fd) {
    std::string head;
    if (!ReadUpTo(fd, 2 * DetectionWindow, head) || ::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    return DetectEncoding(head).encoding != TextEncoding::Gb18030;
}

// Unicode text converted to GB18030 in place of the bytes read.
void ConvertUnicode(ReadText& read, SourceEncoding& encoding) {
    encoding = DetectEncoding(read.text);
    if (encoding.encoding == TextEncoding::Gb18030)
        return;
    auto text = std::make_shared<const std::string>(ToGb18030(read.text, encoding));
    read = {text, *text};
}

FileError OpenFailed(const std::string& path, int error) {
    return FileError::Failed("打开文件", path, SystemReason(error));
}

} // namespace

bool IsHtmlPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".htm" || extension == ".html";
}

std::string LowerExtension(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

FileStatus isFileExist(const std::string& path, const std::string& archivePath) {
    if (IsRegularFile(path))
        return {};
    if (archivePath.empty())
        return FileError::Failed("打开文件", path, CheckFileExists);
    return ArchiveEntryFailed(archivePath);
}

FileError ArchiveEntryFailed(const std::string& archive) {
    std::error_code ec;
    return FileError::Failed("打开文件", archive,
                             fs::exists(archive, ec) ? CheckZipPassword : CheckFileExists);
}

FileStatus OpenFile(const std::string& path, ChunkStore& store, Progress& progress) {
    if (FileStatus exists = isFileExist(path, {}); !exists)
        return exists;
    FileResult<OpenedFile> file = OpenRegularFile(path, "打开文件");
    if (!file)
        return file.error();
    const int fd = file.value().fd.get();
    const std::uintmax_t size = file.value().size;
    const bool rtf = LowerExtension(path) == ".rtf";
    if (size > MaxUnicodeFileSize || (size > MaxFileSize && (rtf || !StartsAsUnicode(fd))))
        return FileError::TooLarge(path);
    // Read into a fresh buffer so that a failure halfway leaves the open document intact.
    ReadText read;
    errno = 0;
    const bool ok = rtf ? ReadRtf(fd, size, read, progress) : ReadBytes(fd, size, read, progress);
    if (!ok)
        return OpenFailed(path, errno ? errno : EIO);
    SourceEncoding encoding;
    if (!rtf)
        ConvertUnicode(read, encoding);
    if (read.text.size() > MaxFileSize)
        return FileError::TooLarge(path);
    store.SetRawText(std::move(read.owner), read.text);
    store.encoding = encoding;
    return {};
}

FileError WriteFailed(const std::string& action, const std::string& path) {
    return FileError::Failed(action, path, CheckDisk);
}

FileStatus SaveChunks(int count, const std::function<std::string_view(int i)>& chunk,
                      const std::string& path, Progress& progress, SourceEncoding to) {
    PieceEncoder encoder(to);
    auto encoded = [&](int i) { return encoder.Encode(chunk(i), i == count); };
    if (!WriteFileAtomically(path, count, encoded, progress, "保存文件"))
        return WriteFailed("保存文件", path);
    return {};
}

FileStatus SaveProcessedText(const ChunkStore& store, const std::string& path, Progress& progress) {
    return SaveChunks(
        store.ChunkCount, [&](int i) -> std::string_view { return store.Processed(i); }, path,
        progress, store.encoding);
}

} // namespace pageloom
