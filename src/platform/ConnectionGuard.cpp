#include "platform/ConnectionGuard.h"

#include <chrono>
#include <cstddef>

#include <fcntl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pageloom {
namespace {

// How often a watched connection is looked at. The client reads at most what arrives in one
// interval beyond the limit.
constexpr std::chrono::milliseconds PollInterval(10);

// The bytes TCP has received on `socket` so far (the kernel's count, which is never less than
// what the client has read); 0 when the system cannot tell.
std::uint64_t BytesReceived(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return 0;
    if (length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_received;
}

} // namespace

ConnectionGuard::ConnectionGuard(std::uint64_t maxBytes)
    : maxBytes_(maxBytes), thread_([this] { Run(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (int socket : sockets_)
        ::close(socket);
}

void ConnectionGuard::Watch(int socket) {
    const int copy = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return;
    {
        std::lock_guard lock(mutex_);
        sockets_.push_back(copy);
    }
    wake_.notify_all();
}

bool ConnectionGuard::End() {
    std::lock_guard lock(mutex_);
    for (int socket : sockets_)
        ::close(socket);
    sockets_.clear();
    const bool tooLarge = tooLarge_;
    tooLarge_ = false;
    return tooLarge;
}

void ConnectionGuard::CutAll() {
    {
        std::lock_guard lock(mutex_);
        cutAll_ = true;
    }
    wake_.notify_all();
}

// A socket cut before its connect completes may still connect, so cut sockets are cut again on
// every round until End lets them go.
void ConnectionGuard::Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (sockets_.empty()) {
            wake_.wait(lock);
            continue;
        }
        for (int socket : sockets_) {
            if (cutAll_) {
                ::shutdown(socket, SHUT_RDWR);
            } else if (BytesReceived(socket) > maxBytes_) {
                ::shutdown(socket, SHUT_RDWR);
                tooLarge_ = true;
            }
        }
        wake_.wait_for(lock, PollInterval);
    }
}

} // namespace pageloom
