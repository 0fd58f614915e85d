#include "reader/engine/document/DocumentLoader.h"

#include "core/files/AtomicFile.h"
#include "core/files/ReadBuffer.h"
#include "core/files/RegularFile.h"
#include "reader/engine/document/Rtf.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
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

// Reads up to `n` bytes at `offset` into `out`, leaving the file's position alone. False on a
// read error (errno tells which).
bool ReadAt(int fd, std::uintmax_t offset, std::size_t n, std::string& out) {
    out.resize(n);
    std::size_t got = 0;
    const bool ok = ReadIntoAt(fd, offset, out.data(), n, got);
    out.resize(got);
    return ok;
}

// The encoding of the open file, told from its first bytes and those from its first byte above
// 0x7F on; nothing on a read error.
std::optional<SourceEncoding> DetectFileEncoding(int fd) {
    std::string head;
    if (!ReadAt(fd, 0, DetectionWindow, head))
        return std::nullopt;
    auto high = [](char c) { return static_cast<unsigned char>(c) > 0x7F; };
    // The bytes searched for the first high byte: the head, then the pieces after it.
    std::uintmax_t offset = 0;
    std::string piece;
    std::string_view scanned = head;
    std::size_t at = std::find_if(scanned.begin(), scanned.end(), high) - scanned.begin();
    while (at == scanned.size() && scanned.size() == DetectionWindow) {
        offset += scanned.size();
        if (!ReadAt(fd, offset, DetectionWindow, piece))
            return std::nullopt;
        scanned = piece;
        at = std::find_if(scanned.begin(), scanned.end(), high) - scanned.begin();
    }
    std::string window;
    if (at < scanned.size() && !ReadAt(fd, offset + at, DetectionWindow + 1, window))
        return std::nullopt;
    const bool goesOn = window.size() > DetectionWindow;
    window.resize(std::min(window.size(), DetectionWindow));
    return DetectEncoding(EncodingSample{head, window, goesOn});
}

// The encoding the open file is read in under `choice`; nothing on a read error.
std::optional<SourceEncoding> FileEncoding(int fd, EncodingChoice choice) {
    if (choice == EncodingChoice::Auto)
        return DetectFileEncoding(fd);
    std::string head;
    if (!ReadAt(fd, 0, 3, head))
        return std::nullopt;
    return ChosenEncoding(choice, head);
}

// How much of a Unicode file is read at a time: small enough that the file's own bytes held
// beside the text stay well below a chunk, large enough to cost few calls.
constexpr std::size_t UnicodePiece = 32 * 1024;

// Reads a Unicode file piece by piece, turning each into GB18030 text as it comes, so that no
// more than one piece of the file's own bytes is held beside the text. Stops once the text is
// larger than MaxFileSize, which the caller then refuses. The progress window steps once per
// 95,000 bytes of the file.
bool ReadConverted(int fd, std::uintmax_t size, SourceEncoding from, ReadText& out,
                   Progress& progress) {
    // Room for the largest text read to its end, or for the piece that makes it too large;
    // memory that is never written is never taken.
    const std::size_t room = static_cast<std::size_t>(std::min<std::uintmax_t>(
        PieceDecoder::MaxOutput(size), MaxFileSize + PieceDecoder::MaxOutput(UnicodePiece)));
    std::shared_ptr<char[]> text = NewReadBuffer(room);
    const int count =
        static_cast<int>(std::max<std::uintmax_t>(1, (size + ChunkSize - 1) / ChunkSize));
    ProgressScope scope(progress, count, "打开文件");
    PieceDecoder decoder(from);
    // Allocated once and never cleared: each piece is read over the one before.
    const auto piece = std::make_unique_for_overwrite<char[]>(UnicodePiece);
    std::size_t length = 0;
    std::uintmax_t done = 0; // bytes of the file read, never more than it had when opened
    int shown = 0;
    for (bool last = false; !last && length <= MaxFileSize;) {
        if (const int step =
                static_cast<int>(std::min<std::uintmax_t>(count, done / ChunkSize + 1));
            step != shown)
            scope.Step(shown = step);
        const std::size_t asked =
            static_cast<std::size_t>(std::min<std::uintmax_t>(UnicodePiece, size - done));
        std::size_t got = 0;
        if (!ReadInto(fd, piece.get(), asked, got))
            return false;
        done += got;
        last = done == size || got < asked;
        assert(length + PieceDecoder::MaxOutput(got) <= room);
        length += decoder.Decode(std::string_view(piece.get(), got), last, text.get() + length);
    }
    out = {text, std::string_view(text.get(), length)};
    return true;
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

FileStatus OpenFile(const std::string& path, ChunkStore& store, Progress& progress,
                    EncodingChoice choice) {
    if (FileStatus exists = isFileExist(path, {}); !exists)
        return exists;
    FileResult<OpenedFile> file = OpenRegularFile(path, "打开文件");
    if (!file)
        return file.error();
    const int fd = file.value().fd.get();
    const std::uintmax_t size = file.value().size;
    const bool rtf = LowerExtension(path) == ".rtf";
    errno = 0;
    const std::optional<SourceEncoding> encoding =
        rtf ? SourceEncoding{} : FileEncoding(fd, choice);
    if (!encoding)
        return OpenFailed(path, errno ? errno : EIO);
    const bool unicode = !KeptAsBytes(encoding->encoding);
    if (size > (unicode ? MaxUnicodeFileSize : MaxFileSize))
        return FileError::TooLarge(path);
    // Read into a fresh buffer so that a failure halfway leaves the open document intact.
    ReadText read;
    errno = 0;
    const bool ok = rtf       ? ReadRtf(fd, size, read, progress)
                    : unicode ? ReadConverted(fd, size, *encoding, read, progress)
                              : ReadBytes(fd, size, read, progress);
    if (!ok)
        return OpenFailed(path, errno ? errno : EIO);
    if (read.text.size() > MaxFileSize)
        return FileError::TooLarge(path);
    store.SetRawText(std::move(read.owner), read.text);
    store.encoding = *encoding;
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
