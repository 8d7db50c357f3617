#pragma once

#include <QString>

// argon2id password hashes (libsodium, opslimit 2, 19 MiB). sodium_init() must have run.
namespace PasswordHash {

// What the hash of a closed login (erased data) is: no argon2id string, so nothing matches it.
inline const QString ClosedLogin = QStringLiteral("!closed");

// The encoded hash of `password`; empty when the memory for hashing could not be had.
QString make(const QString& password);

// True when `password` matches `hash`, in time that does not depend on where they differ.
bool verify(const QString& hash, const QString& password);

// Costs as much as one verify() and matches nothing: run for unknown documents, so that the
// answer time does not tell which documents are members.
void verifyNothing(const QString& password);

} // namespace PasswordHash
