// Talking to one HTTP server: the bookstore's probes and the reader's update check. The
// programs send requests off their window thread (platform/NetHttpClient); tests answer from
// a script or start a server of their own on 127.0.0.1.
#pragma once

#include <functional>
#include <string>

namespace pageloom {

// What one request got back.
struct HttpReply {
    // The response's status line as the server sent its version, code and reason, without the
    // line break: "HTTP/1.1 200 OK". Empty when no response came (no connection, a time-out,
    // something that is not HTTP).
    std::string statusLine;
    int status = 0;    // the status code; 0 when no response came
    std::string body;  // a GET's body, as bytes; empty for HEAD
    std::string error; // why no usable response came, in words (UTF-8); empty when one came

    bool Received() const { return !statusLine.empty(); }
};

class HttpClient {
public:
    enum class Method { Head, Get };

    virtual ~HttpClient() = default;

    // Sends `method` for `path` ("/V2/") to the client's server. `done` runs later on the
    // program's thread with the reply, never inside Send. Requests of one client run one at a
    // time, in the order they were sent. Replies not yet delivered when the client is destroyed
    // are dropped.
    virtual void Send(Method method, const std::string& path,
                      std::function<void(const HttpReply&)> done) = 0;
};

} // namespace pageloom
