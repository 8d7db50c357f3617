#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// Files that the test servers are started with or leave behind.
namespace ServerFiles {

// "<prefix>-cert.pem" and "<prefix>-key.pem" in folder, made (self-signed, see
// self_signed_certificate.h) unless both are there already, so that servers started again in
// one folder share a certificate. Returns false with a reason in *error.
bool ensureCertificate(const QString& folder, const QString& prefix, QString* certFile, QString* keyFile,
                       QString* error);

// Writes `text` and a line end to a file that only its owner may read (a password that must
// stay off a command line).
bool writeSecret(const QString& path, const QString& text, QString* error);

// The JSON object of a file, or of each line of a file of JSON lines; empty when unreadable.
QJsonObject readObject(const QString& path);
QList<QJsonObject> readObjectLines(const QString& path);

} // namespace ServerFiles
