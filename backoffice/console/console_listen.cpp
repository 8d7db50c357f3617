/*
 * Turns the listen options into a checked ConsoleListen. The address and port are parsed first,
 * then the PEM files are loaded, because the loopback rule depends on whether TLS is on. The
 * origin and the cookie flag come last, from public_url or else from the listen address.
 */
#include "console_listen.h"

#include <QFile>
#include <QUrl>

namespace {

bool readFile(const QString& path, qint64 cap, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.read(cap + 1);
    // One byte more than the cap was requested, so an oversized file shows itself without being
    // read whole; a file of exactly cap bytes passes.
    if (bytes->size() > cap) {
        *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(cap);
        return false;
    }
    return true;
}

bool loadTls(const QString& certFile, const QString& keyFile, ConsoleListen* result, QString* error)
{
    constexpr qint64 cap = 1024 * 1024;
    QByteArray certPem;
    QByteArray keyPem;
    if (!readFile(certFile, cap, &certPem, error) || !readFile(keyFile, cap, &keyPem, error))
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certPem, QSsl::Pem);
    if (chain.isEmpty()) {
        *error = QStringLiteral("%1 holds no PEM certificate").arg(certFile);
        return false;
    }
    // QSslKey must be told the algorithm and is null when the PEM does not fit it, so RSA is tried
    // first and then EC.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        result->key = QSslKey(keyPem, algorithm, QSsl::Pem);
        if (!result->key.isNull())
            break;
    }
    if (result->key.isNull()) {
        *error = QStringLiteral("%1 holds no unencrypted PEM RSA or EC key").arg(keyFile);
        return false;
    }
    result->certificate = chain.first();
    // Set last, so tls is true only once both a certificate and a key have been loaded.
    result->tls = true;
    return true;
}

QString originOf(const QUrl& url)
{
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    QString origin = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port(defaultPort) != defaultPort)
        origin += QStringLiteral(":%1").arg(url.port());
    return origin;
}

} // namespace

// Expects a fresh result, since tls is only ever set to true here. On false, result may be partly
// filled and must not be used.
bool ConsoleListen::make(const QString& listen, const QString& certFile, const QString& keyFile,
                         const QString& publicUrl, ConsoleListen* result, QString* error)
{
    // The last colon separates the port because an IPv6 address has colons of its own:
    // "[::1]:8443" splits into "[::1]" and 8443, and the brackets are then removed.
    const int colon = listen.lastIndexOf(QLatin1Char(':'));
    QString host = listen.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool portOk = false;
    const int port = listen.mid(colon + 1).toInt(&portOk);
    // colon <= 0 covers both a missing colon (-1) and an empty host (0). setAddress resolves no
    // names, so "localhost:8443" is refused.
    if (colon <= 0 || !result->address.setAddress(host) || !portOk || port < 1 || port > 65535) {
        *error = QStringLiteral("--listen must be ADDR:PORT with a numeric address, e.g. 127.0.0.1:8443");
        return false;
    }
    result->port = quint16(port);
    if (certFile.isEmpty() != keyFile.isEmpty()) {
        *error = QStringLiteral("--cert and --key go together");
        return false;
    }
    if (!certFile.isEmpty() && !loadTls(certFile, keyFile, result, error))
        return false;
    if (!result->tls && !result->address.isLoopback()) {
        *error = QStringLiteral("plain HTTP is served only on a loopback address; give --cert and --key to serve %1")
                     .arg(host);
        return false;
    }
    if (publicUrl.isEmpty()) {
        const QString shownHost = result->address.protocol() == QAbstractSocket::IPv6Protocol
            ? QStringLiteral("[%1]").arg(result->address.toString())
            : result->address.toString();
        result->origin = QStringLiteral("%1://%2:%3")
                             .arg(result->tls ? QStringLiteral("https") : QStringLiteral("http"), shownHost)
                             .arg(port);
        result->secureCookie = result->tls;
        return true;
    }
    const QUrl url(publicUrl, QUrl::StrictMode);
    // An origin is only scheme, host and port, so anything more is refused rather than silently
    // dropped; a lone trailing "/" is let through.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/"))) {
        *error = QStringLiteral("public_url must be an http or https address without a path, e.g. "
                                "https://console.example.org");
        return false;
    }
    result->origin = originOf(url);
    // Behind a proxy the console itself speaks plain HTTP, yet the browser sees https, so the
    // public scheme is enough to mark the cookie.
    result->secureCookie = result->tls || url.scheme() == QLatin1String("https");
    return true;
}
