/*
 * Deletes one member through AuditedChange::run and records which member number and status went
 * with it. The repository's own answer decides the outcome: two of its values become refusals, the
 * third leads on to the audit row. Lookup, removal and audit use the padded document, while
 * refusals quote the text as the caller gave it.
 */
#include "backoffice/operations/member_removal.h"

#include "backoffice/document_check.h"
#include "backoffice/member_repository.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"

OperationResult MemberRemoval::run(const QString& cpfcnpj)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        MemberRepository members(m_store);
        // Read before the removal, because the audit row below needs the number and status of a
        // record that is gone by then.
        const std::optional<MemberRecord> member = members.find(document);
        const MemberRepository::Removal removal = members.remove(document);
        switch (removal) {
        case MemberRepository::Removal::NoMember:
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        case MemberRepository::Removal::HasLedger:
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::MemberHasLedger, {cpfcnpj}));
        case MemberRepository::Removal::Removed:
            break;
        }
        // The empty last text is the state afterwards: nothing of the member remains to describe.
        AuditTrail(m_store).record(m_actor, QStringLiteral("member remove"), document,
                                   QStringLiteral("member number %1, status %2").arg(member->ident, member->status),
                                   QString());
        return OperationResult::done();
    });
}
