#include "platform/NetHttpClient.h"

#include "platform/ConnectionGuard.h"

// Debian's cpp-httplib is a compiled library (libcpp-httplib.so) with a header of
// declarations, built with CPPHTTPLIB_OPENSSL_SUPPORT, CPPHTTPLIB_ZLIB_SUPPORT and
// CPPHTTPLIB_BROTLI_SUPPORT: its pkg-config file passes the same macros, and they must stay,
// because they change the layout of the classes we share with the library. Its limits are
// compiled into it, so no CPPHTTPLIB_* macro set here would change them: a header line longer
// than 8192 bytes fails the response, once it has been read to its end (ConnectionGuard bounds
// that). We use no TLS and call nothing of OpenSSL; the library brings its own libssl when it
// loads.
#include <httplib.h>

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <pthread.h>

namespace pageloom {
namespace {

// Everything a response may bring over the wire: the largest body, and as much again for the
// status line, the headers and chunk framing. ConnectionGuard cuts a connection past it.
constexpr std::uint64_t MaxResponseBytes = 2 * std::uint64_t(MaxHttpBodyBytes);

const char* const TooLargeError = "服务器的回答太大 (the answer was too large)";

struct ServerAddress {
    std::string host;
    int port = 80;
};

// "http://host[:port]" with an optional "/" at the end; host a name, an IPv4 address or an IPv6
// address in brackets. Nothing for any other address.
std::optional<ServerAddress> ParseServer(const std::string& server) {
    constexpr std::string_view Scheme = "http://";
    if (server.size() < Scheme.size() ||
        !std::equal(Scheme.begin(), Scheme.end(), server.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return std::nullopt;
    std::string_view rest(server);
    rest.remove_prefix(Scheme.size());
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);

    ServerAddress address;
    std::size_t hostEnd = 0;
    if (!rest.empty() && rest.front() == '[') {
        hostEnd = rest.find(']');
        if (hostEnd == std::string_view::npos || hostEnd == 1)
            return std::nullopt;
        address.host = std::string(rest.substr(1, hostEnd - 1));
        if (address.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
        ++hostEnd;
    } else {
        hostEnd = std::min(rest.find(':'), rest.size());
        address.host = std::string(rest.substr(0, hostEnd));
        if (address.host.empty() || address.host.find_first_of("/?#@[] ") != std::string::npos)
            return std::nullopt;
    }
    rest.remove_prefix(hostEnd);
    if (rest.empty())
        return address;
    if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6)
        return std::nullopt;
    int port = 0;
    for (char c : rest.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535)
        return std::nullopt;
    address.port = port;
    return address;
}

// The status line as the server sent it, as far as cpp-httplib keeps it. The library matches
// the line against "(HTTP/1\.[01]) (\d{3})(?: (.*?))?\r?\n": the version is HTTP/1.0 or
// HTTP/1.1, the code exactly three digits (kept as a number, so a leading zero is written back),
// the reason everything after the one space up to the line end, spaces inside and at its end
// included. A line with no reason ("HTTP/1.1 200") and one with an empty reason after its space
// ("HTTP/1.1 200 ") both leave an empty reason; we write the first form for both.
std::string StatusLine(const httplib::Response& response) {
    char code[16];
    std::snprintf(code, sizeof code, "%03d", response.status);
    std::string line = response.version + ' ' + code;
    if (!response.reason.empty())
        line += ' ' + response.reason;
    return line;
}

// Why no response came, in words.
std::string Describe(httplib::Error error) {
    switch (error) {
    case httplib::Error::Connection:
        return "连接不上服务器 (could not connect to the server)";
    case httplib::Error::ConnectionTimeout:
        return "连接服务器超时 (connecting to the server timed out)";
    case httplib::Error::Write:
        return "请求发送失败 (could not send the request)";
    case httplib::Error::Read:
        return "服务器没有给出有效的回答：超时、中断或不是 HTTP "
               "(no valid answer: timed out, cut off or not HTTP)";
    default:
        return "请求失败 (the request failed: " + httplib::to_string(error) + ")";
    }
}

// A write to a connection the server has closed raises SIGPIPE (the library sends without
// MSG_NOSIGNAL), which would end the program. Blocked on the client's thread, the write fails
// with EPIPE instead; the signal stays pending on that thread and goes with it.
void BlockBrokenPipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

class NetHttpClient::Worker {
public:
    Worker(std::string server, std::chrono::milliseconds timeout)
        : server_(std::move(server)), address_(ParseServer(server_)), timeout_(timeout),
          context_(std::make_unique<QObject>()), guard_(MaxResponseBytes),
          thread_([this] { Run(); }) {}

    // The thread is joined before the context goes: no reply is posted to a deleted context,
    // and deleting the context discards the replies posted to it and not yet delivered.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        guard_.CutAll();
        thread_.join();
    }

    void Send(Method method, const std::string& path, std::function<void(const HttpReply&)> done) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(Request{method, path, std::move(done)});
        }
        wake_.notify_all();
    }

private:
    struct Request {
        Method method = Method::Get;
        std::string path;
        std::function<void(const HttpReply&)> done;
    };

    void Run() {
        BlockBrokenPipeSignal();
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                request = std::move(queue_.front());
                queue_.pop_front();
            }
            HttpReply reply = Perform(request.method, request.path);
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    // Whatever `done` holds is let go on the owner's thread, with the rest.
                    dropped_ = std::move(request.done);
                    return;
                }
            }
            QMetaObject::invokeMethod(
                context_.get(),
                [done = std::move(request.done), reply = std::move(reply)] { done(reply); },
                Qt::QueuedConnection);
        }
    }

    HttpReply Perform(Method method, const std::string& path) const {
        HttpReply reply;
        if (!address_) {
            reply.error = "不支持的服务器地址 (unsupported server address): " + server_;
            return reply;
        }
        httplib::Client client(address_->host, address_->port);
        client.set_connection_timeout(timeout_);
        client.set_read_timeout(timeout_);
        client.set_write_timeout(timeout_);
        client.set_keep_alive(false);
        client.set_follow_location(false);
        client.set_decompress(false); // we ask for no encoding; the body is kept as sent
        client.set_socket_options([this](int socket) { guard_.Watch(socket); });
        const httplib::Headers headers = {
            {"Accept", "text/html, */*"},
            {"Content-Type", "text/html"},
            {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
        };
        const std::string target = path.empty() ? "/" : path;

        bool bodyTooLarge = false;
        httplib::Result result =
            method == Method::Get
                ? client.Get(target, headers,
                             [&](const char* data, std::size_t length) {
                                 if (length > MaxHttpBodyBytes - reply.body.size()) {
                                     bodyTooLarge = true;
                                     return false;
                                 }
                                 reply.body.append(data, length);
                                 return true;
                             })
                : client.Head(target, headers);
        const bool cut = guard_.End();

        if (bodyTooLarge || cut) {
            reply = HttpReply{};
            reply.error = TooLargeError;
        } else if (!result) {
            reply = HttpReply{};
            reply.error = Describe(result.error());
        } else {
            reply.statusLine = StatusLine(*result);
            reply.status = result->status;
        }
        return reply;
    }

    const std::string server_;
    const std::optional<ServerAddress> address_;
    const std::chrono::milliseconds timeout_;
    std::unique_ptr<QObject> context_; // on the owner's thread; replies are queued calls to it
    mutable ConnectionGuard guard_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::function<void(const HttpReply&)> dropped_; // the request under way when we stopped
    bool stopping_ = false;
    std::thread thread_; // last, so it starts once everything above is ready
};

NetHttpClient::NetHttpClient(std::string server, std::chrono::milliseconds timeout)
    : worker_(std::make_unique<Worker>(std::move(server), timeout)) {}

NetHttpClient::~NetHttpClient() = default;

void NetHttpClient::Send(Method method, const std::string& path,
                         std::function<void(const HttpReply&)> done) {
    worker_->Send(method, path, std::move(done));
}

} // namespace pageloom
