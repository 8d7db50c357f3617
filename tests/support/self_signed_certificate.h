#pragma once

#include <QString>

// Makes a self-signed certificate for "localhost" and 127.0.0.1 (RSA 2048, 30 days) with
// openssl: PEM certificate at certFile, unencrypted PEM key at keyFile. A client trusts the
// server by using certFile as its CA file. Returns false with a reason in *error.
bool makeSelfSignedCertificate(const QString& certFile, const QString& keyFile, QString* error = nullptr);
