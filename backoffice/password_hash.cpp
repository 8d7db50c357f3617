/*
 * Makes and checks salted password hashes with libsodium. make() returns one text that carries the
 * salt and the cost settings along with the hash, so verify() needs nothing but that text and the
 * password. verifyNothing() runs the same verify() against a hash of random bytes.
 */
#include "password_hash.h"

#include "hash_memory_scope.h"

#include <QByteArray>

#include <sodium.h>

namespace PasswordHash {

namespace {

constexpr unsigned long long OpsLimit = 2;
// 19 MiB is 19922944 bytes for each hash being made. Hashes stored earlier keep verifying if this
// changes, since their own settings are in their text.
constexpr size_t MemLimit = 19u * 1024u * 1024u;

QString hashOfRandomSecret()
{
    const HashMemoryScope memory;
    unsigned char secret[32];
    randombytes_buf(secret, sizeof secret);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, reinterpret_cast<const char*>(secret), sizeof secret, OpsLimit, MemLimit) != 0)
        return QString();
    return QString::fromLatin1(out);
}

} // namespace

QString make(const QString& password)
{
    const HashMemoryScope memory;
    // UTF-8 here and in verify(): the two must agree, or a password with accents would stop
    // matching.
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), OpsLimit, MemLimit)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verify(const QString& hash, const QString& password)
{
    const HashMemoryScope memory;
    const QByteArray encoded = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    // An empty hash, which make() returns on failure, matches no password. The size limit leaves
    // room for the closing zero that libsodium's buffer size includes.
    if (encoded.isEmpty() || encoded.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(encoded.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

void verifyNothing(const QString& password)
{
    // Made once per process; a thread-safe static, and libsodium is thread-safe after init.
    static const QString decoy = hashOfRandomSecret();
    verify(decoy, password);
}

} // namespace PasswordHash
