// Reading files named from outside (the command line, a drop, a library file): only regular
// files are read. Folders, FIFOs, devices and sockets are refused without blocking, whatever a
// link in the path points to, so a FIFO never hangs the program and /dev/zero never fills it.
#pragma once

#include "core/files/FileError.h"

#include <cstdint>
#include <string>
#include <utility>

namespace pageloom {

// True when `path` names a regular file (after following links). A name holding a NUL byte
// names nothing.
bool IsRegularFile(const std::string& path);

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A regular file opened for reading, and its size when it was opened.
struct OpenedFile {
    FileDescriptor fd;
    std::uintmax_t size = 0;
};

// Opens `path` for reading when it is a regular file. Errors are "ACTION PATH 失败！" with the
// advice that the file is missing (for anything but a regular file) or the system's reason.
FileResult<OpenedFile> OpenRegularFile(const std::string& path, const std::string& action);

// Reads from `fd` into out[0..size) until it is full or the file ends; `got` tells how many
// bytes came. False on a read error (errno tells which).
bool ReadInto(int fd, char* out, std::size_t size, std::size_t& got);
// The same from `offset` on, leaving the file's position alone (pread).
bool ReadIntoAt(int fd, std::uintmax_t offset, char* out, std::size_t size, std::size_t& got);

// Reads from `fd` onto the end of `out` until it holds `size` bytes or the file ends. False on
// a read error (errno tells which).
bool ReadUpTo(int fd, std::size_t size, std::string& out);

// The whole content of a regular file of at most `limit` bytes; a larger one gives
// FileError::TooLarge.
FileResult<std::string> ReadRegularFile(const std::string& path, const std::string& action,
                                        std::uintmax_t limit);

} // namespace pageloom
