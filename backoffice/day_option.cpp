#include "day_option.h"

#include <QRegularExpression>

namespace DayOption {

QDate parse(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{8}$"));
    return digits.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyyMMdd")) : QDate();
}

QString problem(const QString& label, const QString& text)
{
    return text.isEmpty() || parse(text).isValid() ? QString()
                                                   : QStringLiteral("--%1 must be a day written YYYYMMDD").arg(label);
}

} // namespace DayOption
