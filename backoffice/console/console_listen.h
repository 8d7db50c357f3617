#pragma once

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// Where and how the console listens: HTTPS with a certificate and key, or plain HTTP on a
// loopback address only (a reverse proxy on the same machine does the TLS); any other plain
// address is refused, so that passwords and session cookies never cross a network in clear.
struct ConsoleListen
{
    QHostAddress address;
    quint16 port = 0;
    bool tls = false;
    QSslCertificate certificate;
    QSslKey key;
    // The origin browsers send in Origin: public_url's, else that of the listen address.
    QString origin;
    // Whether the session cookie carries Secure: under HTTPS, or behind an https public_url.
    bool secureCookie = false;

    // From "ADDR:PORT" ("[::1]:PORT" for IPv6), the PEM files (both or neither) and the
    // public_url (empty: none). False with a reason.
    static bool make(const QString& listen, const QString& certFile, const QString& keyFile, const QString& publicUrl,
                     ConsoleListen* result, QString* error);
};
