/*
 * Lets a new reader hand its paths to a reader already serving a local socket, or else become that
 * server. HandOverOrServe locks a file beside the socket, tries to connect, and either listens or
 * sends an encoded message and waits for a one-byte answer. On the serving side each accepted
 * socket has its own decoder and time-out; ReadFrom answers a complete message, queues its paths
 * and closes the socket. Paths taken before SetReceiver wait in order.
 */
#include "reader/instance/ReaderInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cassert>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace pageloom {
namespace {

// What the serving reader answers to a message it took.
constexpr char Taken = 'T';
// A served connection holds at most this much unread in memory; the rest waits in the socket.
constexpr qint64 ReadBufferBytes = 64 * 1024;

// An exclusive lock beside the socket, held for the life of the object (flock: a killed
// reader holds nothing). Without a lock file the starts go unlocked.
class SocketLock {
public:
    // O_CREAT makes the lock file on first use; flock is retried only when a signal interrupts it.
    explicit SocketLock(const QString& path)
        : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Closing the descriptor releases the lock.
    ~SocketLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketLock(const SocketLock&) = delete;
    SocketLock& operator=(const SocketLock&) = delete;

private:
    int fd_;
};

} // namespace

struct ReaderInstance::Connection {
    HandOverDecoder decoder;
    std::unique_ptr<Timer> timeout;
    bool closing = false;
};

ReaderInstance::ReaderInstance(QString socketPath, Clock& clock, std::chrono::milliseconds timeout)
    : socketPath_(std::move(socketPath)), clock_(clock), timeout_(timeout) {
    assert(timeout_.count() > 0);
}

ReaderInstance::~ReaderInstance() {
    // Detaching the sockets' signals keeps their lambdas, which capture this, from running after
    // the instance is gone.
    for (const auto& [socket, connection] : connections_)
        socket->disconnect();
}

bool ReaderInstance::Serving() const {
    return server_ && server_->isListening();
}

bool ReaderInstance::HandOverOrServe(const std::vector<std::string>& paths) {
    assert(!server_);
    if (socketPath_.isEmpty())
        return false;
    // The lock is held until return, so two starts cannot both find no server and both listen.
    const SocketLock lock(socketPath_ + ".lock");
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    // No connection within the time-out means no reader serves, so this one listens.
    if (!socket.waitForConnected(static_cast<int>(timeout_.count()))) {
        Listen();
        return false;
    }
    // Paths that do not fit are not sent, and this start neither hands over nor listens.
    if (!FitsHandOver(paths))
        return false;
    const std::string message = EncodeHandOver(paths);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    // Each wait is bounded; a stalled server makes the start give up.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(timeout_.count())))
            return false;
    // Only the single byte Taken counts as accepted.
    return socket.waitForReadyRead(static_cast<int>(timeout_.count())) &&
           socket.read(1) == QByteArray(1, Taken);
}

// No reader answered on the socket, so a file there is a killed reader's: it is replaced.
bool ReaderInstance::Listen() {
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { AcceptConnections(); });
    // A failed listen drops the server, so Serving() is false.
    if (!server_->listen(socketPath_))
        server_.reset();
    return Serving();
}

void ReaderInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->setReadBufferSize(ReadBufferBytes);
        auto connection = std::make_unique<Connection>();
        // The time-out starts at accept and closes the connection whatever the decoder holds.
        connection->timeout = clock_.CreateTimer([this, socket] { Close(socket); });
        connection->timeout->Start(timeout_);
        connections_[socket] = std::move(connection);
        // server_ is the context of these connections, so they end with the server.
        QObject::connect(socket, &QLocalSocket::readyRead, server_.get(),
                         [this, socket] { ReadFrom(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, server_.get(),
                         [this, socket] { Close(socket); });
        // Bytes that arrived before readyRead was connected are read at once.
        ReadFrom(socket);
    }
}

void ReaderInstance::ReadFrom(QLocalSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end() || found->second->closing)
        return;
    HandOverDecoder& decoder = found->second->decoder;
    // Feeding stops once the decoder leaves Incomplete, so any later bytes are never fed.
    while (socket->bytesAvailable() > 0 &&
           decoder.Current() == HandOverDecoder::State::Incomplete) {
        const QByteArray bytes = socket->read(ReadBufferBytes);
        decoder.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (decoder.Current() == HandOverDecoder::State::Incomplete)
        return;
    // Only a complete message is answered; any other final state closes the socket without an
    // answer.
    if (decoder.Current() == HandOverDecoder::State::Complete) {
        socket->write(&Taken, 1);
        socket->flush();
        // The delivery is queued so the receiver runs after the answer has been flushed and
        // ReadFrom has returned.
        QMetaObject::invokeMethod(
            server_.get(), [this, paths = decoder.Paths()] { Deliver(paths); },
            Qt::QueuedConnection);
    }
    Close(socket);
}

void ReaderInstance::SetReceiver(Receiver receiver) {
    receiver_ = std::move(receiver);
    // std::exchange empties waiting_ first, so each held message goes out once, in order.
    for (std::vector<std::string>& paths : std::exchange(waiting_, {}))
        Deliver(std::move(paths));
}

void ReaderInstance::Deliver(std::vector<std::string> paths) {
    if (receiver_)
        receiver_(paths);
    else
        waiting_.push_back(std::move(paths));
}

void ReaderInstance::Close(QLocalSocket* socket) {
    // The closing flag lets the time-out, disconnected and ReadFrom each call Close safely more
    // than once.
    const auto found = connections_.find(socket);
    if (found == connections_.end() || found->second->closing)
        return;
    found->second->closing = true;
    found->second->timeout->Stop();
    socket->disconnect();
    socket->disconnectFromServer();
    // The erase and deleteLater are queued because Close can run inside the socket's own signal.
    QMetaObject::invokeMethod(
        server_.get(),
        [this, socket] {
            connections_.erase(socket);
            socket->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace pageloom
