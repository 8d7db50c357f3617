/*
 * Lets the system choose a port, then releases it.
 */
#include "loopback_port.h"

#include <QTcpServer>

int unusedLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}
