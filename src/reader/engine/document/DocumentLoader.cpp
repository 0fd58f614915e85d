#include "reader/engine/document/DocumentLoader.h"

#include "core/files/AtomicFile.h"
#include "core/files/RegularFile.h"
#include "reader/engine/document/Rtf.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

bool ReadRtf(int fd, std::uintmax_t size, std::array<std::string, ChunkSlots>& chunks, int& count,
             Progress& progress) {
    std::string rtf;
    if (!ReadUpTo(fd, size, rtf))
        return false;
    const std::string text = RtfToText(rtf);
    count = ChunkCountFor(text.size());
    ProgressScope scope(progress, count, "打开文件");
    for (int i = 1; i <= count; ++i) {
        scope.Step(i);
        chunks[i - 1].assign(ChunkOf(text, i));
    }
    return true;
}

// A file that shrank since it was opened ends early; its chunks keep what was there.
bool ReadChunks(int fd, std::uintmax_t size, std::array<std::string, ChunkSlots>& chunks,
                int& count, Progress& progress) {
    count = ChunkCountFor(size);
    ProgressScope scope(progress, count, "打开文件");
    for (int i = 1; i <= count; ++i) {
        scope.Step(i);
        std::uintmax_t left = size - std::min(size, (i - 1) * ChunkSize);
        if (!ReadUpTo(fd, std::min<std::uintmax_t>(left, ChunkSize), chunks[i - 1]))
            return false;
    }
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
    std::error_code ec;
    if (IsRegularFile(path))
        return {};
    if (archivePath.empty())
        return FileError::Failed("打开文件", path, CheckFileExists);
    if (fs::exists(archivePath, ec))
        return FileError::Failed("打开文件", archivePath, CheckZipPassword);
    return FileError::Failed("打开文件", archivePath, CheckFileExists);
}

FileStatus OpenFile(const std::string& path, ChunkStore& store, Progress& progress) {
    if (FileStatus exists = isFileExist(path, {}); !exists)
        return exists;
    FileResult<OpenedFile> file = OpenRegularFile(path, "打开文件");
    if (!file)
        return file.error();
    const int fd = file.value().fd.get();
    const std::uintmax_t size = file.value().size;
    if (size > MaxFileSize)
        return FileError::TooLarge(path);
    // Read into a fresh bank so that a failure halfway leaves the open document intact.
    std::array<std::string, ChunkSlots> chunks;
    int count = 0;
    errno = 0;
    bool ok = LowerExtension(path) == ".rtf" ? ReadRtf(fd, size, chunks, count, progress)
                                             : ReadChunks(fd, size, chunks, count, progress);
    if (!ok)
        return OpenFailed(path, errno ? errno : EIO);
    for (int i = 0; i < count; ++i)
        store.raw[i].swap(chunks[i]);
    store.ChunkCount = count;
    return {};
}

FileError WriteFailed(const std::string& action, const std::string& path) {
    return FileError::Failed(action, path, CheckDisk);
}

FileStatus SaveProcessedText(const ChunkStore& store, const std::string& path, Progress& progress) {
    const bool ok = WriteFileAtomically(
        path, store.ChunkCount, [&](int i) -> std::string_view { return store.Processed(i); },
        progress, "保存文件");
    if (!ok)
        return WriteFailed("保存文件", path);
    return {};
}

} // namespace pageloom
