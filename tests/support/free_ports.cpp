/*
 * Finds free TCP ports by listening on them for a moment. The listener closes on return, so
 * another process can still take a port before the caller does.
 */
#include "free_ports.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>

namespace {

bool canListen(const QString& address, int port)
{
    QTcpServer server;
    return server.listen(QHostAddress(address), quint16(port));
}

} // namespace

int freePort(const QString& address)
{
    QTcpServer server;
    return server.listen(QHostAddress(address), 0) ? server.serverPort() : 0;
}

PortRange freePortRange(int count, const QStringList& addresses)
{
    // Below 32768, where Linux takes no ports for outgoing connections.
    constexpr int kLow = 20000;
    constexpr int kHigh = 32000;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // With a count of 8 the offset is at most 11991, so the last port is at most 31998, below
        // kHigh.
        const int first = kLow + int(QRandomGenerator::global()->bounded(kHigh - kLow - count));
        bool free = true;
        // The first port that fails on some address ends the search here, and the next attempt
        // draws a new start.
        for (int port = first; free && port < first + count; ++port)
            for (const QString& address : addresses)
                free = free && canListen(address, port);
        if (free)
            return {first, first + count - 1};
    }
    return {};
}
