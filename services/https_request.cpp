/*
 * Fills in the headers, timeout and TLS settings of a request whose URL the caller sets.
 */
#include "https_request.h"

#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

bool PreparaRequisicaoHttps(QNetworkRequest& request, const QString& caFile, int timeoutMs, QString* error)
{
    request.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    request.setRawHeader("Accept-Charset", "utf-8, *;q=0.8");
    request.setTransferTimeout(timeoutMs);
    // Starting from the default configuration means the extra CAs join its own settings instead of
    // replacing them.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile);
        // An unreadable file and one without certificates both give an empty list.
        if (extra.isEmpty()) {
            *error = QStringLiteral("Nenhum certificado pôde ser lido de %1").arg(caFile);
            return false;
        }
        ssl.addCaCertificates(extra);
    }
    request.setSslConfiguration(ssl);
    return true;
}
