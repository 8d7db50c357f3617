#pragma once

#include "backoffice/operations/operation_result.h"

#include <QDate>
#include <QString>

// Small pieces that several pages write the same way.
namespace PageParts {

// "R$ 1.234,56" (negative amounts with a leading "-").
QString reais(qint64 cents);
// "dd/MM/yyyy".
QString day(const QDate& date);
// The HTTP status of an operation that did not succeed: 400 invalid, 409 refused, 500 failed.
int statusOf(const OperationResult& result);
// The error box of a refused change, its reason escaped.
QString error(const QString& reason);
// A text input with its label; every value escaped.
QString input(const QString& name, const QString& label, const QString& value = QString(),
              const QString& attributes = QString());

} // namespace PageParts
