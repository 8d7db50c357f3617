/*
 * Changes a member's card status in one audited transaction: the text is checked first, then the
 * member's row is locked, updated and logged with the old and new status.
 */
#include "backoffice/operations/card_status_change.h"

#include "backoffice/document_check.h"
#include "backoffice/field_text.h"
#include "backoffice/member_standing.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"

OperationProblem CardStatusChange::problem(const QString& status)
{
    // Emptiness has its own rule; other texts go to FieldText with a limit of 10. MemberAddition
    // applies this same check to a new member's status.
    return status.isEmpty() ? OperationProblem(OperationProblem::Rule::Empty, QStringLiteral("status"))
                            : FieldText::problem(QStringLiteral("status"), status, 10);
}

OperationResult CardStatusChange::run(const QString& cpfcnpj, const QString& status)
{
    const OperationProblem problem = CardStatusChange::problem(status);
    if (!problem.isNone())
        return OperationResult::invalid(problem);
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        MemberStanding standing(m_store);
        // Read before setStatus, since the audit row needs the old status; no value means no such
        // member.
        const std::optional<QString> current = standing.lockedStatus(document);
        if (!current)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        standing.setStatus(document, status);
        AuditTrail(m_store).record(m_actor, QStringLiteral("member status"), document, *current, status);
        return OperationResult::done();
    });
}
