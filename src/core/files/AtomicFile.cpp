#include "core/files/AtomicFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace pageloom {
namespace {

constexpr char SuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SuffixLength = 6;
constexpr int NameAttempts = 100;

bool IsSuffixLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string RandomSuffix() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uniform_int_distribution<std::size_t> pick(0, sizeof SuffixLetters - 2);
    std::string suffix(SuffixLength, ' ');
    for (char& c : suffix)
        c = SuffixLetters[pick(generator)];
    return suffix;
}

std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The new file beside a target, open for writing. It is removed again when it goes out of
// scope, unless it has been renamed over the target.
class TemporaryFile {
public:
    // Creates "TARGET.XXXXXX" with the target's permission bits; fd() < 0 when that failed.
    explicit TemporaryFile(const std::string& target) : target_(target) {
        struct stat old;
        const bool replacing = ::stat(target.c_str(), &old) == 0;
        // A new target gets what the umask leaves of 0666, as any file would; a replacement
        // starts private and takes the old file's bits at once.
        const mode_t createMode = replacing ? S_IRUSR | S_IWUSR : 0666;
        for (int attempt = 0; attempt < NameAttempts && fd_ < 0; ++attempt) {
            std::string name = target + "." + RandomSuffix();
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         createMode);
            if (fd_ >= 0)
                name_ = std::move(name);
            else if (errno != EEXIST)
                break;
        }
        if (fd_ >= 0 && replacing && ::fchmod(fd_, old.st_mode & 0777) != 0)
            Discard();
    }
    ~TemporaryFile() { Discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }

    // Puts the written file in the target's place: its bytes on the disk first, so that a
    // crash after the rename cannot leave an empty target.
    bool Commit() {
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!synced || !closed || ::rename(name_.c_str(), target_.c_str()) != 0)
            return false;
        name_.clear();
        SyncFolder();
        return true;
    }

private:
    void Discard() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!name_.empty())
            ::unlink(name_.c_str());
        name_.clear();
    }

    // The rename itself on the disk; where the folder cannot be synced the file is whole
    // all the same, only perhaps still under its old name after a crash.
    void SyncFolder() const {
        const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

    std::string target_;
    std::string name_;
    int fd_ = -1;
};

bool IsLeftoverName(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + 1 + SuffixLength || !name.starts_with(target) ||
        name[target.size()] != '.')
        return false;
    for (char c : name.substr(target.size() + 1))
        if (!IsSuffixLetter(c))
            return false;
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, int count,
                         const std::function<std::string_view(int piece)>& pieceText,
                         Progress& progress, const std::string& caption) {
    TemporaryFile file(path);
    if (file.fd() < 0)
        return false;
    {
        ProgressScope scope(progress, count, caption);
        for (int i = 1; i <= count; ++i) {
            scope.Step(i);
            if (!WriteAll(file.fd(), pieceText(i)))
                return false;
        }
    }
    return file.Commit();
}

int RemoveLeftoverTemporaries(const std::string& target) {
    const std::string name = fs::path(target).filename().string();
    if (name.empty())
        return 0;
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return 0;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing))
        if (IsLeftoverName(entry->d_name, name))
            candidates.emplace_back(entry->d_name);
    int removed = 0;
    for (const std::string& candidate : candidates) {
        struct stat info;
        if (::fstatat(folder, candidate.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::unlinkat(folder, candidate.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(listing); // closes `folder` too
    return removed;
}

} // namespace pageloom
