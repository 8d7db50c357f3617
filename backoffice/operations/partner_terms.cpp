#include "backoffice/operations/partner_terms.h"

#include "exchange/decimal_text.h"

QString PartnerTerms::parse(const QString& percentual, const QString& valorMax, PartnerTerms* terms)
{
    PartnerTerms parsed;
    if (!DecimalText::parse(percentual, &parsed.percentual) || parsed.percentual > 100 * 10000)
        return QStringLiteral("--percentual must be a number from 0 to 100 with at most 4 decimals");
    if (!DecimalText::parse(valorMax, &parsed.valorMax))
        return QStringLiteral("--valormax must be a number with at most 4 decimals");
    *terms = parsed;
    return QString();
}

QString PartnerTerms::text() const
{
    return QStringLiteral("percentual %1, valormax %2")
        .arg(DecimalText::format(percentual), DecimalText::format(valorMax));
}
