#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// Qt HttpServer 6.4 gives its connections no time limit, so a client that opens one and sends
// nothing (or a request byte by byte) would hold it for ever. This closes every connection of
// `server` (its sockets are its descendants) once it has been open for `seconds`; a browser
// opens a new one for its next request.
class ConnectionDeadline : public QObject
{
public:
    ConnectionDeadline(QObject* server, int seconds);

private:
    void sweep();

    QObject* m_server;
    qint64 m_limitMs;
    QTimer m_timer;
    QHash<QTcpSocket*, qint64> m_openedAt; // ms since the epoch, when first seen
};
