/*
 * Runs a Python script as an HTTPS server and steers it through two files in the work folder: a
 * marker file whose presence means on the air, and a request log read back as a list of paths.
 * start() comes first, as it sets both file paths and launches the process whose port the URLs
 * carry.
 */
#include "stream_server_process.h"

#include "tests/support/server_files.h"

#include <QDir>
#include <QFile>

bool StreamServerProcess::start(const QString& workFolder)
{
    stop();
    m_error.clear();
    QString keyFile;
    if (!ServerFiles::ensureCertificate(workFolder, QStringLiteral("stream"), &m_certFile, &keyFile, &m_error))
        return false;
    m_switch = QDir(workFolder).absoluteFilePath(QStringLiteral("on_air"));
    m_log = QDir(workFolder).absoluteFilePath(QStringLiteral("stream-requests.log"));
    // An old log would make requestedPaths() report an earlier run in the same folder.
    QFile::remove(m_log);
    // Clears a marker left by an earlier run before the script starts.
    if (!setOnAir(false))
        return false;
    if (!m_process.start(QStringLiteral("stream_server.py"),
                         {QStringLiteral("--cert"), m_certFile, QStringLiteral("--key"), keyFile,
                          QStringLiteral("--folder"), workFolder, QStringLiteral("--log"), m_log})) {
        m_error = m_process.errorString();
        return false;
    }
    return true;
}

bool StreamServerProcess::setOnAir(bool onAir)
{
    // Going off the air twice succeeds: a missing marker is already the wanted state.
    if (!onAir)
        return !QFile::exists(m_switch) || QFile::remove(m_switch);
    // Opening for writing creates the marker; it stays empty.
    QFile marker(m_switch);
    return marker.open(QIODevice::WriteOnly);
}

QString StreamServerProcess::embedUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/embed.html").arg(m_process.port());
}

QString StreamServerProcess::playlistUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/live.m3u8?canal=zumlet&token=teste").arg(m_process.port());
}

QString StreamServerProcess::hostileUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/hostile.html").arg(m_process.port());
}

QString StreamServerProcess::otherOrigin() const
{
    return QStringLiteral("https://localhost:%1").arg(m_process.port());
}

QStringList StreamServerProcess::requestedPaths() const
{
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // The line end after the last path would otherwise give an empty entry.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString StreamServerProcess::slowPlaylistUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/slow.m3u8").arg(m_process.port());
}
