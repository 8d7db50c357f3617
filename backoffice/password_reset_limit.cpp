/*
 * Keeps one row per attempt and counts the rows inside a sliding window. admit() is the step that
 * both counts and records; reached() alone changes nothing.
 */
#include "password_reset_limit.h"

#include "document_lock.h"
#include "store.h"

bool PasswordResetLimit::reached(const QString& cpfcnpj, qint64 now)
{
    // At now = 10000 the window starts after 6400: an attempt at 6401 counts, one at 6400 does
    // not, and record() deletes the latter.
    QSqlQuery count =
        m_store.run(QStringLiteral("SELECT COUNT(*) FROM password_resets WHERE cpfcnpj = ? AND requested_at > ?"),
                    {cpfcnpj, now - WindowSeconds});
    return count.next() && count.value(0).toInt() >= MaxPerWindow;
}

bool PasswordResetLimit::admit(const QString& cpfcnpj, qint64 now)
{
    // Taken before counting; otherwise two requests could both find 2 attempts and both be
    // admitted as the third.
    DocumentLock::hold(m_store, DocumentLock::Space::PasswordSettings, cpfcnpj);
    if (reached(cpfcnpj, now))
        return false;
    record(cpfcnpj, now);
    return true;
}

void PasswordResetLimit::record(const QString& cpfcnpj, qint64 now)
{
    m_store.run(QStringLiteral("DELETE FROM password_resets WHERE cpfcnpj = ? AND requested_at <= ?"),
                {cpfcnpj, now - WindowSeconds});
    m_store.run(QStringLiteral("INSERT INTO password_resets (cpfcnpj, requested_at) VALUES (?, ?)"), {cpfcnpj, now});
}

void PasswordResetLimit::prune(qint64 before)
{
    m_store.run(QStringLiteral("DELETE FROM password_resets WHERE requested_at < ?"), {before});
}
