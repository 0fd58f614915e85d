// Keeping other programs' writes of one file away while a write (or a read-modify-write) runs:
// an exclusive lock on "NAME.lock" beside the file. The system releases it when its holder
// dies, so a killed program never leaves a file locked for good. The lock file stays.
#pragma once

#include <string>

namespace pageloom {

class FileLock {
public:
    // Waits until the lock of `target` is free and takes it. Where no lock file can be made
    // (the folder is missing or cannot be written) there is nothing to guard, and the lock
    // holds nothing.
    explicit FileLock(const std::string& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace pageloom
