/*
 * Calls openssl once and accepts the result only if it exits with 0 and both files have content.
 */
#include "self_signed_certificate.h"

#include <QFileInfo>
#include <QProcess>

bool makeSelfSignedCertificate(const QString& certFile, const QString& keyFile, QString* error)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // -nodes leaves the key without a passphrase, so a server can load it unattended. Clients
    // compare the address they connect to with the subjectAltName entries, so a server on another
    // address needs its own entry here.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile,
                   QStringLiteral("-out"), certFile, QStringLiteral("-days"), QStringLiteral("30"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.2")});
    // False after 30 seconds, and also when openssl cannot be started; errorString() tells which.
    const bool finished = openssl.waitForFinished(30000);
    if (finished && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0
        && QFileInfo(certFile).size() > 0 && QFileInfo(keyFile).size() > 0)
        return true;
    if (error) {
        *error = QStringLiteral("openssl req failed: %1 %2")
                     .arg(openssl.errorString(), QString::fromLocal8Bit(openssl.readAll()));
    }
    if (!finished)
        openssl.kill();
    return false;
}
