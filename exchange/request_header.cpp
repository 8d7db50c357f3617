#include "request_header.h"

#include "wire_fields.h"

#include <QDateTime>

RequestHeader RequestHeader::now(const QString& code, const QString& clientId)
{
    return {code, clientId, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))};
}

QString RequestHeader::write() const
{
    return QStringLiteral("0000") + code + clientId + QStringLiteral("  ") + writtenAt;
}

bool RequestHeader::read(const QString& line, RequestHeader* header, QString* reason)
{
    if (line.size() != Length)
        *reason = QStringLiteral("header line of %1 characters instead of %2").arg(line.size()).arg(Length);
    else if (!line.startsWith(QLatin1String("0000")))
        *reason = QStringLiteral("header line does not begin with 0000");
    else if (!WireFields::digits(line.mid(4, 4)))
        *reason = QStringLiteral("transaction code is not 4 digits");
    else if (!WireFields::digits(line.mid(8, 11)))
        *reason = QStringLiteral("client identifier is not 11 digits");
    else if (line.mid(19, 2) != QLatin1String("  "))
        *reason = QStringLiteral("no two blanks after the client identifier");
    else if (!WireFields::digits(line.mid(21, 14)))
        *reason = QStringLiteral("time stamp is not 14 digits");
    else {
        *header = {line.mid(4, 4), line.mid(8, 11), line.mid(21, 14)};
        return true;
    }
    return false;
}
