/*
 * Writes and queries credited invoices as SQL run through the Store. Days are stored as yyyyMMdd
 * text, whose alphabetical order is date order, so the period queries can compare them as strings.
 * Reads of whole rows select one shared column list and convert by position. exists and duplicates
 * both treat series and number as numbers by way of numeric, the first for a single lookup, the
 * second over the whole table.
 */
#include "invoice_repository.h"

#include "store.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kDay = QStringLiteral("yyyyMMdd");
// fromRow reads these by position, so a change of order here must be made there too.
const QString kColumns = QStringLiteral(
    "emitter, series, number, cpfcnpj, emitted_at, discount_cents, value_cents, credit_cents, received_day");

InvoiceRecord fromRow(const QSqlQuery& query)
{
    return InvoiceRecord{
        query.value(0).toString(),   query.value(1).toString(),   query.value(2).toString(),
        query.value(3).toString(),   query.value(4).toString(),   query.value(5).toLongLong(),
        query.value(6).toLongLong(), query.value(7).toLongLong(), QDate::fromString(query.value(8).toString(), kDay)};
}

} // namespace

QString InvoiceRepository::numeric(const QString& text)
{
    // Accepts an optional plus, digits, and a fraction of zeros only: "+01" and "1.0" both give
    // "1", while "1.5" or "A1" does not match and is returned unchanged.
    static const QRegularExpression whole(QStringLiteral("^\\+?([0-9]+)(\\.0*)?$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return text;
    QString digits = match.captured(1);
    // Zero ends up as an empty string, which is also what LTRIM(..., '0') makes of "0" in exists,
    // so the two sides still agree.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

bool InvoiceRepository::exists(const QString& emitter, const QString& series, const QString& number)
{
    // The same expressions as the index invoices_by_number, so that the index serves the lookup.
    return m_store
        .run(QStringLiteral("SELECT 1 FROM invoices WHERE emitter = ? AND LTRIM(series, '0') = ?"
                            " AND LTRIM(number, '0') = ?"),
             {emitter, numeric(series), numeric(number)})
        .next();
}

void InvoiceRepository::add(const InvoiceRecord& i)
{
    m_store.run(QStringLiteral("INSERT INTO invoices (emitter, series, number, cpfcnpj, emitted_at, discount_cents,"
                               " value_cents, credit_cents, received_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i.emitter, i.series, i.number, i.cpfcnpj, i.emittedAt, i.discountCents, i.valueCents, i.creditCents,
                 i.receivedDay.toString(kDay)});
}

qint64 InvoiceRepository::discountsBetween(const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    // SUM over no rows is NULL; COALESCE turns that into 0 for a member without invoices in the
    // period.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT COALESCE(SUM(discount_cents), 0) FROM invoices"
                                                 " WHERE cpfcnpj = ? AND received_day >= ? AND received_day <= ?"),
                                  {cpfcnpj, first.toString(kDay), last.toString(kDay)});
    return query.next() ? query.value(0).toLongLong() : 0;
}

int InvoiceRepository::countReceivedOn(const QString& cpfcnpj, const QDate& day)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT COUNT(*) FROM invoices WHERE cpfcnpj = ? AND received_day = ?"),
                    {cpfcnpj, day.toString(kDay)});
    return query.next() ? query.value(0).toInt() : 0;
}

QList<InvoiceRecord> InvoiceRepository::receivedBetween(const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    QSqlQuery query =
        m_store.run(QStringLiteral("SELECT %1 FROM invoices WHERE cpfcnpj = ? AND received_day >= ?"
                                   " AND received_day <= ? ORDER BY received_day, emitter, series, number")
                        .arg(kColumns),
                    {cpfcnpj, first.toString(kDay), last.toString(kDay)});
    QList<InvoiceRecord> invoices;
    while (query.next())
        invoices << fromRow(query);
    return invoices;
}

QList<QList<InvoiceRecord>> InvoiceRepository::duplicates()
{
    QSqlQuery query = m_store.run(
        QStringLiteral("SELECT %1 FROM invoices ORDER BY emitter, received_day, series, number").arg(kColumns));
    QList<QList<InvoiceRecord>> found;
    // One emitter's invoices at a time: memory stays within what one partner has.
    QString emitter;
    QHash<QString, QList<InvoiceRecord>> groups;
    QStringList order;
    // Keeps the current emitter's groups of two or more, in the order first seen, then empties
    // both containers for the next emitter.
    const auto flush = [&] {
        for (const QString& key : order) {
            if (groups.value(key).size() > 1)
                found << groups.value(key);
        }
        groups.clear();
        order.clear();
    };
    while (query.next()) {
        const InvoiceRecord i = fromRow(query);
        // Relies on the query sorting by emitter: a changed value means the previous emitter is
        // complete. On the first row the flush finds nothing to do.
        if (i.emitter != emitter) {
            flush();
            emitter = i.emitter;
        }
        // The slash keeps series 1, number 23 apart from series 12, number 3.
        const QString key = numeric(i.series) + QLatin1Char('/') + numeric(i.number);
        // QHash has no stable order, so the list remembers when each key first appeared.
        if (!groups.contains(key))
            order << key;
        groups[key] << i;
    }
    // No later row follows the last emitter to trigger its flush.
    flush();
    return found;
}
