/*
 * Builds and parses the detail lines of a statement answer. The text is made first, by columns,
 * which formats its last column with amount; write then puts the marker and flag in front, and
 * read takes them off without splitting the columns again.
 */
#include "statement_detail_line.h"

#include "field_layout.h"

QString StatementDetailLine::columns(const QDate& date, const QString& description, qint64 cents)
{
    return date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
        + Preenche(QStringLiteral(" "), QStringLiteral("D"), 28, description) + QLatin1Char(' ')
        + amount(cents).rightJustified(12);
}

QString StatementDetailLine::amount(qint64 cents)
{
    // Negating after the cast, in unsigned arithmetic, gives even the lowest qint64 a magnitude;
    // negating the signed value would overflow.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    QString whole = QString::number(magnitude / 100);
    // Dots go in from the right, so earlier ones shift no later position: "1234567" becomes
    // "1234.567", then "1.234.567". Stopping at 0 keeps "100" from gaining a leading dot.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString StatementDetailLine::write() const
{
    return QStringLiteral("* ") + (highlighted ? QLatin1Char('1') : QLatin1Char('0')) + text;
}

bool StatementDetailLine::read(const QString& line, StatementDetailLine* detail, QString* reason)
{
    if (!line.startsWith(QLatin1Char('*'))) {
        *reason = QStringLiteral("not a detail line: it does not begin with *");
        return false;
    }
    *detail = {line.size() > 2 && line.at(2) == QLatin1Char('1'), line.mid(3)};
    return true;
}
