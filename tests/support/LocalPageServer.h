// A web server for window tests, on 127.0.0.1 at a free port, served by the test's event loop:
// every GET or HEAD gets "200 OK" and a small page titled with the path it asked for, or the
// page the test set for that path. It lives as long as the object.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

#include <string>
#include <vector>

namespace pageloom {

class LocalPageServer {
public:
    LocalPageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // "http://127.0.0.1:PORT", as the settings hold a server.
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    bool Listening() const { return server_.isListening(); }

    // From now on `path` is answered with `html` (UTF-8).
    void SetPage(const std::string& path, const std::string& html) {
        pages_[QByteArray::fromStdString(path)] = QByteArray::fromStdString(html);
    }
    // The paths of the requests answered so far, in order.
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    // Answers once the request's head is in.
    void Answer(QTcpSocket* socket) {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        requested_.push_back(words.value(1, "?").toStdString());
        QByteArray body = pages_.value(words.value(1));
        if (body.isEmpty()) {
            const QByteArray path =
                QString::fromLatin1(words.value(1, "?")).toHtmlEscaped().toLatin1();
            body = "<html><head><title>" + path + "</title></head><body>" + path + "</body></html>";
        }
        QByteArray reply =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (words.value(0) != "HEAD")
            reply += body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QByteArray, QByteArray> pages_;
    std::vector<std::string> requested_;
};

} // namespace pageloom
