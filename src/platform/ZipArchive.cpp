#include "platform/ZipArchive.h"

#include "core/files/RegularFile.h"
#include "core/text/Gbk.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

// Opens `path` read-only when it is a regular file; `result` tells why not.
Archive OpenArchive(const std::string& path, ExtractResult& result) {
    FileResult<OpenedFile> file = OpenRegularFile(path, "");
    if (!file) {
        result = ExtractResult::NoArchive;
        return nullptr;
    }
    // libzip takes over the descriptor it is given only when it opens the archive.
    const int copy = ::fcntl(file.value().fd.get(), F_DUPFD_CLOEXEC, 0);
    int error = 0;
    zip_t* archive = copy >= 0 ? zip_fdopen(copy, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (copy >= 0)
            ::close(copy);
        result = ExtractResult::NotAnArchive;
    }
    return Archive(archive);
}

// The name of entry `index` as UTF-8. libzip's strict reading leaves a name unchanged only
// when it carries the UTF-8 flag or is plain ASCII; any other name is GBK.
std::string DecodedName(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return {};
    const std::string stored = raw;
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && stored == strict)
        return stored;
    return GbkToUtf8(stored);
}

// A name as references carry it: control bytes dropped, backslashes as "/".
std::string ReferenceForm(std::string name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c == '\\' ? '/' : c;
    return out;
}

// The parts of a relative path that stays below its folder; false for anything else.
bool SplitSafePath(const std::string& path, std::vector<std::string>& parts) {
    if (path.empty() || path.front() == '/')
        return false;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            return false;
        parts.push_back(std::move(part));
        start = end + 1;
    }
    return true;
}

bool IsSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Opens (making it when missing) the folder `name` inside `parent`, never through a link.
FileDescriptor OpenSubfolder(int parent, const char* name) {
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return FileDescriptor();
    return FileDescriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies `entry` into `out`; TooLarge as soon as it holds more than `limit` bytes, with at
// most `limit` + 1 of them written.
ExtractResult CopyEntry(zip_file_t* entry, int out, std::uintmax_t limit) {
    static constexpr std::size_t BufferSize = 1 << 16;
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    std::uintmax_t total = 0;
    while (total <= limit) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uintmax_t>(BufferSize, limit + 1 - total));
        const zip_int64_t got = zip_fread(entry, buffer.get(), want);
        if (got < 0)
            return ExtractResult::Damaged;
        if (got == 0)
            break;
        if (!WriteAll(out, buffer.get(), static_cast<std::size_t>(got)))
            return ExtractResult::WriteFailed;
        total += static_cast<std::uintmax_t>(got);
    }
    return total > limit ? ExtractResult::TooLarge : ExtractResult::Written;
}

bool NeedsPassword(zip_t* archive) {
    const int error = zip_error_code_zip(zip_get_error(archive));
    return error == ZIP_ER_NOPASSWD || error == ZIP_ER_WRONGPASSWD || error == ZIP_ER_ENCRNOTSUPP;
}

// Writes entry `index` to `name` inside `folder`; a failure removes what was written.
ExtractResult WriteEntry(zip_t* archive, zip_uint64_t index, int folder, const char* name,
                         std::uintmax_t limit) {
    EntryFile entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return NeedsPassword(archive) ? ExtractResult::Encrypted : ExtractResult::Damaged;
    // O_NONBLOCK: a FIFO planted under the name must not wait for a reader.
    FileDescriptor out(::openat(
        folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat st {};
    if (out.get() < 0 || ::fstat(out.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ExtractResult::WriteFailed;
    ExtractResult result = CopyEntry(entry.get(), out.get(), limit);
    if (result == ExtractResult::Written && ::close(out.release()) != 0)
        result = ExtractResult::WriteFailed;
    if (result != ExtractResult::Written)
        ::unlinkat(folder, name, 0);
    return result;
}

} // namespace

std::vector<std::string> ListArchive(const std::string& path) {
    std::vector<std::string> names;
    ExtractResult why = ExtractResult::Written;
    Archive archive = OpenArchive(path, why);
    if (!archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names.push_back(DecodedName(archive.get(), static_cast<zip_uint64_t>(i)));
    return names;
}

ExtractResult ExtractArchiveEntry(const std::string& archivePath, const std::string& entry,
                                  const std::string& targetFolder, std::uintmax_t limit) {
    std::vector<std::string> parts;
    if (!SplitSafePath(entry, parts))
        return ExtractResult::Unsafe;
    ExtractResult result = ExtractResult::Written;
    Archive archive = OpenArchive(archivePath, result);
    if (!archive)
        return result;

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    zip_int64_t found = -1;
    for (zip_int64_t i = 0; i < count && found < 0; ++i)
        if (ReferenceForm(DecodedName(archive.get(), static_cast<zip_uint64_t>(i))) == entry)
            found = i;
    if (found < 0)
        return ExtractResult::NoSuchEntry;
    const auto index = static_cast<zip_uint64_t>(found);
    if (IsSymbolicLink(archive.get(), index))
        return ExtractResult::Unsafe;

    if (::mkdir(targetFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return ExtractResult::WriteFailed;
    FileDescriptor folder(
        ::open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    for (std::size_t i = 0; i + 1 < parts.size() && folder.get() >= 0; ++i)
        folder = OpenSubfolder(folder.get(), parts[i].c_str());
    if (folder.get() < 0)
        return ExtractResult::WriteFailed;
    return WriteEntry(archive.get(), index, folder.get(), parts.back().c_str(), limit);
}

} // namespace pageloom
