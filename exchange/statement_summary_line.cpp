#include "statement_summary_line.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Beyond this a double no longer holds every cent, and no association's statement comes near it.
constexpr double kLimiteCentavos = 1e15;

// A field as a decimal number of cents in the default locale's form; false when it is none.
bool centavos(const QString& field, qint64* amount)
{
    bool ok = false;
    const double value = QLocale().toDouble(field.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > kLimiteCentavos)
        return false;
    *amount = std::llround(value);
    return true;
}

} // namespace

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
        if (centavos(fields.value(i + 1), amounts[i]))
            continue;
        *amounts[i] = 0;
        if (read)
            *reason = i + 1 < fields.size()
                ? QStringLiteral("summary field %1 is not a number").arg(i + 1)
                : QStringLiteral("summary line of %1 fields, fewer than 6").arg(fields.size());
        read = false;
    }
    return read;
}
