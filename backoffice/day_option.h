#pragma once

#include "backoffice/operation_problem.h"

#include <QDate>
#include <QString>

// A day given on the command line as YYYYMMDD.
namespace DayOption {

// The day; an invalid date when `text` is not such a day.
QDate parse(const QString& text);
// None when `text` is empty or a day, otherwise what is wrong, for the option `label`.
OperationProblem problem(const QString& label, const QString& text);

} // namespace DayOption
