/*
 * Joins three texts into one date, turning to the calendar only when the date is complete.
 */
#include "birth_date.h"

#include <QDate>

namespace {

int numberIn(const QString& holder)
{
    bool ok = false;
    const int value = holder.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

BirthDate ComposeNascimento(const QString& ano, const QString& mes, const QString& dia)
{
    const int a = numberIn(ano);
    const int m = numberIn(mes);
    const int d = numberIn(dia);
    if (a > 0 && m > 0 && d > 0) {
        // For example "1950", "02", "30" has three positive numbers but no such day, so the result
        // stays invalid.
        if (!QDate(a, m, d).isValid())
            return {};
        return {true, ano + mes + dia};
    }
    return {true, ano + QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'))};
}
