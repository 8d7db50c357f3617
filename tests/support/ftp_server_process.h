#pragma once

#include "tests/support/ftp_test_server.h"
#include "tests/support/script_process.h"

// The pyftpdlib server of the tests (tests/support/ftp_server.py).
class FtpServerProcess : public FtpTestServer
{
public:
    ~FtpServerProcess() override { stop(); }
    void stop() override { m_process.stop(); }
    bool running() const override { return m_process.running(); }

    // Control connections the server accepted since it started.
    int acceptedConnections() const;
    // While on, the server refuses every passive data connection ("425").
    bool refuseDataConnections(bool on);

private:
    bool prepareAccount() override;
    bool launch(int port) override;

    ScriptProcess m_process;
    QString m_connectionLog;
    QString m_refuseDataFlag;
};
