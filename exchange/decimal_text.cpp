#include "decimal_text.h"

#include <QRegularExpression>

namespace DecimalText {

bool parse(const QString& text, qint64* tenThousandths)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,12})(?:[.,]([0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const qint64 whole = match.captured(1).toLongLong();
    const qint64 fraction = match.captured(2).leftJustified(4, QLatin1Char('0')).toLongLong();
    *tenThousandths = whole * 10000 + fraction;
    return true;
}

QString format(qint64 tenThousandths)
{
    return QStringLiteral("%1,%2").arg(tenThousandths / 10000).arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace DecimalText
