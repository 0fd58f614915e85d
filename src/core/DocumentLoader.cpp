/*
 * Reads a document into a fresh bank of chunks, swapping it into the store only after the whole
 * read succeeds, and writes pieces through a side file renamed over the target. RTF files are
 * turned into text and split into chunks; other files are read in ChunkSize slices, each step
 * under a ProgressScope.
 */
#include "core/DocumentLoader.h"

#include "core/Rtf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

const std::string kCheckExists = "请检查文件是否存在。";
const std::string kCheckZipPassword = "请检查ZIP文件是否有密码。";
const std::string kCheckDisk = "请检查磁盘是否错误。";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Sizes out first and reads straight into it; success needs every byte and no stream error, and a
// size of 0 skips fread and succeeds with an empty string.
bool ReadAll(std::FILE* f, std::size_t size, std::string& out) {
    out.resize(size);
    std::size_t got = size ? std::fread(out.data(), 1, size, f) : 0;
    return got == size && !std::ferror(f);
}

bool ReadRtf(Host& host, std::FILE* f, std::uintmax_t size,
             std::array<std::string, ChunkSlots>& chunks, int& count) {
    std::string rtf;
    if (!ReadAll(f, size, rtf))
        return false;
    const std::string text = RtfToText(rtf);
    count = ChunkCountFor(text.size());
    ProgressScope progress(host, count, "打开文件");
    for (int i = 1; i <= count; ++i) {
        progress.Step(i);
        chunks[i - 1].assign(ChunkOf(text, i));
    }
    return true;
}

bool ReadBytes(Host& host, std::FILE* f, std::uintmax_t size,
               std::array<std::string, ChunkSlots>& chunks, int& count) {
    count = ChunkCountFor(size);
    ProgressScope progress(host, count, "打开文件");
    for (int i = 1; i <= count; ++i) {
        progress.Step(i);
        // Slice i starts at (i - 1) * ChunkSize, so only the last slice can be shorter; min keeps
        // left from wrapping below zero.
        std::uintmax_t left = size - std::min(size, (i - 1) * ChunkSize);
        if (!ReadAll(f, std::min<std::uintmax_t>(left, ChunkSize), chunks[i - 1]))
            return false;
    }
    return true;
}

} // namespace

std::string FailureText(const std::string& action, const std::string& name,
                        const std::string& advice) {
    return action + " " + name + " 失败！\r\n" + advice;
}

bool IsHtmlPath(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".htm" || extension == ".html";
}

std::string LowerExtension(const std::string& path) {
    // With no slash or backslash find_last_of gives npos and npos + 1 is 0, so the whole path is
    // the name; a dot only in a directory name, as in "v1.2/book", yields an empty extension.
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

bool isFileExist(Host& host, const std::string& path, const std::string& archivePath) {
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    // An archive that exists while its entry does not is reported as a possible password problem.
    if (archivePath.empty())
        host.ShowWarning(FailureText("打开文件", path, kCheckExists));
    else if (fs::exists(archivePath, ec))
        host.ShowWarning(FailureText("打开文件", archivePath, kCheckZipPassword));
    else
        host.ShowWarning(FailureText("打开文件", archivePath, kCheckExists));
    return false;
}

bool OpenFile(Host& host, const std::string& path, ChunkStore& store) {
    if (!isFileExist(host, path, {}))
        return false;
    File f(std::fopen(path.c_str(), "rb"));
    std::error_code ec;
    std::uintmax_t size = f ? fs::file_size(path, ec) : 0;
    if (!f || ec) {
        // A failed fopen leaves its reason in errno; otherwise the size query's error code is the
        // reason.
        const int error = f ? ec.value() : errno;
        host.ShowWarning(FailureText("打开文件", path, std::strerror(error)));
        return false;
    }
    if (size > MaxFileSize) {
        host.ShowInfo("文件 " + path + " 太大，无法打开。");
        return false;
    }
    // Read into a fresh bank so that a failure halfway leaves the open document intact.
    std::array<std::string, ChunkSlots> chunks;
    int count = 0;
    // errno is cleared so that a stale value is not reported; a short read that sets no errno is
    // reported as EIO.
    errno = 0;
    bool ok = LowerExtension(path) == ".rtf" ? ReadRtf(host, f.get(), size, chunks, count)
                                             : ReadBytes(host, f.get(), size, chunks, count);
    if (!ok) {
        const int error = errno ? errno : EIO;
        host.ShowWarning(FailureText("打开文件", path, std::strerror(error)));
        return false;
    }
    for (int i = 0; i < count; ++i)
        store.raw[i].swap(chunks[i]);
    store.ChunkCount = count;
    return true;
}

bool WriteFilePieces(Host& host, const std::string& path, const std::string& caption, int count,
                     const std::function<std::string_view(int piece)>& pieceText) {
    // The pieces go to a side file; the inner block closes it before the rename.
    const std::string partial = path + ".part~";
    bool ok = false;
    {
        File f(std::fopen(partial.c_str(), "wb"));
        if (f) {
            ProgressScope progress(host, count, caption);
            ok = true;
            // Writing stops at the first short write, and a failed flush also fails the whole
            // write.
            for (int i = 1; ok && i <= count; ++i) {
                progress.Step(i);
                const std::string_view piece = pieceText(i);
                ok = std::fwrite(piece.data(), 1, piece.size(), f.get()) == piece.size();
            }
            ok = std::fflush(f.get()) == 0 && ok;
        }
    }
    std::error_code ec;
    if (ok) {
        // An existing target's permissions are copied to the side file so the rename keeps them.
        if (fs::exists(path, ec))
            fs::permissions(partial, fs::status(path, ec).permissions(), ec);
        fs::rename(partial, path, ec);
        ok = !ec;
    }
    // On any failure the side file is removed and the old target stays as it was.
    if (!ok)
        fs::remove(partial, ec);
    return ok;
}

void WarnWriteFailed(Host& host, const std::string& action, const std::string& path) {
    host.ShowWarning(FailureText(action, path, kCheckDisk));
}

bool SaveProcessedText(Host& host, const ChunkStore& store, const std::string& path) {
    const bool ok = WriteFilePieces(host, path, "保存文件", store.ChunkCount,
                                    [&](int i) -> std::string_view { return store.Processed(i); });
    if (!ok)
        WarnWriteFailed(host, "保存文件", path);
    return ok;
}

} // namespace pageloom
