/*
 * Holds an exclusive flock on a sibling NAME.lock file for the object's lifetime; closing the
 * descriptor in the destructor drops it.
 */
#include "core/files/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pageloom {

FileLock::FileLock(const std::string& target) {
    const std::string path = target + ".lock";
    // O_NOFOLLOW makes the open fail rather than follow a link named NAME.lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    // A signal that interrupts the wait restarts it.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace pageloom
