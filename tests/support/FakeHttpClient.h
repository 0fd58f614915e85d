// An HTTP client for tests. Requests wait in order, as the real client's replies come later and
// never inside Send, until the test answers them: the oldest one with a status line of its
// choice (Answer), or all of them from a table of replies by method and path (DeliverAll).
#pragma once

#include "core/ports/HttpClient.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pageloom {

class FakeHttpClient : public HttpClient {
public:
    struct Request {
        Method method;
        std::string path;
    };

    // A response with this status line and body (the code read from the line).
    static HttpReply Status(const std::string& statusLine, std::string body = "") {
        HttpReply reply;
        reply.statusLine = statusLine;
        reply.status = std::stoi(statusLine.substr(statusLine.find(' ') + 1));
        reply.body = std::move(body);
        return reply;
    }
    // No response at all.
    static HttpReply NoResponse() {
        HttpReply reply;
        reply.error = "connection refused";
        return reply;
    }

    void Send(Method method, const std::string& path,
              std::function<void(const HttpReply&)> done) override {
        sent.push_back({method, path});
        waiting_.push_back({sent.back(), std::move(done)});
    }

    // Answers the oldest waiting request with a response whose status line is `statusLine`;
    // an empty line is a request that got no response. False when none is waiting.
    bool Answer(const std::string& statusLine) {
        if (waiting_.empty()) {
            ADD_FAILURE() << "no request waits for \"" << statusLine << "\"";
            return false;
        }
        Deliver(statusLine.empty() ? NoResponse() : Status(statusLine));
        return true;
    }

    // The reply DeliverAll gives `method` for `path`; a request without one gets no response.
    void SetReply(Method method, const std::string& path, HttpReply reply) {
        replies_[{method, path}] = std::move(reply);
    }
    // Answers every waiting request, and those their handlers send, from the table.
    void DeliverAll() {
        while (!waiting_.empty()) {
            const auto found =
                replies_.find({waiting_.front().request.method, waiting_.front().request.path});
            Deliver(found != replies_.end() ? found->second : NoResponse());
        }
    }

    int Waiting() const { return static_cast<int>(waiting_.size()); }
    // The requests sent so far as "HEAD /path" and "GET /path".
    std::vector<std::string> SentLines() const {
        std::vector<std::string> lines;
        for (const Request& request : sent)
            lines.push_back((request.method == Method::Head ? "HEAD " : "GET ") + request.path);
        return lines;
    }

    std::vector<Request> sent; // every request, in the order sent

private:
    struct Pending {
        Request request;
        std::function<void(const HttpReply&)> done;
    };

    void Deliver(const HttpReply& reply) {
        auto done = std::move(waiting_.front().done);
        waiting_.pop_front();
        done(reply);
    }

    std::map<std::pair<Method, std::string>, HttpReply> replies_;
    std::deque<Pending> waiting_;
};

} // namespace pageloom
