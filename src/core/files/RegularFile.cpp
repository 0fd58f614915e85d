/*
 * Opens and reads files only when they are regular, testing the type on the opened descriptor
 * rather than on the name. OpenRegularFile is the gate that ReadRegularFile builds on. ReadInto,
 * ReadIntoAt and ReadUpTo share one retry loop, ReadFully, and differ only in the single read it
 * calls. A path holding a NUL byte is refused up front, because the C calls would see only the
 * part before it.
 */
#include "core/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {
namespace {

bool HasNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

} // namespace

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return !HasNul(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Self-assignment is skipped so the object never closes its own descriptor; otherwise the old one
// is closed before the other's is taken.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileResult<OpenedFile> OpenRegularFile(const std::string& path, const std::string& action) {
    if (HasNul(path))
        return FileError::Failed(action, path, CheckFileExists);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return FileError::Failed(action, path, SystemReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return FileError::Failed(action, path, SystemReason(errno));
    // Folders, FIFOs, devices and sockets all end here with the missing-file advice, judged on the
    // descriptor actually opened.
    if (!S_ISREG(st.st_mode))
        return FileError::Failed(action, path, CheckFileExists);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return OpenedFile{std::move(fd), static_cast<std::uintmax_t>(st.st_size)};
}

namespace {

// Reads until `size` bytes are in or the file ends; `readOnce(at, n, done)` reads once, `done`
// bytes being in already.
template <typename ReadOnce>
bool ReadFully(char* out, std::size_t size, std::size_t& got, ReadOnce readOnce) {
    // `got` is reset so the caller sees only the bytes of this call, summed over every partial
    // read.
    got = 0;
    while (got < size) {
        const ssize_t n = readOnce(out + got, size - got, got);
        // A read cut off by a signal is retried at the same position.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // End of file: true is returned with `got` short of `size`.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool ReadInto(int fd, char* out, std::size_t size, std::size_t& got) {
    return ReadFully(out, size, got,
                     [fd](char* at, std::size_t n, std::size_t) { return ::read(fd, at, n); });
}

bool ReadIntoAt(int fd, std::uintmax_t offset, char* out, std::size_t size, std::size_t& got) {
    return ReadFully(out, size, got, [fd, offset](char* at, std::size_t n, std::size_t done) {
        // Each pread starts at `offset` plus the bytes already in, so a short read resumes where
        // it stopped.
        return ::pread(fd, at, n, static_cast<off_t>(offset + done));
    });
}

bool ReadUpTo(int fd, std::size_t size, std::string& out) {
    const std::size_t had = out.size();
    // `out` already holds `size` bytes or more: nothing to read, and nothing is cut.
    if (size <= had)
        return true;
    out.resize(size);
    std::size_t got = 0;
    const bool ok = ReadInto(fd, out.data() + had, size - had, got);
    // Shrunk to what arrived, also after an error, so `out` never ends in bytes that were not
    // read.
    out.resize(had + got);
    return ok;
}

FileResult<std::string> ReadRegularFile(const std::string& path, const std::string& action,
                                        std::uintmax_t limit) {
    FileResult<OpenedFile> file = OpenRegularFile(path, action);
    if (!file)
        return file.error();
    // The size from fstat rejects a file that is already too large before any byte is read.
    if (file.value().size > limit)
        return FileError::TooLarge(path);
    // Reading on past the size it had tells a file that grew since it was opened; one byte
    // more than the limit tells one that grew too large.
    std::string text;
    std::size_t want = file.value().size + 1;
    while (true) {
        if (!ReadUpTo(file.value().fd.get(), want, text))
            return FileError::Failed(action, path, SystemReason(errno));
        if (text.size() > limit)
            return FileError::TooLarge(path);
        if (text.size() < want)
            return text;
        // Example with limit 100 and size 10 at open: want starts at 11; if 11 bytes arrive, the
        // file grew, and want goes to 22, 44, 88, then min(101, 176) = 101; 101 bytes in gives
        // TooLarge.
        want = std::min<std::uintmax_t>(limit + 1, 2 * want);
    }
}

} // namespace pageloom
