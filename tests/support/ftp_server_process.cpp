#include "ftp_server_process.h"

#include "tests/support/self_signed_certificate.h"

#include <QDir>
#include <QFile>

bool FtpServerProcess::start(const QString& workFolder, const QString& rootDir,
                             const Options& options)
{
    stop();
    m_options = options;
    m_rootDir = QDir(rootDir).absolutePath();
    m_certFile.clear();
    m_keyFile.clear();
    if (!QDir().mkpath(m_rootDir) || !QDir().mkpath(workFolder)) {
        m_error = QStringLiteral("cannot create %1 or %2").arg(m_rootDir, workFolder);
        return false;
    }
    m_passwordFile = QDir(workFolder).absoluteFilePath(QStringLiteral("ftp-password"));
    QFile password(m_passwordFile);
    if (!password.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !password.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || password.write(m_options.password.toUtf8() + '\n') <= 0) {
        m_error = QStringLiteral("cannot write %1").arg(m_passwordFile);
        return false;
    }
    password.close();
    m_connectionLog = QDir(workFolder).absoluteFilePath(QStringLiteral("ftp-connections"));
    m_refuseDataFlag = QDir(workFolder).absoluteFilePath(QStringLiteral("ftp-refuse-data"));
    QFile::remove(m_connectionLog);
    QFile::remove(m_refuseDataFlag);
    if (options.tls) {
        const QDir work(workFolder);
        m_certFile = work.absoluteFilePath(QStringLiteral("ftp-cert.pem"));
        m_keyFile = work.absoluteFilePath(QStringLiteral("ftp-key.pem"));
        if (!makeSelfSignedCertificate(m_certFile, m_keyFile, &m_error))
            return false;
    }
    return launch(0);
}

bool FtpServerProcess::restart()
{
    stop();
    return launch(m_port);
}

bool FtpServerProcess::launch(int port)
{
    QStringList arguments{QStringLiteral("--root"), m_rootDir,
                          QStringLiteral("--user"), m_options.user,
                          QStringLiteral("--password-file"), m_passwordFile,
                          QStringLiteral("--port"), QString::number(port),
                          QStringLiteral("--idle-timeout"),
                          QString::number(m_options.idleTimeoutSeconds),
                          QStringLiteral("--perm"), m_options.perm,
                          QStringLiteral("--connection-log"), m_connectionLog,
                          QStringLiteral("--refuse-data-while"), m_refuseDataFlag};
    if (m_options.tls)
        arguments << QStringLiteral("--cert") << m_certFile << QStringLiteral("--key") << m_keyFile;
    else
        arguments << QStringLiteral("--no-tls");
    if (!m_process.start(QStringLiteral("ftp_server.py"), arguments)) {
        m_error = m_process.errorString();
        return false;
    }
    m_port = m_process.port();
    return true;
}

int FtpServerProcess::acceptedConnections() const
{
    QFile log(m_connectionLog);
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
}

bool FtpServerProcess::refuseDataConnections(bool on)
{
    if (!on)
        return !QFile::exists(m_refuseDataFlag) || QFile::remove(m_refuseDataFlag);
    QFile flag(m_refuseDataFlag);
    return flag.open(QIODevice::WriteOnly);
}

QString FtpServerProcess::localPath(const QString& serverPath) const
{
    return QDir::cleanPath(m_rootDir + QLatin1Char('/') + serverPath);
}

FtpSettings FtpServerProcess::settings(int timeoutMs) const
{
    FtpSettings s;
    s.host = host();
    s.port = m_port;
    s.user = m_options.user;
    s.password = m_options.password;
    s.tlsRequired = m_options.tls;
    s.caFile = m_certFile;
    s.connectTimeoutMs = timeoutMs;
    s.responseTimeoutMs = timeoutMs;
    return s;
}
