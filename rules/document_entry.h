#pragma once

#include <QString>

// The document-number entry of the login and registration pages, apart from its widgets.

enum class DocumentKind { Cpf, Cnpj };

// What the entry shows once the member leaves it: the display form of its digits
// (FormataCPF or FormataCNPJ). An entry without digits stays as typed.
QString documentOnExit(DocumentKind kind, const QString& text);

// The check made before a document is sent.
struct DocumentCheck
{
    bool valid = false;
    QString message;   // for Mensagem under "Ops!"; empty when valid
    QString entryText; // what the entry shows after the check
    QString digits;    // the document's digits, for the member record
};

// A CPF that fails ValidaCPF gives "CPF inválido..." and the entry keeps only its digits; a
// CNPJ that fails ValidaCNPJ gives "CNPJ inválido..." and the entry stays as typed.
DocumentCheck checkDocument(DocumentKind kind, const QString& text);
