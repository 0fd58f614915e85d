// An HTTP client for tests that answers from a table the test fills, one path and method at a
// time. Replies wait in a queue until the test delivers them, as a real client's come later.
#pragma once

#include "core/ports/HttpClient.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pageloom {

class FakeHttpClient : public HttpClient {
public:
    // The reply to `method` for `path`; a request with no reply set gets no response.
    void Answer(Method method, const std::string& path, HttpReply reply) {
        replies_[{method, path}] = std::move(reply);
    }
    static HttpReply Status(const std::string& statusLine, int status, std::string body = "") {
        return {statusLine, status, std::move(body), ""};
    }

    void Send(Method method, const std::string& path,
              std::function<void(const HttpReply&)> done) override {
        sent.push_back((method == Method::Head ? "HEAD " : "GET ") + path);
        const auto found = replies_.find({method, path});
        HttpReply reply =
            found != replies_.end() ? found->second : HttpReply{"", 0, "", "Connection refused"};
        pending_.emplace_back(std::move(done), std::move(reply));
    }

    // Delivers the replies waiting now and those their handlers send, in order.
    void DeliverAll() {
        while (!pending_.empty()) {
            auto [done, reply] = std::move(pending_.front());
            pending_.pop_front();
            done(reply);
        }
    }
    int Pending() const { return static_cast<int>(pending_.size()); }

    std::vector<std::string> sent; // "HEAD /path", "GET /path", in the order sent

private:
    std::map<std::pair<Method, std::string>, HttpReply> replies_;
    std::deque<std::pair<std::function<void(const HttpReply&)>, HttpReply>> pending_;
};

} // namespace pageloom
