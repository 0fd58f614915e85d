// The HTTP client of the programs, on cpp-httplib: requests run one at a time on a thread of
// the client's own, and replies come back on the thread that made the client.
#pragma once

#include "core/ports/HttpClient.h"

#include <chrono>
#include <memory>
#include <string>

namespace pageloom {

class NetHttpClient : public HttpClient {
public:
    // Talks to `server` ("http://host[:port]"). Connecting, and each wait for the server while
    // reading, give up after `timeout`. Must be made on a thread that runs a Qt event loop;
    // replies are delivered there.
    explicit NetHttpClient(std::string server,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits for the request under way (at most its time-outs) and drops the rest.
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
