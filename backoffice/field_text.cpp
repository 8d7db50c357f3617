/*
 * Checks values before they enter answer lines. Both checks stop at the first broken rule, so the
 * order of the tests decides which problem is reported.
 */
#include "field_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace FieldText {

using Rule = OperationProblem::Rule;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

OperationProblem problem(const QString& label, const QString& value, int maxLength)
{
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    if (value.size() > maxLength)
        return {Rule::TooLong, label, {QString::number(maxLength)}};
    for (const QChar c : value) {
        if (c == QLatin1Char(';'))
            return {Rule::Semicolon, label};
        if (isControl(c))
            return {Rule::ControlCharacters, label};
    }
    // A round trip tells, whatever the converter does with unmappable characters.
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    const QByteArray bytes = encoder.encode(value);
    if (encoder.hasError() || decoder.decode(bytes) != value)
        return {Rule::OutsideCodePage, label};
    // Tested last, so a value with a leading tab is reported for its control character, not for
    // its edge.
    if (value.trimmed() != value)
        return {Rule::EdgeBlanks, label};
    return {};
}

OperationProblem digitsProblem(const QString& label, const QString& value, int maxLength, bool required)
{
    if (required && value.isEmpty())
        return {Rule::Required, label};
    if (value.size() > maxLength)
        return {Rule::TooManyDigits, label, {QString::number(maxLength)}};
    for (const QChar c : value) {
        // Compared as a range because QChar::isDigit() would also accept the digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {Rule::DigitsOnly, label};
    }
    return {};
}

} // namespace FieldText
