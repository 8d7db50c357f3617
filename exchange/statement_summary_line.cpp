#include "statement_summary_line.h"

#include <QStringList>

QString StatementSummaryLine::write() const
{
    return QStringList{Tag,
                       QString::number(creditos),
                       QString::number(bonus),
                       QString::number(utilizacoes),
                       QString::number(saldo),
                       QString::number(descontos)}
        .join(QLatin1Char(';'));
}

bool StatementSummaryLine::read(const QString& line, StatementSummaryLine* summary, QString* reason)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    qint64* const amounts[] = {&summary->creditos, &summary->bonus, &summary->utilizacoes, &summary->saldo,
                               &summary->descontos};
    bool read = true;
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        *amounts[i] = fields.value(i + 1).trimmed().toLongLong(&ok);
        if (ok)
            continue;
        *amounts[i] = 0;
        if (read)
            *reason = i + 1 < fields.size()
                ? QStringLiteral("summary field %1 is not a whole number of cents").arg(i + 1)
                : QStringLiteral("summary line of %1 fields, fewer than 6").arg(fields.size());
        read = false;
    }
    return read;
}
