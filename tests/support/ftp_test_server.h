#pragma once

#include "exchange/ftp_client.h"
#include "tests/support/free_ports.h"

#include <QMap>
#include <QString>

#include <memory>

struct FtpServerOptions
{
    bool tls = true;
    int idleTimeoutSeconds = 300;            // the server closes a control connection idle this long
    QString user = QStringLiteral("zumlet"); // vsftpd makes a system user of its own instead
    QString password = QStringLiteral("Zm#9tVq2!");
    // The server listens on 127.0.0.2 with a fixed passive range (passivePorts()), so that a
    // FaultProxy on 127.0.0.1 can carry the data connections too.
    bool dataThroughProxy = false;
    // pyftpdlib only: LIST gives the oldest file first instead of sorting by name, and the
    // account's rights (pyftpdlib letters; without 'd' nothing can be deleted).
    bool listByTime = false;
    QString perm = QStringLiteral("elradfmwMT");
    // pyftpdlib only, a hostile server's listing: LIST shows these sizes (name -> any digits)
    // instead of the files' own, and ends with this many lines of files that are not there.
    QMap<QString, QString> listedSizes;
    int extraListLines = 0;
    // vsftpd only: the shipped configuration of the back office's account (dist/vsftpd-zumlet.conf)
    // with this server's address, certificate, root and log. Its root must be prepared with
    // "zumlet-backoffice account prepare" before a login.
    bool shippedConfig = false;

    friend bool operator==(const FtpServerOptions&, const FtpServerOptions&) = default;
};

// The FTP servers the tests run against.
enum class FtpServerKind { Pyftpdlib, Vsftpd };

// A real FTP server of the tests on free loopback ports: explicit TLS required on control and
// data connections with a self-signed certificate made at start, one account with full rights
// whose root is a local folder. Stopped on destruction.
class FtpTestServer
{
public:
    using Options = FtpServerOptions;

    static std::unique_ptr<FtpTestServer> create(FtpServerKind kind);
    // Why a server of this kind cannot run here (e.g. vsftpd needs root); empty when it can.
    static QString unavailableReason(FtpServerKind kind);
    static QString kindName(FtpServerKind kind);

    virtual ~FtpTestServer() = default;

    // Makes "ftp-cert.pem" and "ftp-key.pem" in workFolder, creates both folders if missing and
    // starts serving rootDir. Returns false with errorString() set on failure.
    bool start(const QString& workFolder, const QString& rootDir, const Options& options = {});
    // Starts again with the same folder, account and port (after stop() or a crash).
    bool restart();
    // Ends the server and every session it serves.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    QString errorString() const { return m_error; }

    QString host() const;
    int port() const { return m_port; }
    QString user() const { return m_options.user; }
    QString password() const { return m_options.password; }
    QString caFile() const { return m_certFile; } // the certificate; empty without TLS
    QString rootDir() const { return m_rootDir; }
    PortRange passivePorts() const { return m_passive; } // empty unless dataThroughProxy
    // The local file behind an absolute server path ("/prod2/zmftp/zmout/x.rsp").
    QString localPath(const QString& serverPath) const;

    // Settings for FtpClient: this server, its account and certificate, the given timeouts.
    FtpSettings settings(int timeoutMs = 10000) const;

protected:
    // Readies the account for rootDir (m_options.user may change); called by start().
    virtual bool prepareAccount() { return true; }
    // Starts serving on `port` (0: a free one) and sets m_port.
    virtual bool launch(int port) = 0;

    Options m_options;
    QString m_workFolder;
    QString m_rootDir;
    QString m_certFile;
    QString m_keyFile;
    QString m_passwordFile;
    PortRange m_passive;
    int m_port = 0;
    QString m_error;
};
