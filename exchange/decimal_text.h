#pragma once

#include <QString>

// Decimal amounts kept as whole ten-thousandths (four decimal places), which is the precision the
// partner lines carry; no floating point between the command line and the answer file.
namespace DecimalText {

// Parses "5", "5.5" or "5,5" (at most four decimals, not negative); false when it is not such a number.
bool parse(const QString& text, qint64* tenThousandths);

// Writes the amount with a decimal comma and four decimals, no thousands separator: "5,0000".
QString format(qint64 tenThousandths);

} // namespace DecimalText
