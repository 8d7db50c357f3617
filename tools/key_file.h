#pragma once

#include <QByteArray>
#include <QString>

// The publisher's Ed25519 secret key in a file of its own: one line of hexadecimal digits,
// readable and writable by its owner only.
namespace KeyFile {

// Makes a new key pair and writes its secret key to a new file at `path` (an existing file is
// never replaced). Gives the public key in hexadecimal, for the setting publisher_key.
bool create(const QString& path, QString* publicKeyHex, QString* error);

// Reads the secret key written by create().
bool readSecret(const QString& path, QByteArray* secretKey, QString* error);

} // namespace KeyFile
