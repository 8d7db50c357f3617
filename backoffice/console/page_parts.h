#pragma once

#include "backoffice/operations/operation_result.h"

#include <QDate>
#include <QHash>
#include <QString>

// Small pieces that several pages write the same way.
namespace PageParts {

// "R$ 1.234,56" (negative amounts with a leading "-").
QString reais(qint64 cents);
// "dd/MM/yyyy".
QString day(const QDate& date);

// Stored values as the member's program shows them; a stored text that is not what its column
// holds (empty, cut short, not digits) is shown as it stands, so that staff see what is wrong.
// A member's document by its kind (tipo 1 person, 2 company): "111.444.777-35" from the 14
// stored digits (the padding zeros dropped) or "11.222.333/0001-81".
QString memberDocument(const QString& cpfcnpj, int tipo);
// A partner's or an invoice emitter's 14 stored digits, which the program always writes as a CNPJ.
QString companyDocument(const QString& cpfcnpj);
// A yyyyMMdd day as "dd/MM/yyyy".
QString storedDay(const QString& yyyymmdd);
// An 8-digit postal code as "66.010-000".
QString cep(const QString& digits);
// A document as typed in a form, its separators (". - /" and blanks) dropped.
QString typedDocument(const QString& typed);
// The HTTP status of an operation that did not succeed: 400 invalid, 409 refused, 500 failed.
int statusOf(const OperationResult& result);
// A form's captions, by the name that the operations give each field (the command line's option).
using Captions = QHash<QString, QString>;
// What is wrong with a change, as the page says it: in Portuguese, the field named by its caption.
QString problemText(const OperationProblem& problem, const Captions& captions = {});
// The error box of a refused change, its reason escaped.
QString error(const QString& reason);
// A text input with its label; every value escaped.
QString input(const QString& name, const QString& label, const QString& value = QString(),
              const QString& attributes = QString());

} // namespace PageParts
