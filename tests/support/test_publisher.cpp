/*
 * Makes an Ed25519 key pair with libsodium on construction, keeps the secret half for sign() and
 * gives out the public half as hex text.
 */
#include "test_publisher.h"

#include <sodium.h>

TestPublisher::TestPublisher()
{
    // A second publisher gets 1 here (already initialised), so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    m_secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(publicKey, reinterpret_cast<unsigned char*>(m_secretKey.data()));
    m_publicKeyHex =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toHex());
}

QByteArray TestPublisher::sign(const QByteArray& program) const
{
    // A detached signature has a fixed size, so no length is asked for.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(program.constData()),
                         static_cast<unsigned long long>(program.size()),
                         reinterpret_cast<const unsigned char*>(m_secretKey.constData()));
    return signature;
}
