/*
 * Clears a member's stored photo and audits its former size, after telling apart an unknown member
 * from one without a photo.
 */
#include "backoffice/operations/photo_removal.h"

#include "backoffice/document_check.h"
#include "backoffice/member_repository.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"

OperationResult PhotoRemoval::run(const QString& cpfcnpj)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        const std::optional<qint64> earlier = members.photoSize(document);
        // The size carries three answers: nullopt for no such member, 0 for a member without a
        // photo, and above 0 for a photo to remove.
        if (!earlier)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        if (*earlier == 0)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::MemberHasNoPhoto, {cpfcnpj}));
        // The size was taken before this call because the audit row still needs it: 20480 is
        // recorded as "photo of 20480 bytes".
        members.clearPhoto(document);
        AuditTrail(m_store).record(m_actor, QStringLiteral("photo remove"), document,
                                   QStringLiteral("photo of %1 bytes").arg(*earlier), QStringLiteral("no photo"));
        return OperationResult::done();
    });
}
