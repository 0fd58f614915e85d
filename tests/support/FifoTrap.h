// Hostile names for texts that must be shown as they are: a FIFO that blocks whoever opens it
// to read, and standard error caught while a box reports to it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {

// A FIFO named `name` in `folder`. Opening it to read blocks until a writer comes, as markup
// that loads a picture from it would. So that a test fails instead of hanging, the trap comes
// as that writer once `patience` has passed (the reader then reads an empty file), and from
// then on Sprung() is true.
class FifoTrap {
public:
    FifoTrap(const std::filesystem::path& folder, const std::string& name = "fifo",
             std::chrono::milliseconds patience = std::chrono::seconds(3))
        : path_((folder / name).string()) {
        if (mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo " + path_);
        watch_ = std::thread([this, patience] { Watch(patience); });
    }
    ~FifoTrap() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        watch_.join();
    }
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    const std::string& path() const { return path_; }
    // Someone opened the FIFO to read and waited `patience` for it.
    bool Sprung() const { return sprung_; }

private:
    void Watch(std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return done_; }))
            return;
        while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; })) {
            // Opens only while a reader waits on the other end.
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                sprung_ = true;
                close(fd);
            }
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> sprung_ = false;
    std::thread watch_;
};

// Standard error of the whole test program goes to a file while this lives.
class CapturedStderr {
public:
    explicit CapturedStderr(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedStderr() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // What was written so far.
    std::string Text() const {
        std::fflush(stderr);
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path file_;
    int saved_;
};

} // namespace pageloom
