#pragma once

#include <QString>

class QNetworkRequest;

// The GET requests of the outside web services: the Accept and Accept-Charset headers their
// clients send, a transfer timeout, TLS 1.2 or later with the certificate verified against the
// system's store plus the CAs of `caFile` (PEM; empty: none). False with `error` when `caFile`
// holds no certificate.
bool PreparaRequisicaoHttps(QNetworkRequest& request, const QString& caFile, int timeoutMs, QString* error);
