// cpp-httplib's server on 127.0.0.1 at a free port, serving the routes a test gives it on a
// thread of its own; it stops with the object.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace pageloom {

class LibraryServer {
public:
    explicit LibraryServer(const std::function<void(httplib::Server&)>& setUp) {
        setUp(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that runs; wait until it does.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ~LibraryServer() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    LibraryServer(const LibraryServer&) = delete;
    LibraryServer& operator=(const LibraryServer&) = delete;

    bool Running() const { return port_ > 0 && server_.is_running(); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

} // namespace pageloom
