/*
 * Validates a typed document by its digits, then its length, then its check digits, and reports
 * the first rule broken.
 */
#include "document_check.h"

#include "exchange/field_layout.h"
#include "rules/document_numbers.h"

namespace DocumentCheck {

OperationProblem problem(const QString& digits)
{
    using Rule = OperationProblem::Rule;
    const QString option = QStringLiteral("cpfcnpj");
    // If SoNumeros() changes the value, it held something besides digits.
    if (digits.isEmpty() || SoNumeros(digits) != digits)
        return {Rule::DocumentDigits, option};
    if (digits.size() == 11)
        return ValidaCPF(digits) ? OperationProblem() : OperationProblem(Rule::InvalidCpf, option, {digits});
    if (digits.size() == 14)
        return ValidaCNPJ(digits) ? OperationProblem() : OperationProblem(Rule::InvalidCnpj, option, {digits});
    return {Rule::DocumentLength, option};
}

QString padded(const QString& digits)
{
    // An 11-digit CPF gains three zeros: "12345678909" becomes "00012345678909".
    return Preenche(QStringLiteral("0"), QStringLiteral("E"), 14, digits);
}

} // namespace DocumentCheck
