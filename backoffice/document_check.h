#pragma once

#include "backoffice/operation_problem.h"

#include <QString>

// Checks of a document number typed by the administrator: digits only, a CPF (11) or a CNPJ (14)
// with valid check digits.
namespace DocumentCheck {

// None when `digits` is a valid CPF or CNPJ, otherwise what is wrong (for the option "cpfcnpj").
OperationProblem problem(const QString& digits);

// The document as it travels in every file: left-padded with zeros to 14 digits.
QString padded(const QString& digits);

} // namespace DocumentCheck
