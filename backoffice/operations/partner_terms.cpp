/*
 * Turns the two typed terms into whole ten-thousandths and back into the text used for audit rows.
 */
#include "backoffice/operations/partner_terms.h"

#include "exchange/decimal_text.h"

OperationProblem PartnerTerms::parse(const QString& percentual, const QString& valorMax, PartnerTerms* terms)
{
    // Filled apart from the caller's object, which stays unchanged when either text is refused.
    PartnerTerms parsed;
    // The bound is 100 percent in ten-thousandths, 1000000: "7.5" becomes 75000 and passes,
    // "100.5" becomes 1005000 and is refused.
    if (!DecimalText::parse(percentual, &parsed.percentual) || parsed.percentual > 100 * 10000)
        return {OperationProblem::Rule::Percentage, QStringLiteral("percentual")};
    if (!DecimalText::parse(valorMax, &parsed.valorMax))
        return {OperationProblem::Rule::Maximum, QStringLiteral("valormax")};
    *terms = parsed;
    return {};
}

QString PartnerTerms::text() const
{
    return QStringLiteral("percentual %1, valormax %2")
        .arg(DecimalText::format(percentual), DecimalText::format(valorMax));
}
