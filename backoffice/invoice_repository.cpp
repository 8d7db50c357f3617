#include "invoice_repository.h"

#include "store.h"

namespace {

const QString kDay = QStringLiteral("yyyyMMdd");

} // namespace

bool InvoiceRepository::exists(const QString& emitter, const QString& series, const QString& number)
{
    return m_store
        .run(QStringLiteral("SELECT 1 FROM invoices WHERE emitter = ? AND series = ? AND number = ?"),
             {emitter, series, number})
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
    QSqlQuery query = m_store.run(QStringLiteral("SELECT COALESCE(SUM(discount_cents), 0) FROM invoices"
                                                 " WHERE cpfcnpj = ? AND received_day >= ? AND received_day <= ?"),
                                  {cpfcnpj, first.toString(kDay), last.toString(kDay)});
    return query.next() ? query.value(0).toLongLong() : 0;
}
