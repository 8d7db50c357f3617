#pragma once

#include <QByteArray>
#include <QString>

// The secret of the request journal's digests, in a file of its own outside the store (created
// owner-only when missing; instances that share a store must share the file). A keyed digest
// tells a request seen again from another one under the same name, without letting whoever reads
// the store search the password of a request from its other, guessable fields.
class JournalKey
{
public:
    static constexpr int Bytes = 32;
    // Begins every keyed digest; digests without it are of an older, unkeyed kind.
    static inline const QString Prefix = QStringLiteral("hmac-sha256:");

    JournalKey() = default;
    ~JournalKey();
    JournalKey(const JournalKey&) = delete;
    JournalKey& operator=(const JournalKey&) = delete;

    // Reads the key file, first creating it with a new random key when it does not exist;
    // false with a reason when it cannot be made or is not a key.
    bool load(const QString& path, QString* error);

    // Prefix + hexadecimal HMAC-SHA-256 of `bytes`.
    QString digest(const QByteArray& bytes) const;

private:
    unsigned char m_key[Bytes] = {};
};
