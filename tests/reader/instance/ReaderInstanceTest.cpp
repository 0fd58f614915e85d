#include "reader/instance/ReaderInstance.h"
#include "reader/instance/ReaderSocket.h"

#include "ManualClock.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pageloom {
namespace {

using Paths = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr auto Timeout = 2000ms;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

// A runtime folder of the test with the socket of display ":7" in it, and the reader serving it
// when Serve() made one.
class ReaderInstanceTest : public testing::Test {
protected:
    ReaderInstanceTest()
        : runtime_("XDG_RUNTIME_DIR", folder_.path().toUtf8()), display_("DISPLAY", ":7") {}

    QString SocketPath() const { return ReaderSocketPath("xcb"); }

    // The first reader: it finds none running and serves; what it receives goes to `received`.
    ReaderInstance& Serve() {
        server_.emplace(SocketPath(), clock_, Timeout);
        EXPECT_FALSE(server_->HandOverOrServe({}));
        EXPECT_TRUE(server_->Serving());
        server_->SetReceiver([this](const Paths& paths) { received.push_back(paths); });
        return *server_;
    }

    // A later start with `paths`, on a thread of its own (it blocks while this thread serves).
    // Its result: whether a running reader took the paths, and whether it serves itself.
    std::pair<bool, bool> Start(const Paths& paths) {
        auto start = std::async(std::launch::async, [this, paths] {
            ManualClock clock;
            ReaderInstance instance(SocketPath(), clock, Timeout);
            const bool handedOver = instance.HandOverOrServe(paths);
            return std::pair{handedOver, instance.Serving()};
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return start.wait_for(0s) == std::future_status::ready; },
                                    10'000));
        return start.get();
    }

    QTemporaryDir folder_;
    ScopedVariable runtime_;
    ScopedVariable display_;
    ManualClock clock_;
    std::optional<ReaderInstance> server_;
    std::vector<Paths> received;
};

TEST_F(ReaderInstanceTest, SocketIsNamedAfterTheDisplayInTheRuntimeFolder) {
    const QString folder = folder_.path();
    EXPECT_EQ(ReaderSocketPath("xcb"), folder + "/pageloom-_7");
    {
        ScopedVariable display("DISPLAY", "host/../x y:0.1");
        EXPECT_EQ(ReaderSocketPath("xcb"), folder + "/pageloom-host_.._x_y_0.1");
    }
    {
        ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-1");
        EXPECT_EQ(ReaderSocketPath("wayland"), folder + "/pageloom-wayland-1");
        EXPECT_EQ(ReaderSocketPath("wayland-egl"), folder + "/pageloom-wayland-1");
    }
    EXPECT_EQ(ReaderSocketPath("offscreen"), "");
    EXPECT_EQ(ReaderSocketPath("minimal"), "");
    ScopedVariable noDisplay("DISPLAY", "");
    EXPECT_EQ(ReaderSocketPath("xcb"), "");
}

TEST_F(ReaderInstanceTest, ALaterStartHandsItsFilesToTheRunningReader) {
    Serve();
    const Paths files{"/books/一.txt", "/books/two words.txt", "/books/x.zip|三.txt"};
    EXPECT_EQ(Start(files), std::pair(true, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 5000));
    EXPECT_EQ(received[0], files);

    // A start without files only asks the running reader to show itself.
    EXPECT_EQ(Start({}), std::pair(true, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[1], Paths{});
    EXPECT_TRUE(server_->Serving());
}

// The window is made after the reader starts serving: what arrives meanwhile waits for it.
TEST_F(ReaderInstanceTest, FilesTakenBeforeTheWindowWaitForIt) {
    ReaderInstance& server = Serve();
    server.SetReceiver(nullptr);
    EXPECT_EQ(Start({"/a.txt"}), std::pair(true, false));
    EXPECT_EQ(Start({"/b.txt", "/c.txt"}), std::pair(true, false));
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
    server.SetReceiver([this](const Paths& paths) { received.push_back(paths); });
    EXPECT_EQ(received, (std::vector<Paths>{{"/a.txt"}, {"/b.txt", "/c.txt"}}));
}

// Files that do not fit a message are not handed over: that start opens a window of its own,
// and the running reader keeps the socket.
TEST_F(ReaderInstanceTest, FilesBeyondTheBoundsStayWithTheirStart) {
    Serve();
    EXPECT_EQ(Start(Paths(HandOverMaxPaths + 1, "/a.txt")), std::pair(false, false));
    EXPECT_EQ(Start({"relative.txt"}), std::pair(false, false));
    EXPECT_EQ(Start({"/a.txt"}), std::pair(true, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 5000));
    EXPECT_EQ(received[0], Paths{"/a.txt"});
}

// A killed reader leaves its socket file behind; nobody answers on it, so the next start
// replaces it and serves.
TEST_F(ReaderInstanceTest, AKilledReadersSocketIsReplaced) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = SocketPath().toLocal8Bit();
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(SocketPath()));

    Serve();
    EXPECT_EQ(Start({"/a.txt"}), std::pair(true, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, 5000));
    EXPECT_EQ(received[0], Paths{"/a.txt"});
}

TEST_F(ReaderInstanceTest, WithoutADisplayEveryStartIsAReaderOfItsOwn) {
    ReaderInstance alone(QString(), clock_);
    EXPECT_FALSE(alone.HandOverOrServe({"/a.txt"}));
    EXPECT_FALSE(alone.Serving());
}

// A connection of this thread to the serving reader, writing by hand.
class RawSender {
public:
    explicit RawSender(const QString& path) {
        socket_.connectToServer(path);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return socket_.state() == QLocalSocket::ConnectedState; }, 5000));
    }
    void Send(const std::string& bytes) {
        socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    bool Written() const { return socket_.bytesToWrite() == 0; }
    bool Closed() const { return socket_.state() == QLocalSocket::UnconnectedState; }
    QByteArray Answer() { return socket_.readAll(); }

private:
    QLocalSocket socket_;
};

// The declared length is over the bound: the reader hangs up at once, answers nothing and
// opens nothing.
TEST_F(ReaderInstanceTest, AMessageOverTheBoundIsRefused) {
    Serve();
    RawSender sender(SocketPath());
    std::string message = EncodeHandOver({"/a.txt"});
    const std::size_t over = HandOverMaxBytes - 3;
    message.replace(0, 4,
                    {static_cast<char>(over >> 24), static_cast<char>(over >> 16),
                     static_cast<char>(over >> 8), static_cast<char>(over)});
    sender.Send(message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.Closed(); }, 5000));
    EXPECT_TRUE(sender.Answer().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(clock_.ActiveTimers(), 0);
}

// A sender that stops halfway is cut off when its time is up, and nothing is opened.
TEST_F(ReaderInstanceTest, AStalledMessageIsCutAtTheTimeOut) {
    Serve();
    RawSender sender(SocketPath());
    const std::string message = EncodeHandOver({"/a.txt"});
    sender.Send(message.substr(0, message.size() - 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock_.ActiveTimers() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.Written(); }, 5000));
    QCoreApplication::processEvents(); // the reader reads what arrived: not yet a message
    clock_.Advance(Timeout - 1ms);
    EXPECT_FALSE(sender.Closed());
    clock_.Advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.Closed(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

} // namespace
} // namespace pageloom
