// An HTTP client for engine tests: requests wait in order until the test answers them, one
// at a time, as the real client runs them (a reply never comes inside Send).
#pragma once

#include "core/ports/HttpClient.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pageloom {

class ScriptedHttpClient : public HttpClient {
public:
    struct Request {
        Method method;
        std::string path;
    };

    void Send(Method method, const std::string& path,
              std::function<void(const HttpReply&)> done) override {
        sent.push_back({method, path});
        waiting_.push_back(std::move(done));
    }

    // Answers the oldest waiting request with a response whose status line is `statusLine`;
    // an empty line is a request that got no response. False when none is waiting.
    bool Answer(const std::string& statusLine) {
        if (waiting_.empty()) {
            ADD_FAILURE() << "no request waits for \"" << statusLine << "\"";
            return false;
        }
        HttpReply reply;
        reply.statusLine = statusLine;
        if (statusLine.empty())
            reply.error = "connection refused";
        else
            reply.status = std::stoi(statusLine.substr(statusLine.find(' ') + 1));
        auto done = std::move(waiting_.front());
        waiting_.pop_front();
        done(reply);
        return true;
    }

    int Waiting() const { return static_cast<int>(waiting_.size()); }

    std::vector<Request> sent; // every request, in the order sent

private:
    std::deque<std::function<void(const HttpReply&)>> waiting_;
};

} // namespace pageloom
