/*
 * Formats and checks a typed CPF or CNPJ through the functions of document_numbers, working on
 * text alone so that the caller applies the result to its widgets.
 */
#include "document_entry.h"

#include "rules/document_numbers.h"

QString documentOnExit(DocumentKind kind, const QString& text)
{
    const QString digits = SoNumeros(text);
    // An entry without digits stays as it is, rather than becoming a mask of separators.
    if (digits.isEmpty())
        return text;
    return kind == DocumentKind::Cpf ? FormataCPF(digits) : FormataCNPJ(digits);
}

DocumentCheck checkDocument(DocumentKind kind, const QString& text)
{
    DocumentCheck check;
    // Filled in even when the check fails, so `valid` has to be read first.
    check.digits = SoNumeros(text);
    check.entryText = text;
    if (kind == DocumentKind::Cpf) {
        check.valid = ValidaCPF(text);
        if (!check.valid) {
            check.message = QStringLiteral("CPF inválido...");
            check.entryText = check.digits;
        }
    } else {
        check.valid = ValidaCNPJ(text);
        if (!check.valid)
            check.message = QStringLiteral("CNPJ inválido...");
    }
    return check;
}
