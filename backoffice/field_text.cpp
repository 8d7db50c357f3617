#include "field_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace FieldText {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

QString problem(const QString& label, const QString& value, int maxLength)
{
    if (value.size() > maxLength)
        return QStringLiteral("--%1 is longer than %2 characters").arg(label).arg(maxLength);
    for (const QChar c : value) {
        if (c == QLatin1Char(';'))
            return QStringLiteral("--%1 must not contain ';'").arg(label);
        if (isControl(c))
            return QStringLiteral("--%1 must not contain control characters").arg(label);
    }
    // A round trip tells, whatever the converter does with unmappable characters.
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    const QByteArray bytes = encoder.encode(value);
    if (encoder.hasError() || decoder.decode(bytes) != value)
        return QStringLiteral("--%1 has characters that Windows-1252 cannot represent").arg(label);
    if (value.trimmed() != value)
        return QStringLiteral("--%1 must not begin or end with blanks").arg(label);
    return QString();
}

QString digitsProblem(const QString& label, const QString& value, int maxLength, bool required)
{
    if (required && value.isEmpty())
        return QStringLiteral("--%1 is required").arg(label);
    if (value.size() > maxLength)
        return QStringLiteral("--%1 is longer than %2 digits").arg(label).arg(maxLength);
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("--%1 must be digits only").arg(label);
    }
    return QString();
}

} // namespace FieldText
