#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// The plain-HTTP page of the service's metrics: answers "GET /metrics" with the page that
// `page` makes at that moment, 404 to any other path, 405 to another method, and closes each
// connection after its answer. It has no authentication, so it belongs on loopback or behind a
// proxy. A request head is at most MaxHeadBytes and must come within DeadlineMs; at most
// MaxConnections are served at once, further ones are closed unanswered.
class MetricsEndpoint : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxHeadBytes = 8 * 1024;
    static constexpr int DeadlineMs = 5000;
    static constexpr int MaxConnections = 16;

    struct Address
    {
        QHostAddress host;
        quint16 port = 0;
    };

    // "[ADDR:]PORT" ("9464", "127.0.0.1:9464", "[::1]:9464"); ADDR defaults to 127.0.0.1.
    static bool parse(const QString& text, Address* address, QString* error);

    explicit MetricsEndpoint(std::function<QByteArray()> page, QObject* parent = nullptr);

    bool listen(const Address& address, QString* error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    struct Request
    {
        QByteArray head;
        bool answered = false; // later bytes are ignored
    };

    // Reads more of the request head; answers once it is whole or too large.
    void read(QTcpSocket* socket, Request* request);
    // Writes the answer and closes the connection once it is written.
    void answer(QTcpSocket* socket, Request* request, const QByteArray& status, const QByteArray& body,
                const QByteArray& extraHeaders = {}, const QByteArray& contentType = "text/plain; charset=utf-8");

    std::function<QByteArray()> m_page;
    QTcpServer m_server;
    int m_open = 0;
};
