/*
 * Runs a Python postal-code server over HTTPS and reads back the requests it logged. start ends
 * any earlier run, gets the certificate and passes all settings as arguments; requests then reads
 * the log file named there.
 */
#include "cep_server_process.h"

#include "tests/support/server_files.h"

#include <QDir>
#include <QFile>

bool CepServerProcess::start(const QString& workFolder, Body body, const QString& longField)
{
    stop();
    m_error.clear();
    QString keyFile;
    if (!ServerFiles::ensureCertificate(workFolder, QStringLiteral("cep"), &m_certFile, &keyFile, &m_error))
        return false;
    // Indexed by the value of Body, so the order must follow the enum: Body::Null is 4 and gives
    // "null".
    static const char* const bodies[] = {"viacep", "array", "text", "empty", "null", "huge", "drip"};
    m_logFile = QDir(workFolder).absoluteFilePath(QStringLiteral("cep-requests.log"));
    // Otherwise requests() could return entries of an earlier run in the same folder.
    QFile::remove(m_logFile);
    QStringList arguments{QStringLiteral("--cert"), m_certFile,
                          QStringLiteral("--key"),  keyFile,
                          QStringLiteral("--body"), QLatin1String(bodies[int(body)]),
                          QStringLiteral("--log"),  m_logFile};
    if (!longField.isEmpty())
        arguments << QStringLiteral("--long-field") << longField;
    if (!m_process.start(QStringLiteral("cep_server.py"), arguments)) {
        m_error = m_process.errorString();
        return false;
    }
    return true;
}

QString CepServerProcess::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/ws/").arg(port());
}

QList<QJsonObject> CepServerProcess::requests() const
{
    return ServerFiles::readObjectLines(m_logFile);
}
