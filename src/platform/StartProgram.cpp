#include "platform/StartProgram.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pageloom {
namespace {

// The spawn attributes: a session of its own (a signal to the reader's terminal is not for the
// tool), no blocked signals and every signal at its default, whatever this program set.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attr_);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                             POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

// Standard input, output and error on the null device.
class NullStreams {
public:
    NullStreams() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
    }
    ~NullStreams() { posix_spawn_file_actions_destroy(&actions_); }
    NullStreams(const NullStreams&) = delete;
    NullStreams& operator=(const NullStreams&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

// posix_spawn shares the caller's memory until the program runs, so starting costs the same
// however large the reader has grown (a fork would copy its page tables first). The program is
// our child, so a thread of its own waits for it to end and leaves no zombie; the reader never
// waits for that thread.
bool StartDetached(const std::string& program, const std::vector<std::string>& args) {
    std::string path = program;
    if (program.find('/') == std::string::npos)
        path = QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString();
    if (path.empty())
        return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const NullStreams streams;
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), streams.get(), attributes.get(), argv.data(), environ) != 0)
        return false;
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the program runs all the same and is reaped when we end.
    }
    return true;
}

} // namespace pageloom
