/*
 * Reads and writes a member's status column on the caller's store, leaving it to the caller to
 * open the transaction and commit it.
 */
#include "member_standing.h"

#include "store.h"

std::optional<QString> MemberStanding::lockedStatus(const QString& cpfcnpj)
{
    // FOR UPDATE is added on PostgreSQL alone; on another store this is a plain read.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT status FROM members WHERE cpfcnpj = ?")
                                      + (m_store.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
                                  {cpfcnpj});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool MemberStanding::setStatus(const QString& cpfcnpj, const QString& status)
{
    return m_store.run(QStringLiteral("UPDATE members SET status = ? WHERE cpfcnpj = ?"), {status, cpfcnpj})
               .numRowsAffected()
        > 0;
}
