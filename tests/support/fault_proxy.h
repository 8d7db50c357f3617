#pragma once

#include "tests/support/script_process.h"

#include <QString>

// A TCP proxy on a free loopback port in front of a real server (tests/support/fault_proxy.py)
// that injects faults on demand: a connection reset after a number of bytes, or a server
// that accepts and never answers. Only the connections made to the proxy pass through it (for
// FTP the control connection; passive data connections go to the server directly).
// Stopped on destruction.
class FaultProxy
{
public:
    enum class Mode
    {
        Pass,                   // forward everything (the start mode)
        ResetAfterServerBytes,  // forward n more bytes from the server, then reset the client
                                // connection that carries the next one; back to Pass after it
        ResetAfterClientBytes,  // the same for bytes from the client
        Blackhole,              // accept connections, forward nothing either way
    };

    bool start(const QString& targetHost, int targetPort);
    void stop() { m_process.stop(); }
    QString errorString() const { return m_process.errorString(); }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_process.port(); }

    // Applies a mode; it holds from the moment this returns true. Existing connections are
    // affected too.
    bool setMode(Mode mode, qint64 bytes = 0);
    // Connections reset so far.
    int resetCount();

private:
    ScriptProcess m_process;
};
