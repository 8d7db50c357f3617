/*
 * Compares whole days, so a status dated today still counts and yesterday's does not.
 */
#include "card_mark.h"

bool MostraPositivo(const QString& status, const QString& dhConsulta, const QDate& today)
{
    if (status != QLatin1String("0"))
        return false;
    const QDate checked = QDate::fromString(dhConsulta.left(10), QStringLiteral("dd/MM/yyyy"));
    return !checked.isValid() || checked >= today;
}
