// A web server for window tests, on 127.0.0.1 at a free port, served by the test's event loop:
// every GET or HEAD gets "200 OK" and a small page titled with the path it asked for. It lives
// as long as the object.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

#include <string>

namespace pageloom {

class LocalPageServer {
public:
    LocalPageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [socket] { Answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // "http://127.0.0.1:PORT", as the settings hold a server.
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    bool Listening() const { return server_.isListening(); }

private:
    // Answers once the request's head is in.
    static void Answer(QTcpSocket* socket) {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray path = QString::fromLatin1(words.value(1, "?")).toHtmlEscaped().toLatin1();
        const QByteArray body =
            "<html><head><title>" + path + "</title></head><body>" + path + "</body></html>";
        QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (words.value(0) != "HEAD")
            reply += body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
};

} // namespace pageloom
