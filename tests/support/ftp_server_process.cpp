#include "ftp_server_process.h"

bool FtpServerProcess::launch(int port)
{
    QStringList arguments{QStringLiteral("--host"), host(),
                          QStringLiteral("--root"), m_rootDir,
                          QStringLiteral("--user"), m_options.user,
                          QStringLiteral("--password-file"), m_passwordFile,
                          QStringLiteral("--port"), QString::number(port),
                          QStringLiteral("--idle-timeout"),
                          QString::number(m_options.idleTimeoutSeconds)};
    if (!m_passive.isEmpty())
        arguments << QStringLiteral("--passive-ports")
                  << QStringLiteral("%1-%2").arg(m_passive.first).arg(m_passive.last);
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
