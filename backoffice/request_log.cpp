/*
 * Writes one line per request, such as "0800 NAME 00 12ms note"; noquote() keeps Qt from quoting
 * and escaping the text.
 */
#include "request_log.h"

#include "backoffice_log.h"

namespace RequestLog {

void request(const QString& code, const QString& name, const QString& status, qint64 ms, const QString& note)
{
    QString line = QStringLiteral("%1 %2 %3 %4ms").arg(code, name, status).arg(ms);
    if (!note.isEmpty())
        line += QLatin1Char(' ') + note;
    qCInfo(lcBackofficeRequests).noquote() << line;
}

} // namespace RequestLog
