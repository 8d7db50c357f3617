#pragma once

#include <QString>

#include <optional>

class Store;

// Login throttling per document: 5 wrong passwords within 15 minutes lock the document for
// 15 minutes. It counts documents that are not members as well, so that a lock does not tell
// members from strangers. Times are seconds since the epoch. Methods throw StoreError.
class LoginThrottle
{
public:
    static constexpr int MaxFailures = 5;
    static constexpr qint64 WindowSeconds = 15 * 60;
    static constexpr qint64 LockSeconds = 15 * 60;

    explicit LoginThrottle(Store& store) : m_store(store) {}

    bool isLocked(const QString& cpfcnpj, qint64 now);
    // When the document's lock ends; nullopt when it is not locked at `now`.
    std::optional<qint64> lockedUntil(const QString& cpfcnpj, qint64 now);
    // The wrong passwords counted within the window before `now`.
    int recentFailures(const QString& cpfcnpj, qint64 now);
    // Records one wrong password; locks the document when it was the 5th within the window.
    void recordFailure(const QString& cpfcnpj, qint64 now);
    // A successful login forgets the failures.
    void clear(const QString& cpfcnpj);
    // The association lifts a lock: the lock and the failures are forgotten.
    void unlock(const QString& cpfcnpj);
    // Makes the other requests of this document wait until the calling transaction ends, so that
    // counting and locking see every earlier attempt (see DocumentLock).
    void serialise(const QString& cpfcnpj);
    // How many documents are locked at `now`.
    int lockedCount(qint64 now);
    // Forgets failures recorded before `failuresBefore` and locks that ended by `now`
    // (documents that nobody tries again would otherwise stay for ever).
    void prune(qint64 failuresBefore, qint64 now);

private:
    Store& m_store;
};
