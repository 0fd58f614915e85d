#include "platform/NetHttpClient.h"

// libcurl parses a status line by hand, without recursion, and hands every status and header
// line whole to a callback, where the limits of the header are applied before anything reads
// the line. It buffers a line of up to 100 KB itself and fails the transfer past that
// (CURLE_OUT_OF_MEMORY), so no line of any length grows without bound. We use its multi
// interface only to wait with a way to wake up: one transfer at a time.
#include "platform/CurlLibrary.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include <pthread.h>

namespace pageloom {
namespace {

using Clock = std::chrono::steady_clock;

// libcurl, once a worker has loaded it: everything below runs only for a worker that has.
const CurlLibrary& Curl() {
    const CurlLibrary* curl = LoadCurl();
    assert(curl);
    return *curl;
}

const char* const TooLargeError = "服务器的回答太大 (the answer was too large)";
const char* const NoAnswerError = "服务器没有给出有效的回答：超时、中断或不是 HTTP "
                                  "(no valid answer: timed out, cut off or not HTTP)";
const char* const LineTooLongError =
    "服务器没有给出有效的回答：状态行或头部的一行超过 8 KB "
    "(no valid answer: a status or header line was too large, over 8 KB)";

struct ServerAddress {
    std::string host;
    bool bracketed = false; // an IPv6 address, written in brackets in a URL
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
        address.bracketed = true;
        if (address.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
        ++hostEnd;
    } else {
        hostEnd = std::min(rest.find(':'), rest.size());
        address.host = std::string(rest.substr(0, hostEnd));
        if (address.host.empty() ||
            address.host.find_first_of("/?#@[]\\ \t\r\n") != std::string::npos)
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

// Why no response came, in words, for what libcurl said.
std::string Describe(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return "连接不上服务器 (could not connect to the server)";
    case CURLE_OPERATION_TIMEDOUT:
        return "连接服务器超时 (connecting to the server timed out)";
    case CURLE_SEND_ERROR:
        return "请求发送失败 (could not send the request)";
    case CURLE_FILESIZE_EXCEEDED:
        return TooLargeError;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // what came was not HTTP/1 (HTTP/0.9 is not taken)
    case CURLE_BAD_CONTENT_ENCODING:
        return NoAnswerError;
    default:
        return std::string("请求失败 (the request failed: ") + Curl().easy_strerror(code) + ")";
    }
}

// A write to a connection the server has closed would raise SIGPIPE. libcurl sends with
// MSG_NOSIGNAL; blocked on the client's thread as well, nothing else can raise it there.
void BlockBrokenPipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// One request on its way: what the callbacks gather and why they stopped it.
struct Transfer {
    CURL* easy = nullptr;
    bool get = false;
    HttpReply reply;
    std::size_t headBytes = 0;
    bool expectStatusLine = true; // the next header line is a status line
    bool lineTooLong = false;
    bool tooLarge = false;
    bool connected = false;
    Clock::time_point lastActivity = Clock::now();

    // Each status or header line, whole, with its line break; the blank line that ends a
    // header; trailer lines after a chunked body.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        t.lastActivity = Clock::now();
        if (length > MaxHttpLineBytes) {
            t.lineTooLong = true;
            return 0; // stops the transfer
        }
        t.headBytes += length;
        if (t.headBytes > MaxHttpHeadBytes) {
            t.tooLarge = true;
            return 0;
        }
        std::string_view line(data, length);
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (t.expectStatusLine) {
            t.reply.statusLine = std::string(line);
            t.expectStatusLine = false;
        } else if (line.empty()) {
            // After an interim response (1xx) the final one follows with its own status line.
            long code = 0;
            Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            t.expectStatusLine = code >= 100 && code < 200;
        }
        return length;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        t.lastActivity = Clock::now();
        if (length > MaxHttpBodyBytes - t.reply.body.size()) {
            t.tooLarge = true;
            return 0;
        }
        t.reply.body.append(data, length);
        return length;
    }

    // Connected; the request is about to go out.
    static int OnConnected(void* self, char*, char*, int, int) {
        auto& t = *static_cast<Transfer*>(self);
        t.connected = true;
        t.lastActivity = Clock::now();
        return CURL_PREREQFUNC_OK;
    }
};

struct SlistDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().easy_cleanup(easy); }
};

} // namespace

class NetHttpClient::Worker {
public:
    Worker(std::string server, std::chrono::milliseconds timeout)
        : server_(std::move(server)), address_(ParseServer(server_)), timeout_(timeout),
          context_(std::make_unique<QObject>()) {
        if (!LoadCurl())
            return; // no libcurl: every request fails to start
        multi_ = Curl().multi_init();
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return;
        if (pthread_attr_setstacksize(&attributes, HttpThreadStackBytes) == 0)
            started_ = pthread_create(
                           &thread_, &attributes,
                           [](void* self) -> void* {
                               static_cast<Worker*>(self)->Run();
                               return nullptr;
                           },
                           this) == 0;
        pthread_attr_destroy(&attributes);
    }

    // The thread is joined before the context goes: no reply is posted to a deleted context,
    // and deleting the context discards the replies posted to it and not yet delivered.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (multi_)
            Curl().multi_wakeup(multi_);
        if (started_)
            pthread_join(thread_, nullptr);
        if (multi_)
            Curl().multi_cleanup(multi_);
    }

    void Send(Method method, const std::string& path, std::function<void(const HttpReply&)> done) {
        if (!started_ || !multi_) {
            HttpReply reply;
            reply.error = "无法开始请求 (could not start the request)";
            Deliver(std::move(done), std::move(reply));
            return;
        }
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

    void Deliver(std::function<void(const HttpReply&)> done, HttpReply reply) {
        QMetaObject::invokeMethod(
            context_.get(), [done = std::move(done), reply = std::move(reply)] { done(reply); },
            Qt::QueuedConnection);
    }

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
            Deliver(std::move(request.done), std::move(reply));
        }
    }

    HttpReply Perform(Method method, const std::string& path) {
        HttpReply failed;
        if (!address_) {
            failed.error = "不支持的服务器地址 (unsupported server address): " + server_;
            return failed;
        }
        const std::unique_ptr<CURL, EasyDeleter> easy(Curl().easy_init());
        curl_slist* list = nullptr;
        for (const char* header :
             {"Accept: text/html, */*", "Content-Type: text/html",
              "User-Agent: Mozilla/3.0 (compatible; Indy Library)", "Connection: close"}) {
            curl_slist* longer = Curl().slist_append(list, header);
            if (!longer) {
                Curl().slist_free_all(list);
                list = nullptr;
                break;
            }
            list = longer;
        }
        const std::unique_ptr<curl_slist, SlistDeleter> headers(list);
        if (!easy || !headers) {
            failed.error = "无法开始请求 (could not start the request)";
            return failed;
        }
        Transfer t;
        t.easy = easy.get();
        t.get = method == Method::Get;
        const std::string host = address_->bracketed ? '[' + address_->host + ']' : address_->host;
        const std::string url = "http://" + host + ':' + std::to_string(address_->port) +
                                (path.empty() ? std::string("/") : path);

        CURL* e = easy.get();
        Curl().easy_setopt(e, CURLOPT_URL, url.c_str());
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http");
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        Curl().easy_setopt(e, CURLOPT_PROXY, ""); // not even one named in the environment
        Curl().easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        Curl().easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
        Curl().easy_setopt(e, CURLOPT_NOBODY, t.get ? 0L : 1L);
        Curl().easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        Curl().easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_.count()));
        if (t.get) // a HEAD's Content-Length announces no body of ours
            Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                               static_cast<curl_off_t>(MaxHttpBodyBytes));
        Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        Curl().easy_setopt(e, CURLOPT_HEADERDATA, &t);
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
        Curl().easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::OnConnected);
        Curl().easy_setopt(e, CURLOPT_PREREQDATA, &t);

        if (Curl().multi_add_handle(multi_, e) != CURLM_OK) {
            failed.error = "无法开始请求 (could not start the request)";
            return failed;
        }
        std::optional<CURLcode> result;
        bool timedOut = false;
        for (;;) {
            int running = 0;
            if (Curl().multi_perform(multi_, &running) != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                break;
            }
            int left = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            if (result || running == 0 || stopping_)
                break;
            // Before the connection is up libcurl's own connect time-out counts.
            auto wait = timeout_;
            if (t.connected) {
                const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
                    Clock::now() - t.lastActivity);
                if (quiet >= timeout_) {
                    timedOut = true;
                    break;
                }
                wait = timeout_ - quiet;
            }
            Curl().multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()) + 1, nullptr);
        }
        Curl().multi_remove_handle(multi_, e);

        // libcurl gives up on a line of more than 100 KB with "out of memory", before the
        // callback sees it; nothing else it keeps grows with what the server sends.
        if (t.lineTooLong || result == CURLE_OUT_OF_MEMORY) {
            failed.error = LineTooLongError;
            return failed;
        }
        if (t.tooLarge) {
            failed.error = TooLargeError;
            return failed;
        }
        if (timedOut || !result) {
            failed.error = NoAnswerError;
            return failed;
        }
        if (*result != CURLE_OK) {
            failed.error = Describe(*result);
            return failed;
        }
        long code = 0;
        Curl().easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
        t.reply.status = static_cast<int>(code);
        if (t.reply.statusLine.empty() || code < 100 || code > 999) {
            failed.error = NoAnswerError;
            return failed;
        }
        return std::move(t.reply);
    }

    const std::string server_;
    const std::optional<ServerAddress> address_;
    const std::chrono::milliseconds timeout_;
    std::unique_ptr<QObject> context_; // on the owner's thread; replies are queued calls to it
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::function<void(const HttpReply&)> dropped_; // the request under way when we stopped
    std::atomic<bool> stopping_ = false;
    pthread_t thread_{};
    bool started_ = false;
};

NetHttpClient::NetHttpClient(std::string server, std::chrono::milliseconds timeout)
    : server_(std::move(server)), timeout_(timeout), owner_(QThread::currentThread()) {}

NetHttpClient::~NetHttpClient() = default;

void NetHttpClient::Send(Method method, const std::string& path,
                         std::function<void(const HttpReply&)> done) {
    assert(QThread::currentThread() == owner_);
    if (!worker_)
        worker_ = std::make_unique<Worker>(server_, timeout_);
    worker_->Send(method, path, std::move(done));
}

} // namespace pageloom
