/*
 * Sweeps the server's sockets on a timer and aborts those that have outlived the limit, counted
 * from the sweep that first saw them.
 */
#include "connection_deadline.h"

#include <QDateTime>
#include <QTcpSocket>

ConnectionDeadline::ConnectionDeadline(QObject* server, int seconds)
    : m_server(server), m_limitMs(qint64(seconds) * 1000)
{
    // Each connection is looked at about four times within its limit.
    m_timer.setInterval(qBound(100, seconds * 250, 5000));
    connect(&m_timer, &QTimer::timeout, this, &ConnectionDeadline::sweep);
    m_timer.start();
}

void ConnectionDeadline::sweep()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QHash<QTcpSocket*, qint64> seen;
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>()) {
        // An unknown socket counts as opened now; closing may therefore lag the limit by about one
        // interval.
        const qint64 openedAt = m_openedAt.value(socket, now);
        if (now - openedAt >= m_limitMs)
            socket->abort();
        else
            seen.insert(socket, openedAt);
    }
    // Only sockets found in this sweep and kept are carried over, which forgets closed ones.
    m_openedAt.swap(seen);
}
