// The HTTP client of the programs, on libcurl: requests run one at a time on a thread of the
// client's own, and replies come back on the thread that made the client.
#pragma once

#include "core/ports/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

class QThread;

namespace pageloom {

// The largest body a GET takes. A longer one is not read on: the reply counts as no response,
// with an error saying the answer was too large.
inline constexpr std::size_t MaxHttpBodyBytes = std::size_t(1) << 20;
// The longest status line or header line, its line break included. A longer one is no
// response: nothing reads it on, and the error says it was too large.
inline constexpr std::size_t MaxHttpLineBytes = 8 * 1024;
// Everything before the body (status lines, header lines, chunk trailers) together. More is no
// response, with an error saying the answer was too large.
inline constexpr std::size_t MaxHttpHeadBytes = 64 * 1024;
// The stack of the client's thread. Nothing on it recurses over what a server sends.
inline constexpr std::size_t HttpThreadStackBytes = 512 * 1024;

// libcurl is loaded (with the TLS library it links) and set up, and the client's thread
// started, at the first request, not when the client is made: a program that may never ask
// anything pays nothing for its client. Without libcurl every request fails to start.
//
// Requests carry Accept "text/html, */*", Content-Type "text/html" and User-Agent
// "Mozilla/3.0 (compatible; Indy Library)", close the connection after the reply, use no proxy
// and follow no redirect: a 3xx is a reply like any other. Only plain http:// servers are
// served; with any other address every request replies "no response" with an error saying so.
// The status line of a reply is the server's final status line as it came, without its line
// break.
class NetHttpClient : public HttpClient {
public:
    // Talks to `server` ("http://host[:port]"). Connecting gives up after `timeout`, and so does
    // the wait for the server once connected: any stretch of `timeout` in which no complete
    // header line and no body bytes came. Must be made on a thread that runs a Qt event loop;
    // replies are delivered there. Send only on that thread.
    explicit NetHttpClient(std::string server,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Cuts the request under way short at once (a name lookup under way cannot be cut and is
    // waited for), waits for it and drops every reply not yet delivered: no `done` runs once
    // this returns. Destroy the client on the thread that made it; a `done` may destroy it.
    ~NetHttpClient() override;
    NetHttpClient(const NetHttpClient&) = delete;
    NetHttpClient& operator=(const NetHttpClient&) = delete;

    void Send(Method method, const std::string& path,
              std::function<void(const HttpReply&)> done) override;

private:
    class Worker;
    const std::string server_;
    const std::chrono::milliseconds timeout_;
    QThread* const owner_;           // the thread that made the client, where replies are delivered
    std::unique_ptr<Worker> worker_; // made by the first Send
};

} // namespace pageloom
