/*
 * Keeps one row per wrong pair and counts those still inside a sliding window. A deciding caller
 * uses hold() and then recordFailure() in the same transaction.
 */
#include "contact_proof_limit.h"

#include "document_lock.h"
#include "store.h"

bool ContactProofLimit::isLocked(const QString& cpfcnpj, qint64 now)
{
    // A failure exactly WindowSeconds old no longer counts, which matches the "<=" of the
    // deletions below.
    QSqlQuery count =
        m_store.run(QStringLiteral("SELECT COUNT(*) FROM contact_failures WHERE cpfcnpj = ? AND failed_at > ?"),
                    {cpfcnpj, now - WindowSeconds});
    return count.next() && count.value(0).toInt() >= MaxFailures;
}

bool ContactProofLimit::hold(const QString& cpfcnpj, qint64 now)
{
    // The lock precedes the count; otherwise two parallel proofs could both read 2 failures and
    // both go on.
    DocumentLock::hold(m_store, DocumentLock::Space::ContactProofs, cpfcnpj);
    return isLocked(cpfcnpj, now);
}

void ContactProofLimit::recordFailure(const QString& cpfcnpj, qint64 now)
{
    m_store.run(QStringLiteral("DELETE FROM contact_failures WHERE cpfcnpj = ? AND failed_at <= ?"),
                {cpfcnpj, now - WindowSeconds});
    m_store.run(QStringLiteral("INSERT INTO contact_failures (cpfcnpj, failed_at) VALUES (?, ?)"), {cpfcnpj, now});
}

void ContactProofLimit::prune(qint64 now)
{
    m_store.run(QStringLiteral("DELETE FROM contact_failures WHERE failed_at <= ?"), {now - WindowSeconds});
}
