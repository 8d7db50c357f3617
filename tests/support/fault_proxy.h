#pragma once

#include "tests/support/free_ports.h"
#include "tests/support/script_process.h"

#include <QString>

// A TCP proxy on a free loopback port in front of a real server (tests/support/fault_proxy.py)
// that injects faults on demand: a connection reset after a number of bytes, a server that
// accepts and never answers, data connections that drip, or a slow link. Only
// the connections made to the proxy pass through it: for FTP the control connection, and the
// data connections when the proxy also forwards the server's passive range (a server started
// with dataThroughProxy). Stopped on destruction.
class FaultProxy
{
public:
    enum class Mode {
        Pass,                  // forward everything (the start mode)
        ResetAfterServerBytes, // forward n more bytes from the server, then reset the client
                               // connection that carries the next one; back to Pass after it
        ResetAfterClientBytes, // the same for bytes from the client
        Blackhole,             // accept connections, forward nothing either way
        DripData,              // data connections bring the server's bytes at n bytes/s after
                               // their first 16 KiB (the TLS handshake)
        Delay,                 // a link of n ms round trip for the connections made from now
                               // on, their handshake included
    };

    // Forwards its own port to targetPort and, when `passive` is not empty, 127.0.0.1 at each
    // of those ports to the same port of targetHost.
    bool start(const QString& targetHost, int targetPort, PortRange passive = {});
    void stop() { m_process.stop(); }
    QString errorString() const { return m_process.errorString(); }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_process.port(); }

    // Applies a mode; it holds from the moment this returns true. Existing connections are
    // affected too.
    bool setMode(Mode mode, qint64 bytes = 0); // bytes: the count, or the rate
    // Connections reset so far.
    int resetCount();

private:
    ScriptProcess m_process;
};
