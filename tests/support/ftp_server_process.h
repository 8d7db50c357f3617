#pragma once

#include "exchange/ftp_client.h"
#include "tests/support/script_process.h"

#include <QString>

struct FtpServerOptions
{
    bool tls = true;
    int idleTimeoutSeconds = 300;   // the server closes a control connection idle this long
    QString user = QStringLiteral("zumlet");
    QString password = QStringLiteral("Zm#9tVq2!");
    QString perm = QStringLiteral("elradfmwMT"); // pyftpdlib rights; without 'd' nothing can be deleted
};

// The real FTP server of the tests (tests/support/ftp_server.py, pyftpdlib) on a free loopback
// port: explicit TLS required on control and data connections with a self-signed certificate
// made at start, one account with full rights whose root is a local folder. Stopped on
// destruction.
class FtpServerProcess
{
public:
    using Options = FtpServerOptions;

    // Makes "ftp-cert.pem" and "ftp-key.pem" in workFolder, creates both folders if missing and
    // starts serving it. Returns false with errorString() set on failure.
    bool start(const QString& workFolder, const QString& rootDir, const Options& options = {});
    // Starts again with the same folder, account and port (after stop() or a crash).
    bool restart();
    void stop() { m_process.stop(); }
    bool running() const { return m_process.running(); }
    QString errorString() const { return m_error; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return m_options.user; }
    QString password() const { return m_options.password; }
    QString caFile() const { return m_certFile; }   // the certificate; empty without TLS
    QString rootDir() const { return m_rootDir; }
    // The local file behind an absolute server path ("/prod2/zmftp/zmout/x.rsp").
    QString localPath(const QString& serverPath) const;

    // Control connections the server accepted since it started.
    int acceptedConnections() const;
    // While on, the server refuses every passive data connection ("425").
    bool refuseDataConnections(bool on);

    // Settings for FtpClient: this server, its account and certificate, the given timeouts.
    FtpSettings settings(int timeoutMs = 10000) const;

private:
    bool launch(int port);

    ScriptProcess m_process;
    Options m_options;
    QString m_rootDir;
    QString m_certFile;
    QString m_keyFile;
    QString m_passwordFile;
    QString m_connectionLog;
    QString m_refuseDataFlag;
    int m_port = 0;
    QString m_error;
};
