#pragma once

#include "backoffice/operation_problem.h"

#include <QString>

// Checks of a text field that goes into answer lines: answers separate fields with ";" and are
// written in Windows-1252, so a value with ";", a control character or a character outside that
// code page would break the line or arrive garbled.
namespace FieldText {

// A C0 or C1 control character, or DEL: nothing that a member's data may hold.
bool isControl(QChar c);

// None when `value` fits, otherwise what is wrong, for the option `label`.
OperationProblem problem(const QString& label, const QString& value, int maxLength);

// Same, and the value must be made of ASCII digits (empty allowed when `required` is false).
OperationProblem digitsProblem(const QString& label, const QString& value, int maxLength, bool required = false);

} // namespace FieldText
