/*
 * Ends a document's login lock early, in one audited transaction. It waits its turn behind
 * password checks, reads the lock, and then removes it, or refuses when there is none.
 */
#include "backoffice/operations/login_unlock.h"

#include "backoffice/document_check.h"
#include "backoffice/login_throttle.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"

#include <QDateTime>

OperationResult LoginUnlock::run(const QString& cpfcnpj, qint64 now)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        LoginThrottle throttle(m_store);
        // After the password checks of this document that are under way, which may lock it.
        throttle.serialise(document);
        // Read before unlock(), because the end of the lock goes into the audit row as the value
        // before; it is in seconds since the epoch.
        const std::optional<qint64> until = throttle.lockedUntil(document, now);
        if (!until)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::LoginNotLocked, {cpfcnpj}));
        throttle.unlock(document);
        AuditTrail(m_store).record(
            m_actor, QStringLiteral("login unlock"), document,
            QStringLiteral("locked until %1").arg(QDateTime::fromSecsSinceEpoch(*until, Qt::UTC).toString(Qt::ISODate)),
            QStringLiteral("unlocked"));
        return OperationResult::done();
    });
}
