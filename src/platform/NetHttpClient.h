// The HTTP client of the programs, on cpp-httplib: requests run one at a time on a thread of
// the client's own, and replies come back on the thread that made the client.
#pragma once

#include "core/ports/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace pageloom {

// The largest body a GET takes. A longer one is not read on: the reply counts as no response,
// with an error saying the answer was too large.
inline constexpr std::size_t MaxHttpBodyBytes = std::size_t(1) << 20;

// Requests carry Accept "text/html, */*", Content-Type "text/html" and User-Agent
// "Mozilla/3.0 (compatible; Indy Library)", close the connection after the reply and follow no
// redirect: a 3xx is a reply like any other. Only plain http:// servers are served; with any
// other address every request replies "no response" with an error saying so.
class NetHttpClient : public HttpClient {
public:
    // Talks to `server` ("http://host[:port]"). Connecting, and each wait for the server while
    // reading, give up after `timeout`. Must be made on a thread that runs a Qt event loop;
    // replies are delivered there.
    explicit NetHttpClient(std::string server,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Cuts the request under way short (at worst it ends by its time-outs; a name lookup under
    // way cannot be cut and is waited for), waits for it and drops every reply not yet
    // delivered: no `done` runs once this returns. Destroy the client on the thread that made
    // it; a `done` may destroy it.
    ~NetHttpClient() override;
    NetHttpClient(const NetHttpClient&) = delete;
    NetHttpClient& operator=(const NetHttpClient&) = delete;

    void Send(Method method, const std::string& path,
              std::function<void(const HttpReply&)> done) override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace pageloom
