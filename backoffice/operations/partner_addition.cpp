/*
 * Checks a partner as typed and adds it together with its audit row. The checks in problem() need
 * no store, so a caller can use them alone; run() goes through them again before anything else.
 * What is left for the change itself is the one question the input cannot answer, whether the
 * partner already exists.
 */
#include "backoffice/operations/partner_addition.h"

#include "backoffice/document_check.h"
#include "backoffice/field_text.h"
#include "backoffice/operations/audit_trail.h"
#include "backoffice/operations/audited_change.h"
#include "backoffice/operations/partner_terms.h"

#include <QRegularExpression>

OperationProblem PartnerAddition::problem(const PartnerAdditionInput& input)
{
    using Rule = OperationProblem::Rule;
    const PartnerRecord& p = input.partner;
    PartnerTerms terms;
    // The optional group lets an empty state pass: "" and "SP" match, "sp" and "S" do not.
    static const QRegularExpression uf(QStringLiteral("^([A-Z]{2})?$"));
    // The order of this list decides which problem is reported when several fields are wrong, so a
    // bad document comes before an empty name.
    return OperationProblem::first({
        DocumentCheck::problem(input.digits),
        p.nome.isEmpty() ? OperationProblem(Rule::Empty, QStringLiteral("nome"))
                         : FieldText::problem(QStringLiteral("nome"), p.nome, 100),
        PartnerTerms::parse(input.percentual, input.valorMax, &terms),
        FieldText::problem(QStringLiteral("logradouro"), p.logradouro, 100),
        FieldText::problem(QStringLiteral("bairro"), p.bairro, 100),
        FieldText::problem(QStringLiteral("localidade"), p.localidade, 100),
        uf.match(p.uf).hasMatch() ? OperationProblem() : OperationProblem(Rule::State, QStringLiteral("uf")),
    });
}

OperationResult PartnerAddition::run(const PartnerAdditionInput& input)
{
    const OperationProblem problem = PartnerAddition::problem(input);
    if (!problem.isNone())
        return OperationResult::invalid(problem);
    PartnerTerms terms;
    // The answer can be ignored here: problem() has just parsed the same two texts without finding
    // anything wrong.
    PartnerTerms::parse(input.percentual, input.valorMax, &terms);
    PartnerRecord p = input.partner;
    p.cpfcnpj = DocumentCheck::padded(input.digits);
    p.percentual = terms.percentual;
    p.valorMax = terms.valorMax;
    // Qt binds a null text as NULL; an optional field left out is stored empty.
    for (QString* field : {&p.nome, &p.logradouro, &p.bairro, &p.localidade, &p.uf}) {
        // Tests for null, not for empty, as an empty text that is not null is already stored as
        // wanted. The name cannot be null at this point, since problem() turns down an empty one.
        if (field->isNull())
            *field = QStringLiteral("");
    }
    return AuditedChange::run(m_store, [&] {
        PartnerRepository partners(m_store);
        // Asks for the padded document, the form in which add() receives it.
        if (partners.exists(p.cpfcnpj))
            return OperationResult::refused(
                OperationProblem::of(OperationProblem::Rule::PartnerExists, {input.digits}));
        partners.add(p);
        AuditTrail(m_store).record(m_actor, QStringLiteral("partner add"), p.cpfcnpj, QString(),
                                   QStringLiteral("%1, %2").arg(p.nome, terms.text()));
        return OperationResult::done();
    });
}
