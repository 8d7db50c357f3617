#pragma once

#include <QByteArray>

// Tells the service manager how the service is doing, the way systemd's sd_notify does: one
// datagram ("READY=1", "STOPPING=1") to the Unix socket named by $NOTIFY_SOCKET (a path, or
// "@name" for the abstract namespace). Without that variable (not started by a Type=notify
// unit) it does nothing.
namespace ServiceNotifier {

// False when a socket was named but the message could not be sent.
bool notify(const QByteArray& state);

} // namespace ServiceNotifier
