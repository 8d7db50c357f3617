/*
 * Counts wrong passwords per document in login_failures and turns too many of them into a row in
 * login_locks, which holds the time the lock ends. A caller runs serialise() first in its
 * transaction, then asks isLocked(), and reports the outcome of the attempt through
 * recordFailure() or clear(). The time comes in as an argument, so the queries and deletes of one
 * call compare against the same `now`.
 */
#include "login_throttle.h"

#include "document_lock.h"
#include "store.h"

bool LoginThrottle::isLocked(const QString& cpfcnpj, qint64 now)
{
    return lockedUntil(cpfcnpj, now).has_value();
}

std::optional<qint64> LoginThrottle::lockedUntil(const QString& cpfcnpj, qint64 now)
{
    // The comparison is strict: a lock set at 1000 ends at 1900, and at 1900 the document is free
    // again.
    QSqlQuery query = m_store.run(
        QStringLiteral("SELECT locked_until FROM login_locks WHERE cpfcnpj = ? AND locked_until > ?"), {cpfcnpj, now});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

int LoginThrottle::recentFailures(const QString& cpfcnpj, qint64 now)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE cpfcnpj = ? AND failed_at > ?"),
                    {cpfcnpj, now - WindowSeconds});
    return query.next() ? query.value(0).toInt() : 0;
}

void LoginThrottle::recordFailure(const QString& cpfcnpj, qint64 now)
{
    // Uses the same border as recentFailures(), so the count below needs no time condition: at
    // 1000, a failure from 100 goes and one from 101 stays.
    m_store.run(QStringLiteral("DELETE FROM login_failures WHERE cpfcnpj = ? AND failed_at <= ?"),
                {cpfcnpj, now - WindowSeconds});
    m_store.run(QStringLiteral("INSERT INTO login_failures (cpfcnpj, failed_at) VALUES (?, ?)"), {cpfcnpj, now});
    QSqlQuery count = m_store.run(QStringLiteral("SELECT COUNT(*) FROM login_failures WHERE cpfcnpj = ?"), {cpfcnpj});
    if (!count.next() || count.value(0).toInt() < MaxFailures)
        return;
    // An ended lock can still have its row until prune() runs, so the old row goes before the new
    // one comes in.
    m_store.run(QStringLiteral("DELETE FROM login_locks WHERE cpfcnpj = ?"), {cpfcnpj});
    m_store.run(QStringLiteral("INSERT INTO login_locks (cpfcnpj, locked_until) VALUES (?, ?)"),
                {cpfcnpj, now + LockSeconds});
    // The lock now stands for these failures; counting starts again from zero whatever the lengths
    // of the lock and the window.
    m_store.run(QStringLiteral("DELETE FROM login_failures WHERE cpfcnpj = ?"), {cpfcnpj});
}

void LoginThrottle::clear(const QString& cpfcnpj)
{
    m_store.run(QStringLiteral("DELETE FROM login_failures WHERE cpfcnpj = ?"), {cpfcnpj});
}

void LoginThrottle::unlock(const QString& cpfcnpj)
{
    m_store.run(QStringLiteral("DELETE FROM login_locks WHERE cpfcnpj = ?"), {cpfcnpj});
    clear(cpfcnpj);
}

void LoginThrottle::serialise(const QString& cpfcnpj)
{
    DocumentLock::hold(m_store, DocumentLock::Space::LoginFailures, cpfcnpj);
}

int LoginThrottle::lockedCount(qint64 now)
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT COUNT(*) FROM login_locks WHERE locked_until > ?"), {now});
    return query.next() ? query.value(0).toInt() : 0;
}

void LoginThrottle::prune(qint64 failuresBefore, qint64 now)
{
    m_store.run(QStringLiteral("DELETE FROM login_failures WHERE failed_at < ?"), {failuresBefore});
    m_store.run(QStringLiteral("DELETE FROM login_locks WHERE locked_until <= ?"), {now});
}
