// NetHttpClient against servers of the test's own on 127.0.0.1: cpp-httplib's server for what a
// real server answers, and a raw socket server for answers no real server gives.
#include "platform/NetHttpClient.h"

#include "LibraryServer.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pageloom {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Method = HttpClient::Method;

// How long any single wait of a test server or a test may last before it gives up.
constexpr int WaitMs = 5000;

// The replies a client delivered, in order.
struct Replies {
    // Has no lock: the tests rely on every callback running in this thread's event loop, which
    // WaitFor spins, so a push and a read never overlap.
    std::vector<HttpReply> got;

    // The callback captures this, so the Replies must stay alive as long as a reply could still be
    // delivered to it.
    std::function<void(const HttpReply&)> Collect() {
        return [this](const HttpReply& reply) { got.push_back(reply); };
    }
    // qWaitFor keeps running this thread's events until the count is reached or ms passes; it
    // returns false on time-out, which is why every test asserts on it before indexing got.
    bool WaitFor(std::size_t count, int ms = WaitMs) {
        return QTest::qWaitFor([&] { return got.size() >= count; }, ms);
    }
};

// Runs every posted event of this thread, so a reply that was queued would be delivered now.
void DeliverQueued() {
    // Posted events go first, then processEvents handles whatever they and the system queued, so a
    // reply posted before this call has run by its end.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One connection of RawServer. Every wait ends when the server stops.
class Connection {
public:
    // Owns neither descriptor: Serve closes socket after the session, and RawServer closes the
    // stop pipe.
    Connection(int socket, int stop) : socket_(socket), stop_(stop) {}

    // The request head, up to its blank line; empty when none came.
    std::string ReadRequest() {
        std::string head;
        char buffer[4096];
        // The 65536-byte cap ends a head that never finishes. Bytes that came after the blank line
        // in the same recv stay in the result.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            // A 5 s silence or a stopping server gives an empty head, which every session treats
            // as no request.
            if (!WaitFor(POLLIN))
                return {};
            const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
            // Zero means the client closed, a negative value an error; both count as no request.
            if (n <= 0)
                return {};
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }
    // The path of a request head.
    static std::string PathOf(const std::string& head) {
        // Example: "GET /fast HTTP/1.1\r\n…" gives start 3 and end 9, so substr(4, 5) is "/fast".
        // For an empty head, start is npos, start + 1 wraps to 0, and end is npos too, so the path
        // is empty.
        const std::size_t start = head.find(' ');
        const std::size_t end = head.find(' ', start + 1);
        return start == std::string::npos || end == std::string::npos
                   ? std::string()
                   : head.substr(start + 1, end - start - 1);
    }
    // Writes all of `bytes`; false once the client has gone.
    bool Write(std::string_view bytes) {
        while (!bytes.empty()) {
            // The socket is non-blocking, so send may take only part of the bytes or fail with
            // EAGAIN. MSG_NOSIGNAL turns a write to a closed client into an error instead of a
            // SIGPIPE that would kill the test process.
            const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EAGAIN) {
                // Waits until the socket can take more; a time-out or stop ends the write as
                // failed.
                if (!WaitFor(POLLOUT))
                    return false;
            } else {
                // Covers zero and every error but EAGAIN, such as EPIPE once the client has gone.
                return false;
            }
        }
        return true;
    }
    // Returns when the client has closed the connection.
    void WaitForClose() {
        char buffer[4096];
        // Reads and discards until recv gives 0 for the close, or an error, or the wait fails by
        // time-out or stop.
        while (WaitFor(POLLIN) && ::recv(socket_, buffer, sizeof buffer, 0) > 0) {
        }
    }

private:
    // False when the wait timed out or the server stops.
    bool WaitFor(short events) {
        // The second entry is the read end of the stop pipe. The byte the destructor writes is
        // never read, so once it is written every later wait of every connection ends at once too.
        pollfd fds[2] = {{socket_, events, 0}, {stop_, POLLIN, 0}};
        // Any revents on the pipe, data or hang-up, counts as stop even when the socket is ready
        // as well.
        return ::poll(fds, 2, WaitMs) > 0 && fds[1].revents == 0;
    }

    int socket_;
    int stop_;
};

// A server on 127.0.0.1 that runs `session` on each connection, one at a time, then closes it.
class RawServer {
public:
    using Session = std::function<void(Connection&)>;

    // The pipe is made first so the destructor can signal whenever a thread may exist. On any
    // failure port_ stays 0, no thread starts, and Running() is false.
    explicit RawServer(Session session) : session_(std::move(session)) {
        if (::pipe2(stop_, O_CLOEXEC) != 0)
            return;
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port 0 is left in address, so bind takes a free port chosen by the kernel; getsockname
        // then reads it back into address.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        // Signals stop before joining, so both Serve's poll and a session blocked in a Connection
        // wait return. The (void)! form discards write's result without a warning.
        if (stop_[1] >= 0)
            (void)!::write(stop_[1], "x", 1);
        // Descriptors are closed only after the join, so the thread never polls a closed
        // descriptor.
        if (thread_.joinable())
            thread_.join();
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    // port_ is set only after socket, bind, listen and getsockname all succeeded.
    bool Running() const { return port_ > 0; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // accepted_ is atomic because the server thread counts while a test reads it.
    int Accepted() const { return accepted_; }

private:
    // Connections are served strictly one after another. A second client connection waits in the
    // listen backlog, unaccepted and uncounted, until the current session returns.
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            // A wait of -1 blocks until a client connects or stop is signalled; a poll error also
            // ends the thread.
            if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0)
                return;
            // Accepted sockets are non-blocking, which Connection::Write and its waits are built
            // for.
            const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            // A failed accept is skipped and the loop waits again.
            if (socket < 0)
                continue;
            ++accepted_;
            Connection connection(socket, stop_[0]);
            // Closing the socket after the session is what ends a response that has no
            // Content-Length, such as the HTTP/1.0 case.
            session_(connection);
            ::close(socket);
        }
    }

    Session session_;
    // Both ends start at -1, so the destructor closes only descriptors that were opened.
    int stop_[2] = {-1, -1};
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_ = 0;
    std::thread thread_;
};

// Sessions: answer with `bytes` and close; answer and keep the connection open; answer with
// `head` and then `filler` over and over until the client goes.
RawServer::Session Answer(std::string bytes) {
    // Writes only after a request head came; the write result is ignored and Serve then closes the
    // connection.
    return [bytes](Connection& c) {
        if (!c.ReadRequest().empty())
            c.Write(bytes);
    };
}
// Keeps the connection open after answering, so a client waiting for more can only end by its own
// time-out.
RawServer::Session AnswerAndHold(std::string bytes) {
    return [bytes](Connection& c) {
        if (!c.ReadRequest().empty() && c.Write(bytes))
            c.WaitForClose();
    };
}
// Sends the head, then filler until a write fails: the client closed, a 5 s stall, or stop. The
// client must cut the answer off by itself.
RawServer::Session Endless(std::string head, std::string filler) {
    return [head, filler](Connection& c) {
        if (c.ReadRequest().empty() || !c.Write(head))
            return;
        while (c.Write(filler)) {
        }
    };
}

// Each is a substring that the reply's error is expected to hold, checked with find.
const char* const TooLarge = "too large";
const char* const NotAnswered = "no valid answer";

// ---- Against a real server ----------------------------------------------------------------

// What the server saw of one request.
struct Seen {
    std::string method;
    std::string path;
    std::string accept, contentType, userAgent;
    // The counts catch a header sent twice, which get_header_value alone would hide because it
    // gives only one value.
    std::size_t acceptCount = 0, contentTypeCount = 0, userAgentCount = 0;
};

TEST(NetHttpClient, HeadAndGetCarryTheFixedHeadersAndGiveStatusLineAndBody) {
    std::mutex mutex;
    std::vector<Seen> seen;
    // Handlers run on the server's threads, so seen is guarded by the mutex.
    LibraryServer server([&](httplib::Server& s) {
        s.Get("/V2/", [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // The HEAD request reaches this Get handler too, which is why seen ends with two
            // entries.
            seen.push_back({request.method, request.path, request.get_header_value("Accept"),
                            request.get_header_value("Content-Type"),
                            request.get_header_value("User-Agent"),
                            request.get_header_value_count("Accept"),
                            request.get_header_value_count("Content-Type"),
                            request.get_header_value_count("User-Agent")});
            // A non-ASCII UTF-8 body checks that the body bytes come through unchanged.
            response.set_content("青灯书屋 v2\n", "text/html");
        });
    });
    ASSERT_TRUE(server.Running());
    NetHttpClient client(server.Address(), 2s);
    Replies replies;
    // Both requests are sent back to back without waiting; replies are expected in send order.
    client.Send(Method::Head, "/V2/", replies.Collect());
    client.Send(Method::Get, "/V2/", replies.Collect());
    EXPECT_TRUE(replies.got.empty()); // never inside Send
    ASSERT_TRUE(replies.WaitFor(2));

    const HttpReply& head = replies.got[0];
    EXPECT_EQ(head.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(head.status, 200);
    // The server sends no body for HEAD, and the reply carries none.
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(head.error, "");
    const HttpReply& get = replies.got[1];
    EXPECT_EQ(get.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "青灯书屋 v2\n");
    EXPECT_EQ(get.error, "");

    // The lock is taken before reading seen, which the handlers filled on the server's threads.
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "HEAD");
    EXPECT_EQ(seen[1].method, "GET");
    for (const Seen& request : seen) {
        SCOPED_TRACE(request.method);
        EXPECT_EQ(request.path, "/V2/");
        // Each fixed header is expected exactly once with this value, for HEAD as for GET.
        EXPECT_EQ(request.accept, "text/html, */*");
        EXPECT_EQ(request.contentType, "text/html");
        EXPECT_EQ(request.userAgent, "Mozilla/3.0 (compatible; Indy Library)");
        EXPECT_EQ(request.acceptCount, 1u);
        EXPECT_EQ(request.contentTypeCount, 1u);
        EXPECT_EQ(request.userAgentCount, 1u);
    }
}

TEST(NetHttpClient, ErrorStatusesAndRedirectsAreRepliesAsSent) {
    std::atomic<int> targetHits = 0;
    LibraryServer server([&](httplib::Server& s) {
        // set_redirect answers 302 Found with a Location of /target.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/target");
        });
        s.Get("/target", [&](const httplib::Request&, httplib::Response& response) {
            ++targetHits;
            response.set_content("target", "text/plain");
        });
    });
    ASSERT_TRUE(server.Running());
    NetHttpClient client(server.Address(), 2s);
    Replies replies;
    client.Send(Method::Get, "/missing", replies.Collect());
    // A HEAD of a missing path also gives a full 404 reply, not an error.
    client.Send(Method::Head, "/missing", replies.Collect());
    client.Send(Method::Get, "/moved", replies.Collect());
    ASSERT_TRUE(replies.WaitFor(3));

    for (int i : {0, 1}) {
        EXPECT_EQ(replies.got[i].statusLine, "HTTP/1.1 404 Not Found");
        EXPECT_EQ(replies.got[i].status, 404);
        EXPECT_EQ(replies.got[i].error, "");
    }
    EXPECT_EQ(replies.got[2].statusLine, "HTTP/1.1 302 Found");
    EXPECT_EQ(replies.got[2].status, 302);
    // Zero hits show the client hands the 302 back instead of following it.
    EXPECT_EQ(targetHits, 0);
}

// Each handler stays a while and notes whether another one ran beside it, so requests that
// overlapped would show.
TEST(NetHttpClient, RequestsRunOneAtATimeInTheOrderSent) {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int mostRunning = 0;
    std::vector<std::string> arrived;
    LibraryServer server([&](httplib::Server& s) {
        // The pattern matches one digit, so /1, /2 and /3 all reach this handler.
        s.Get(R"(/(\d))", [&](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            arrived.push_back(request.path);
            // mostRunning keeps the peak number of handlers that were running at the same time.
            mostRunning = std::max(mostRunning, ++running);
            changed.notify_all();
            // Stays up to 100 ms, waking early only if a second handler starts. Overlapping
            // requests would leave mostRunning at 2; one at a time, each handler waits the full
            // 100 ms.
            changed.wait_for(lock, 100ms, [&] { return running > 1; });
            --running;
            response.set_content(request.path, "text/plain");
        });
    });
    ASSERT_TRUE(server.Running());
    NetHttpClient client(server.Address(), 2s);
    Replies replies;
    // All three are sent before any reply, so only the client decides their order.
    for (const char* path : {"/1", "/2", "/3"})
        client.Send(Method::Get, path, replies.Collect());
    ASSERT_TRUE(replies.WaitFor(3));

    EXPECT_EQ(replies.got[0].body, "/1");
    EXPECT_EQ(replies.got[1].body, "/2");
    EXPECT_EQ(replies.got[2].body, "/3");
    std::lock_guard lock(mutex);
    // The server saw the paths in the order they were sent.
    EXPECT_EQ(arrived, (std::vector<std::string>{"/1", "/2", "/3"}));
    EXPECT_EQ(mostRunning, 1);
}

// ---- Answers no real server gives ----------------------------------------------------------

struct RawCase {
    const char* name;
    std::function<RawServer::Session()> session;
    // Passed to the client as its time-out for this case.
    std::chrono::milliseconds timeout;
    std::string statusLine; // empty: no response expected
    // 0 where no response is expected.
    int status;
    std::string body;
    const char* error; // words the error holds when no response is expected
};

std::vector<RawCase> RawCases() {
    // Exactly MaxHttpBodyBytes of body: the largest accepted. One more byte is the first refused.
    const std::string atLimit(MaxHttpBodyBytes, 'x');
    // The status line alone, without a blank line; each case adds its headers and the blank line.
    const std::string head = "HTTP/1.1 200 OK\r\n";
    // A status line, and a header line, of `bytes` with their CR LF (a Content-Length of 2
    // follows the status line).
    const std::size_t atLineLimit = MaxHttpLineBytes;
    // Example: bytes 20 gives "HTTP/1.1 200 " (13 chars), 5 'r' and CR LF, a 20-byte status line;
    // "\r\nContent-Length: 2" is appended after it. bytes must be at least 15.
    const auto okLine = [](std::size_t bytes) {
        const std::string start = "HTTP/1.1 200 ";
        return start + std::string(bytes - start.size() - 2, 'r') + "\r\nContent-Length: 2";
    };
    // Example: bytes 20 gives "X-Fill: " (8 chars), 10 'f' and CR LF, a 20-byte header line after
    // the Content-Length line. The caller adds the blank line.
    const auto fillLine = [](std::size_t bytes) {
        const std::string start = "X-Fill: ";
        return "Content-Length: 2\r\n" + start + std::string(bytes - start.size() - 2, 'f') +
               "\r\n";
    };
    // Cases with an error expect no status line, status 0 and no body. The others expect the exact
    // status line without its CR LF, the status and the body.
    return {
        {"Http10StatusLineKept",
         [] { return Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nhello"); }, 2s,
         "HTTP/1.0 200 OK", 200, "hello", nullptr},
        {"UnusualCodeAndReasonKept",
         [] { return Answer("HTTP/1.1 299 Not The Usual\r\nContent-Length: 2\r\n\r\nok"); }, 2s,
         "HTTP/1.1 299 Not The Usual", 299, "ok", nullptr},
        {"NoReason", [] { return Answer("HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok"); }, 2s,
         "HTTP/1.1 200", 200, "ok", nullptr},
        {"ShorterContentLengthCutsTheBody",
         [] { return Answer("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef"); }, 2s,
         "HTTP/1.1 200 OK", 200, "abc", nullptr},
        {"BodyAtTheLimit",
         [=] {
             // The declared length and the body are both exactly the limit, and the whole body is
             // expected back.
             return Answer(head + "Content-Length: " + std::to_string(atLimit.size()) + "\r\n\r\n" +
                           atLimit);
         },
         2s, "HTTP/1.1 200 OK", 200, atLimit, nullptr},
        {"BodyOneByteOverTheLimit",
         [=] {
             // Declares and sends one byte over the limit; the client must refuse it with TooLarge
             // rather than deliver a cut body.
             return Answer(head + "Content-Length: " + std::to_string(atLimit.size() + 1) +
                           "\r\n\r\n" + atLimit + "x");
         },
         2s, "", 0, "", TooLarge},
        {"EndlessBody", [=] { return Endless(head + "\r\n", std::string(65536, 'b')); }, 2s, "", 0,
         "", TooLarge},
        {"EndlessHeaderLine", [=] { return Endless(head + "X-Long: ", std::string(65536, 'h')); },
         2s, "", 0, "", TooLarge},
        {"EndlessHeaderLines", [=] { return Endless(head, "X-Again: again\r\n"); }, 2s, "", 0, "",
         TooLarge},
        {"HeaderLineOf100KB",
         [=] {
             // A single 100 KB header line, far over MaxHttpLineBytes, must give no response.
             return Answer(head + "X-Big: " + std::string(100 * 1024, 'h') +
                           "\r\nContent-Length: 2\r\n\r\nok");
         },
         2s, "", 0, "", NotAnswered},
        // The status line and every header line are bounded before anything parses them: a
        // 100 KB status line once overflowed the stack of a recursive matcher.
        {"StatusLineOf100KB",
         [] {
             // Same as the header case, but the oversized line is the status line itself.
             return Answer("HTTP/1.1 200 " + std::string(100 * 1024, 'a') +
                           "\r\nContent-Length: 2\r\n\r\nok");
         },
         2s, "", 0, "", NotAnswered},
        {"StatusLineAtTheLineLimit", [=] { return Answer(okLine(atLineLimit) + "\r\n\r\nok"); }, 2s,
         okLine(atLineLimit).substr(0, atLineLimit - 2), 200, "ok", nullptr},
        {"StatusLineOverTheLineLimit",
         [=] { return Answer(okLine(atLineLimit + 1) + "\r\n\r\nok"); }, 2s, "", 0, "",
         NotAnswered},
        {"HeaderLineAtTheLineLimit",
         [=] { return Answer(head + fillLine(atLineLimit) + "\r\nok"); }, 2s, "HTTP/1.1 200 OK",
         200, "ok", nullptr},
        {"HeaderLineOverTheLineLimit",
         [=] { return Answer(head + fillLine(atLineLimit + 1) + "\r\nok"); }, 2s, "", 0, "",
         NotAnswered},
        {"EmptyReasonKeptAsSent",
         [] { return Answer("HTTP/1.1 200 \r\nContent-Length: 2\r\n\r\nok"); }, 2s, "HTTP/1.1 200 ",
         200, "ok", nullptr},
        {"InterimResponseThenTheFinalOne",
         [] {
             // The 100 Continue is skipped and the 201 after it is the reply.
             return Answer("HTTP/1.1 100 Continue\r\n\r\n"
                           "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok");
         },
         2s, "HTTP/1.1 201 Created", 201, "ok", nullptr},
        {"Garbage",
         [] { return Answer("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n\x01\x02\xff garbage\r\n\r\n"); },
         2s, "", 0, "", NotAnswered},
        {"ClosedWithoutAWord", [] { return Answer(""); }, 2s, "", 0, "", NotAnswered},
        {"LongerContentLengthEndsByTheTimeOut",
         [] { return AnswerAndHold("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"); }, 300ms,
         "", 0, "", NotAnswered},
        {"SilentServerEndsByTheTimeOut", [] { return AnswerAndHold(""); }, 300ms, "", 0, "",
         NotAnswered},
    };
}

// An empty fixture; each case comes from GetParam.
class RawAnswer : public testing::TestWithParam<RawCase> {};

TEST_P(RawAnswer, GivesACleanReplyInTime) {
    const RawCase& c = GetParam();
    // session() builds a fresh Session for each test run.
    RawServer server(c.session());
    ASSERT_TRUE(server.Running());
    NetHttpClient client(server.Address(), c.timeout);
    Replies replies;
    // A case with a short time-out is one that ends by it: its reply must come within the
    // time-out and a margin, not by some later default of the library. The others end by what
    // the server sent.
    const int bound = c.timeout < 1s ? static_cast<int>(c.timeout.count()) + 1500 : WaitMs;
    client.Send(Method::Get, "/V2/", replies.Collect());
    // For a 300 ms case the bound is 1800 ms; for the 2 s cases it is WaitMs.
    ASSERT_TRUE(replies.WaitFor(1, bound));

    const HttpReply& reply = replies.got[0];
    EXPECT_EQ(reply.statusLine, c.statusLine);
    EXPECT_EQ(reply.status, c.status);
    // Sizes are compared first and the bodies only as a bool, so a mismatch of a body near
    // MaxHttpBodyBytes prints two numbers instead of the whole body.
    EXPECT_EQ(reply.body.size(), c.body.size());
    EXPECT_TRUE(reply.body == c.body);
    // Cases with an error word expect a reply that was not received and whose error holds that
    // word; the others expect a received reply with no error.
    if (c.error) {
        EXPECT_FALSE(reply.Received());
        EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
    } else {
        EXPECT_TRUE(reply.Received());
        EXPECT_EQ(reply.error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(NetHttpClient, RawAnswer, testing::ValuesIn(RawCases()),
                         [](const testing::TestParamInfo<RawCase>& info) {
                             // Test names come from name, so each name must be unique and made
                             // only of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- No server ----------------------------------------------------------------------------

TEST(NetHttpClient, NothingListeningIsNoResponse) {
    // A port that was ours a moment ago and has no listener now.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding to port 0 gets a free port; closing the socket without listening leaves nothing on
    // that port.
    ASSERT_GE(probe, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);

    // With nothing listening, the connection is refused and the reply is expected to say so.
    NetHttpClient client("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 2s);
    Replies replies;
    client.Send(Method::Head, "/", replies.Collect());
    ASSERT_TRUE(replies.WaitFor(1));
    EXPECT_FALSE(replies.got[0].Received());
    // No status at all, not an HTTP error code.
    EXPECT_EQ(replies.got[0].status, 0);
    EXPECT_NE(replies.got[0].error.find("could not connect"), std::string::npos)
        << replies.got[0].error;
}

// The threads of this process, as the kernel lists them.
std::size_t ThreadCount() {
    std::size_t count = 0;
    // Each entry of /proc/self/task is one thread of the process.
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// libcurl, its TLS library and the client's thread wait for the first request.
TEST(NetHttpClient, AClientStartsNothingBeforeItsFirstRequest) {
    const std::size_t before = ThreadCount();
    {
        // Making and destroying a client must leave the thread count unchanged.
        NetHttpClient unused("http://127.0.0.1:1", 2s);
        EXPECT_EQ(ThreadCount(), before);
    }
    NetHttpClient client("https://127.0.0.1:1", 2s);
    EXPECT_EQ(ThreadCount(), before);
    Replies replies;
    client.Send(Method::Get, "/", replies.Collect());
    // Exactly one more thread right after Send, so it is the first request that starts it.
    EXPECT_EQ(ThreadCount(), before + 1);
    // https is not a served address, so the reply is expected to be a failure.
    ASSERT_TRUE(replies.WaitFor(1));
    EXPECT_FALSE(replies.got[0].Received());
}

// Whether libcurl is mapped into this process.
bool CurlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // Each line of maps names a mapped file; any line holding the libcurl library name counts.
    while (std::getline(maps, line))
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    return false;
}

// In a process of its own (this one may have loaded libcurl already): libcurl and the TLS
// library it links are loaded by the first request, not by the program or by making a client.
TEST(NetHttpClient, LibcurlIsLoadedByTheFirstRequest) {
    // The threadsafe style runs the death test in a freshly started copy of the test binary, so
    // libcurl cannot already be loaded by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes 1 to 4 tell which check failed. _Exit skips destructors and exit handlers, so
    // nothing torn down in the child can change the code.
    EXPECT_EXIT(
        {
            if (CurlLoaded())
                std::_Exit(1);
            NetHttpClient client("https://127.0.0.1:1", 2s);
            if (CurlLoaded())
                std::_Exit(2);
            Replies replies;
            client.Send(Method::Get, "/", replies.Collect());
            if (!replies.WaitFor(1))
                std::_Exit(3);
            std::_Exit(CurlLoaded() ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

TEST(NetHttpClient, AddressesOtherThanPlainHttpAreNotServed) {
    for (const char* server :
         {"https://127.0.0.1:1", "ftp://127.0.0.1", "127.0.0.1:80", "", "http://", "http://:80",
          "http://127.0.0.1:0", "http://127.0.0.1:65536", "http://127.0.0.1:8o",
          "http://127.0.0.1/V2/", "http://user@127.0.0.1", "http://[::1"}) {
        SCOPED_TRACE(server);
        NetHttpClient client(server, 2s);
        Replies replies;
        client.Send(Method::Get, "/", replies.Collect());
        // Even a refused address is never answered inside Send.
        EXPECT_TRUE(replies.got.empty());
        // The refusal still arrives later, through the event loop.
        ASSERT_TRUE(replies.WaitFor(1));
        EXPECT_FALSE(replies.got[0].Received());
        EXPECT_NE(replies.got[0].error.find("unsupported server address"), std::string::npos)
            << replies.got[0].error;
    }
}

TEST(NetHttpClient, AddressFormsThatReachTheServer) {
    LibraryServer server([](httplib::Server& s) {
        s.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("up", "text/plain");
        });
    });
    ASSERT_TRUE(server.Running());
    const std::string address = server.Address(); // "http://127.0.0.1:port"
    const std::string rest = address.substr(4);
    // Covers a trailing slash and the scheme in upper and mixed case.
    for (const std::string& form : {address, address + "/", "HTTP" + rest, "Http" + rest + "/"}) {
        SCOPED_TRACE(form);
        NetHttpClient client(form, 2s);
        Replies replies;
        client.Send(Method::Get, "/", replies.Collect());
        ASSERT_TRUE(replies.WaitFor(1));
        EXPECT_EQ(replies.got[0].body, "up");
    }
}

// ---- Destroying the client ----------------------------------------------------------------

// One request answered and queued for delivery, one under way that the server never answers,
// one waiting: destroying the client cuts the second at once and delivers nothing.
TEST(NetHttpClient, DestroyingCutsTheRequestUnderWayAndDropsEveryReply) {
    std::mutex mutex;
    std::condition_variable changed;
    bool slowArrived = false;
    // Sessions run one at a time, so while /slow's session waits in WaitForClose, /never is not
    // accepted.
    RawServer server([&](Connection& c) {
        // An empty head gives an empty path, which takes the slow branch.
        const std::string path = Connection::PathOf(c.ReadRequest());
        if (path == "/fast") {
            c.Write("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nA");
            return;
        }
        {
            std::lock_guard lock(mutex);
            slowArrived = true;
        }
        changed.notify_all();
        c.WaitForClose();
    });
    ASSERT_TRUE(server.Running());
    // No time-out is given, so the client's default applies.
    auto client = std::make_unique<NetHttpClient>(server.Address()); // 10 s time-outs
    int delivered = 0;
    for (const char* path : {"/fast", "/slow", "/never"})
        client->Send(Method::Get, path, [&](const HttpReply&) { ++delivered; });
    {
        // No event loop here: the reply to /fast was queued before /slow was sent.
        std::unique_lock lock(mutex);
        // Waits on the condition variable, not the event loop, so the reply to /fast stays queued
        // and undelivered.
        ASSERT_TRUE(
            changed.wait_for(lock, std::chrono::milliseconds(WaitMs), [&] { return slowArrived; }));
    }

    const auto start = Clock::now();
    client.reset();
    // The reset must cut /slow at once, well within the 2 s bound, rather than wait for its
    // time-out.
    EXPECT_LT(Clock::now() - start, 2s);
    // Runs every posted event, so any reply still queued for /fast would run its callback now.
    DeliverQueued();
    EXPECT_EQ(delivered, 0);
    // Only /fast and /slow connected; /never was dropped before it was sent.
    EXPECT_EQ(server.Accepted(), 2);
}

TEST(NetHttpClient, ACallbackMayDestroyTheClient) {
    LibraryServer server([](httplib::Server& s) {
        s.Get(R"(/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path, "text/plain");
        });
    });
    ASSERT_TRUE(server.Running());
    auto client = std::make_unique<NetHttpClient>(server.Address(), 2s);
    std::vector<std::string> delivered;
    // The first callback destroys the client from inside its own delivery.
    client->Send(Method::Get, "/first", [&](const HttpReply& reply) {
        delivered.push_back(reply.body);
        client.reset();
    });
    client->Send(Method::Get, "/second",
                 [&](const HttpReply& reply) { delivered.push_back(reply.body); });
    // The wait ends once the callback has reset the client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client; }, WaitMs));
    DeliverQueued();
    // The second reply is never delivered once its client is gone.
    EXPECT_EQ(delivered, std::vector<std::string>{"/first"});
}

} // namespace
} // namespace pageloom
