#include "document_check.h"

#include "exchange/field_layout.h"
#include "rules/document_numbers.h"

namespace DocumentCheck {

QString problem(const QString& digits)
{
    if (digits.isEmpty() || SoNumeros(digits) != digits)
        return QStringLiteral("the document must be given as digits only");
    if (digits.size() == 11)
        return ValidaCPF(digits) ? QString() : QStringLiteral("%1 is not a valid CPF (check digits)").arg(digits);
    if (digits.size() == 14)
        return ValidaCNPJ(digits) ? QString() : QStringLiteral("%1 is not a valid CNPJ (check digits)").arg(digits);
    return QStringLiteral("the document must have 11 digits (CPF) or 14 digits (CNPJ)");
}

QString padded(const QString& digits)
{
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, digits);
}

} // namespace DocumentCheck
