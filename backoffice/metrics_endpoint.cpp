/*
 * Serves one page over a small hand-written HTTP exchange on top of QTcpServer. accept() takes
 * each waiting connection, counts it and ties a Request to it; read() gathers the head across
 * readyRead signals until it can be judged, and answer() writes the reply and starts the close.
 * The socket's destruction lowers the count again. Everything runs through Qt signals, so the
 * owning thread needs an event loop.
 */
#include "metrics_endpoint.h"

#include "service_metrics.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

bool MetricsEndpoint::parse(const QString& text, Address* address, QString* error)
{
    // The last colon separates the port, so the colons of an IPv6 address stay in the host:
    // "[::1]:9464" gives "[::1]", then "::1", and port 9464. Without a colon the index is -1, and
    // mid(0) below takes the whole text as the port.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? QStringLiteral("127.0.0.1") : text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        *error = QStringLiteral("--metrics needs [ADDR:]PORT with a port from 1 to 65535, e.g. 127.0.0.1:9464");
        return false;
    }
    if (!address->host.setAddress(host)) {
        *error = QStringLiteral("--metrics: \"%1\" is not an IP address").arg(host);
        return false;
    }
    address->port = quint16(port);
    return true;
}

MetricsEndpoint::MetricsEndpoint(std::function<QByteArray()> page, QObject* parent)
    : QObject(parent), m_page(std::move(page))
{
    connect(&m_server, &QTcpServer::newConnection, this, &MetricsEndpoint::accept);
}

bool MetricsEndpoint::listen(const Address& address, QString* error)
{
    if (m_server.listen(address.host, address.port))
        return true;
    *error = QStringLiteral("cannot serve metrics on %1 port %2: %3")
                 .arg(address.host.toString())
                 .arg(address.port)
                 .arg(m_server.errorString());
    return false;
}

void MetricsEndpoint::accept()
{
    // Several connections may be waiting when the signal arrives, so the queue is emptied each
    // time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (m_open >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        socket->setParent(this);
        // Qt stops reading from the connection when this much waits unread: a head cannot grow
        // beyond it.
        socket->setReadBufferSize(MaxHeadBytes + 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The count falls when the socket is destroyed, not when it disconnects, so sockets still
        // awaiting deletion hold their place among MaxConnections.
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        // The lambda below holds the shared pointer, so the head lives as long as the connection
        // to readyRead.
        auto request = std::make_shared<Request>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->answered)
                socket->readAll(); // what follows an answered request is not looked at
            else
                read(socket, request.get());
        });
        // The whole exchange, answer included, within the deadline: a slow client is cut off.
        QTimer::singleShot(DeadlineMs, socket, [socket] {
            // abort() drops whatever is still unwritten. The socket is the timer's context, so
            // nothing runs if it was destroyed earlier; a second deleteLater() does no harm.
            socket->abort();
            socket->deleteLater();
        });
    }
}

void MetricsEndpoint::read(QTcpSocket* socket, Request* request)
{
    QByteArray* head = &request->head;
    // Room for one byte past the limit tells "full" from "too large": 8192 bytes without the blank
    // line still wait for more, 8193 get the 431.
    head->append(socket->read(MaxHeadBytes + 1 - head->size()));
    const qsizetype end = head->indexOf("\r\n\r\n");
    if (end < 0) {
        if (head->size() > MaxHeadBytes)
            answer(socket, request, "431 Request Header Fields Too Large", "request head too large\n");
        return;
    }
    const QList<QByteArray> requestLine = head->left(head->indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        answer(socket, request, "400 Bad Request", "malformed request\n");
        return;
    }
    const QByteArray path = requestLine[1].split('?').constFirst();
    // The path is judged before the method, so a POST to an unknown path gets 404 and only a POST
    // to /metrics gets 405. A query is already cut off: "/metrics?x=1" counts as "/metrics".
    if (path != "/metrics")
        answer(socket, request, "404 Not Found", "not found\n");
    else if (requestLine[0] != "GET")
        answer(socket, request, "405 Method Not Allowed", "only GET\n", "Allow: GET\r\n");
    else
        answer(socket, request, "200 OK", m_page(), {}, ServiceMetrics::ContentType);
}

void MetricsEndpoint::answer(QTcpSocket* socket, Request* request, const QByteArray& status, const QByteArray& body,
                             const QByteArray& extraHeaders, const QByteArray& contentType)
{
    // Set before writing, so that bytes arriving while the answer goes out are drained instead of
    // being parsed as another request.
    request->answered = true;
    request->head.clear();
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body);
    socket->disconnectFromHost(); // once the answer is written
}
