#pragma once

#include <QString>

// Checks of a document number typed by the administrator: digits only, a CPF (11) or a CNPJ (14)
// with valid check digits.
namespace DocumentCheck {

// The empty text when `digits` is a valid CPF or CNPJ, otherwise the reason.
QString problem(const QString& digits);

// The document as it travels in every file: left-padded with zeros to 14 digits.
QString padded(const QString& digits);

} // namespace DocumentCheck
