/*
 * Holds what the FTP test servers have in common, while the concrete kinds supply prepareAccount
 * and launch. start sets up the folders, password file, certificate and passive ports before it
 * calls those two, since launch builds on the results. restart repeats only the launch, with the
 * port and files of the last start, and settings describes the same server to a client.
 */
#include "ftp_test_server.h"

#include "tests/support/ftp_server_process.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/vsftpd_process.h"

#include <QDir>
#include <QFile>

std::unique_ptr<FtpTestServer> FtpTestServer::create(FtpServerKind kind)
{
    if (kind == FtpServerKind::Vsftpd)
        return std::make_unique<VsftpdProcess>();
    return std::make_unique<FtpServerProcess>();
}

QString FtpTestServer::unavailableReason(FtpServerKind kind)
{
    return kind == FtpServerKind::Vsftpd ? VsftpdProcess::unavailableReason() : QString();
}

QString FtpTestServer::kindName(FtpServerKind kind)
{
    return kind == FtpServerKind::Vsftpd ? QStringLiteral("vsftpd") : QStringLiteral("pyftpdlib");
}

bool FtpTestServer::start(const QString& workFolder, const QString& rootDir, const Options& options)
{
    stop();
    m_options = options;
    m_workFolder = QDir(workFolder).absolutePath();
    m_rootDir = QDir(rootDir).absolutePath();
    // Reset so that a start without TLS or one that fails early does not report the certificate,
    // ports or port number of an earlier run.
    m_certFile.clear();
    m_keyFile.clear();
    m_passive = {};
    m_port = 0;
    if (!QDir().mkpath(m_rootDir) || !QDir().mkpath(m_workFolder)) {
        m_error = QStringLiteral("cannot create %1 or %2").arg(m_rootDir, m_workFolder);
        return false;
    }
    m_passwordFile = QDir(m_workFolder).absoluteFilePath(QStringLiteral("ftp-password"));
    QFile password(m_passwordFile);
    // The permissions are narrowed to the owner while the file is still empty, before the password
    // goes in.
    if (!password.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !password.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || password.write(m_options.password.toUtf8() + '\n') <= 0) {
        m_error = QStringLiteral("cannot write %1").arg(m_passwordFile);
        return false;
    }
    password.close();
    if (options.tls) {
        const QDir work(m_workFolder);
        m_certFile = work.absoluteFilePath(QStringLiteral("ftp-cert.pem"));
        m_keyFile = work.absoluteFilePath(QStringLiteral("ftp-key.pem"));
        if (!makeSelfSignedCertificate(m_certFile, m_keyFile, &m_error))
            return false;
    }
    // Fixed in advance because the proxy has to be told the same port numbers; eight consecutive
    // ones are reserved for data connections.
    if (options.dataThroughProxy) {
        // Free on the proxy's address too, where the proxy listens for the same ports.
        m_passive = freePortRange(8, {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")});
        if (m_passive.isEmpty()) {
            m_error = QStringLiteral("no free passive port range");
            return false;
        }
    }
    // Port 0 leaves the choice of a free port to the launch.
    return prepareAccount() && launch(0);
}

bool FtpTestServer::restart()
{
    stop();
    return launch(m_port);
}

QString FtpTestServer::host() const
{
    return m_options.dataThroughProxy ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1");
}

QString FtpTestServer::localPath(const QString& serverPath) const
{
    // The doubled slash from an absolute server path is cleaned away: root "/tmp/r" and
    // "/out/x.rsp" give "/tmp/r/out/x.rsp".
    return QDir::cleanPath(m_rootDir + QLatin1Char('/') + serverPath);
}

FtpSettings FtpTestServer::settings(int timeoutMs) const
{
    FtpSettings s;
    s.host = host();
    s.port = m_port;
    s.user = m_options.user;
    s.password = m_options.password;
    s.tlsRequired = m_options.tls;
    // Empty when the server was started without TLS.
    s.caFile = m_certFile;
    s.connectTimeoutMs = timeoutMs;
    s.responseTimeoutMs = timeoutMs;
    return s;
}
