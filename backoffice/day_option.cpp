/*
 * Parses a day strictly and reports a bad one, both by the same parse().
 */
#include "day_option.h"

#include <QRegularExpression>

namespace DayOption {

QDate parse(const QString& text)
{
    // The pattern fixes the form only: "20240230" matches, but fromString() makes it an invalid
    // date.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{8}$"));
    return digits.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyyMMdd")) : QDate();
}

OperationProblem problem(const QString& label, const QString& text)
{
    if (text.isEmpty() || parse(text).isValid())
        return {};
    return {OperationProblem::Rule::Day, label};
}

} // namespace DayOption
