/*
 * Replaces a partner's two terms and audits the old pair beside the new one. Both texts are parsed
 * before the change starts, so a wrong one ends as Invalid without touching the store; an unknown
 * partner is found inside the change and ends as Refused.
 */
#include "backoffice/operations/partner_edit.h"

#include "backoffice/document_check.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/operations/partner_terms.h"
#include "backoffice/partner_repository.h"

OperationProblem PartnerEdit::problem(const QString& percentual, const QString& valorMax)
{
    PartnerTerms terms;
    return PartnerTerms::parse(percentual, valorMax, &terms);
}

OperationResult PartnerEdit::run(const QString& cpfcnpj, const QString& percentual, const QString& valorMax)
{
    PartnerTerms terms;
    const OperationProblem problem = PartnerTerms::parse(percentual, valorMax, &terms);
    if (!problem.isNone())
        return OperationResult::invalid(problem);
    const QString document = DocumentCheck::padded(cpfcnpj);
    return AuditedChange::run(m_store, [&] {
        PartnerRepository partners(m_store);
        // Serves twice: it shows that the partner exists, and it keeps the old terms, which
        // setTerms overwrites.
        const std::optional<PartnerRecord> partner = partners.find(document);
        if (!partner)
            return OperationResult::refused(OperationProblem::of(OperationProblem::Rule::NoPartner, {cpfcnpj}));
        partners.setTerms(document, terms.percentual, terms.valorMax);
        // The stored numbers are wrapped in PartnerTerms so that both sides read alike: 75000 and
        // 1500000 give "percentual 7.5, valormax 150.00".
        AuditTrail(m_store).record(m_actor, QStringLiteral("partner edit"), document,
                                   PartnerTerms{partner->percentual, partner->valorMax}.text(), terms.text());
        return OperationResult::done();
    });
}
