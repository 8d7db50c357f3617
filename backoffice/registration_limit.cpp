/*
 * Limits new registrations by counting the rows of the last hour, in all and for one machine.
 * admit() repeats the count of reached() under a lock and then records the registration.
 */
#include "registration_limit.h"

#include "document_lock.h"
#include "store.h"

bool RegistrationLimit::reached(const QString& machine, qint64 now)
{
    // One query gives both counts. SUM over no rows is NULL, which COALESCE turns into 0.
    QSqlQuery counts =
        m_store.run(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN machine = ? THEN 1 ELSE 0 END), 0)"
                                   " FROM member_registrations WHERE registered_at > ?"),
                    {machine, now - WindowSeconds});
    return counts.next()
        && (counts.value(0).toInt() >= m_limits.total || counts.value(1).toInt() >= m_limits.perMachine);
}

bool RegistrationLimit::admit(const QString& cpfcnpj, const QString& machine, qint64 now)
{
    // One key for all: the total limit is shared by every document.
    DocumentLock::hold(m_store, DocumentLock::Space::Registrations, QString());
    if (reached(machine, now))
        return false;
    // Leaves one row per document, the latest, so an older registration of the same document no
    // longer counts.
    m_store.run(QStringLiteral("DELETE FROM member_registrations WHERE cpfcnpj = ?"), {cpfcnpj});
    m_store.run(QStringLiteral("INSERT INTO member_registrations (cpfcnpj, machine, registered_at) VALUES (?, ?, ?)"),
                {cpfcnpj, machine, now});
    return true;
}
