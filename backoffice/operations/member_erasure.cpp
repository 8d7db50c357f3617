#include "backoffice/operations/member_erasure.h"

#include "backoffice/document_check.h"
#include "backoffice/member_repository.h"
#include "backoffice/member_standing.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/password_hash.h"
#include "backoffice/request_journal.h"

OperationResult MemberErasure::run(const QString& cpfcnpj)
{
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        // The member's row stays locked, so that a request under way cannot write its data back.
        if (!MemberStanding(m_store).lockedStatus(document))
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoMember, {cpfcnpj}));
        MemberRepository members(m_store);
        const std::optional<MemberRecord> member = members.find(document);
        if (member->passwordHash == PasswordHash::ClosedLogin)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::AlreadyErased, {cpfcnpj}));
        members.erasePersonalData(document, PasswordHash::ClosedLogin);
        // The answers kept for repeated requests hold the member line (a login's) too.
        RequestJournal(m_store).forgetAnswersTo(document);
        AuditTrail(m_store).record(m_actor, QStringLiteral("member erase"), document,
                                   QStringLiteral("member number %1, login open").arg(member->ident),
                                   QStringLiteral("personal data erased, login closed"));
        return OperationResult::done();
    });
}
