/*
 * Stores the secret half of an Ed25519 signing key pair as hexadecimal text and reads it back as
 * raw bytes. create() hands out only the public key; readSecret() hands out the secret, which its
 * caller has to wipe after use. sodium_init() must have succeeded before either is called.
 */
#include "key_file.h"

#include <QFile>

#include <sodium.h>

namespace KeyFile {

namespace {

QByteArray hex(const unsigned char* bytes, size_t size)
{
    // Two digits per byte plus the terminating zero that sodium_bin2hex writes: 64 bytes need 129,
    // and chop() leaves 128.
    QByteArray text(qsizetype(2 * size + 1), '\0');
    sodium_bin2hex(text.data(), size_t(text.size()), bytes, size);
    text.chop(1);
    return text;
}

} // namespace

bool create(const QString& path, QString* publicKeyHex, QString* error)
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    QByteArray line = hex(secretKey, sizeof secretKey) + '\n';
    sodium_memzero(secretKey, sizeof secretKey);

    QFile file(path);
    // Created owner-only from the start: the secret never sits in a file others can read.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        && file.write(line) == line.size() && file.flush();
    sodium_memzero(line.data(), size_t(line.size()));
    if (!written) {
        *error = QStringLiteral("cannot create the key file %1: %2").arg(path, file.errorString());
        // The file is open only if this call created it. When open() failed because the file
        // already existed, it holds someone's key and must stay.
        if (file.isOpen())
            file.remove();
        return false;
    }
    *publicKeyHex = QString::fromLatin1(hex(publicKey, sizeof publicKey));
    return true;
}

bool readSecret(const QString& path, QByteArray* secretKey, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key file %1: %2").arg(path, file.errorString());
        return false;
    }
    // A valid file has 128 digits and a newline, so 256 bytes are enough to notice one that is too
    // long.
    QByteArray text = file.read(4 * crypto_sign_SECRETKEYBYTES).trimmed();
    secretKey->resize(crypto_sign_SECRETKEYBYTES);
    // Without an end pointer sodium_hex2bin fails on the first character that is not a digit, so
    // 128 characters with one stray letter are refused.
    size_t length = 0;
    const bool ok = text.size() == 2 * crypto_sign_SECRETKEYBYTES
        && sodium_hex2bin(reinterpret_cast<unsigned char*>(secretKey->data()), size_t(secretKey->size()),
                          text.constData(), size_t(text.size()), nullptr, &length, nullptr)
            == 0
        && length == crypto_sign_SECRETKEYBYTES;
    sodium_memzero(text.data(), size_t(text.size()));
    if (!ok) {
        // Clears bytes decoded before the failure. The array keeps its full size, so callers must
        // go by the result, not by the size.
        secretKey->fill('\0');
        *error = QStringLiteral("%1 is not a key file made by keygen").arg(path);
    }
    return ok;
}

} // namespace KeyFile
