// One reader per desktop session: a start with files while a reader runs on the same socket
// (ReaderSocketPath) hands the files to it and ends; the running reader opens them as files
// dropped on its book. The first reader serves the socket; a socket left by a killed reader is
// replaced. Only file paths travel (HandOverMessage), bounded, read against a time-out; the
// receiver opens them through the checks every dropped file passes and runs nothing.
#pragma once

#include "core/ports/Clock.h"
#include "reader/engine/instance/HandOverMessage.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace pageloom {

class ReaderInstance {
public:
    using Receiver = std::function<void(const std::vector<std::string>&)>;

    // `socketPath` empty: no hand-over and no serving. `clock` must outlive the instance; it
    // times the reading of each message (`timeout`), which also bounds each wait of a start.
    ReaderInstance(QString socketPath, Clock& clock,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~ReaderInstance();
    ReaderInstance(const ReaderInstance&) = delete;
    ReaderInstance& operator=(const ReaderInstance&) = delete;

    // Called once, before the book window is made. True when the reader running on the socket
    // took `paths` (absolute; none asks it only to show its book): the caller ends. Otherwise
    // this instance serves the socket when no reader does (Serving()), and false. Paths beyond
    // the message's bounds are never handed over. Runs under a lock beside the socket, so
    // starts at the same moment end with one server and hand their files to it. Blocks for at
    // most a few time-outs. Call it on the thread whose event loop is to serve.
    bool HandOverOrServe(const std::vector<std::string>& paths);
    bool Serving() const;

    // Where each message served goes: its paths, on this thread's event loop, after its sender
    // has its answer. Messages taken before a receiver is set go to it here, in order.
    void SetReceiver(Receiver receiver);

private:
    struct Connection;

    bool HandOver(const std::vector<std::string>& paths);
    bool Listen();
    void AcceptConnections();
    void ReadFrom(QLocalSocket* socket);
    // Drops the connection after the current signal has returned.
    void Close(QLocalSocket* socket);
    void Deliver(std::vector<std::string> paths);

    const QString socketPath_;
    Clock& clock_;
    const std::chrono::milliseconds timeout_;
    std::unique_ptr<QLocalServer> server_;
    std::map<QLocalSocket*, std::unique_ptr<Connection>> connections_;
    Receiver receiver_;
    std::vector<std::vector<std::string>> waiting_; // taken before there was a receiver
};

} // namespace pageloom
