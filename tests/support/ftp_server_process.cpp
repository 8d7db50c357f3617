/*
 * Runs a Python FTP server script as one kind of FtpTestServer, whose start calls prepareAccount
 * and then launch. Two files in the work folder link this object to the running script:
 * acceptedConnections reads the connection log, and refuseDataConnections creates or removes a
 * flag file.
 */
#include "ftp_server_process.h"

#include <QDir>
#include <QFile>

bool FtpServerProcess::prepareAccount()
{
    const QDir work(m_workFolder);
    m_connectionLog = work.absoluteFilePath(QStringLiteral("ftp-connections"));
    m_refuseDataFlag = work.absoluteFilePath(QStringLiteral("ftp-refuse-data"));
    // A log left from an earlier run would be counted by acceptedConnections(), and a leftover
    // flag would have data connections refused from the beginning. restart() does not pass here,
    // so it leaves both files as they are.
    QFile::remove(m_connectionLog);
    QFile::remove(m_refuseDataFlag);
    return true;
}

bool FtpServerProcess::launch(int port)
{
    QStringList arguments{QStringLiteral("--host"),
                          host(),
                          QStringLiteral("--root"),
                          m_rootDir,
                          QStringLiteral("--user"),
                          m_options.user,
                          QStringLiteral("--password-file"),
                          m_passwordFile,
                          QStringLiteral("--port"),
                          QString::number(port),
                          QStringLiteral("--idle-timeout"),
                          QString::number(m_options.idleTimeoutSeconds),
                          QStringLiteral("--perm"),
                          m_options.perm,
                          QStringLiteral("--connection-log"),
                          m_connectionLog,
                          QStringLiteral("--refuse-data-while"),
                          m_refuseDataFlag};
    if (m_options.listByTime)
        arguments << QStringLiteral("--list-by-time");
    // One option per entry, as key=value.
    for (auto size = m_options.listedSizes.cbegin(); size != m_options.listedSizes.cend(); ++size)
        arguments << QStringLiteral("--listed-size") << size.key() + QLatin1Char('=') + size.value();
    if (m_options.extraListLines > 0)
        arguments << QStringLiteral("--extra-list-lines") << QString::number(m_options.extraListLines);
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
    // Read back from the process because start passes 0; restart() later passes this value to come
    // up on the same port.
    m_port = m_process.port();
    return true;
}

// Counts line ends, so each logged connection must be one line; a log that cannot be opened counts
// as 0.
int FtpServerProcess::acceptedConnections() const
{
    QFile log(m_connectionLog);
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
}

bool FtpServerProcess::refuseDataConnections(bool on)
{
    // Switching off when the flag is already absent is a success.
    if (!on)
        return !QFile::exists(m_refuseDataFlag) || QFile::remove(m_refuseDataFlag);
    // Opening for writing is enough to create the file; its presence is the signal, so nothing is
    // written.
    QFile flag(m_refuseDataFlag);
    return flag.open(QIODevice::WriteOnly);
}
