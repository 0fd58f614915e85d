// Watching the connections of an HTTP client from a thread of its own, for what cpp-httplib
// does not bound: it reads a status or header line to its end however long it grows (the
// header line limit is checked only once the line is complete) and any number of header lines.
// The guard counts the bytes that arrived on the socket and cuts the connection past a limit;
// it also cuts it when the client is going away.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pageloom {

class ConnectionGuard {
public:
    // Connections that receive more than `maxBytes` (everything from the server: status line,
    // headers, body) are cut.
    explicit ConnectionGuard(std::uint64_t maxBytes);
    // Stops watching and joins the guard's thread.
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Watches TCP `socket`, connected or not yet, until End. The guard holds a duplicate of the
    // descriptor, so it never mistakes a later file that got the same number for this socket.
    // Safe from any thread.
    void Watch(int socket);
    // The request that made the watched sockets has ended: stops watching them. True when one of
    // them was cut for receiving too much.
    bool End();
    // Cuts every connection watched now and from now on (the reading side sees the end of the
    // stream, a connect under way fails). For the client's destructor.
    void CutAll();

private:
    void Run();

    const std::uint64_t maxBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> sockets_; // our duplicates, closed by End
    bool tooLarge_ = false;
    bool cutAll_ = false;
    bool quit_ = false;
    std::thread thread_; // last, so it starts once everything above is ready
};

} // namespace pageloom
