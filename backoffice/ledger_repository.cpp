/*
 * Writes ledger entries as rows, reads them back and sums them. The kind, not the amount, carries
 * the direction: balanceUntil subtracts uses and adds the rest. Kinds are stored under the names
 * from kindName, so the 'use' in the balance query has to match it. Days are stored as yyyyMMdd
 * text, which compares in calendar order.
 */
#include "ledger_repository.h"

#include "store.h"

namespace {

const QString kDay = QStringLiteral("yyyyMMdd");

} // namespace

QString LedgerEntry::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Credit:
        return QStringLiteral("credit");
    case Kind::Bonus:
        return QStringLiteral("bonus");
    case Kind::Use:
        break;
    }
    return QStringLiteral("use");
}

bool LedgerEntry::kindFromName(const QString& name, Kind* kind)
{
    // Goes through the names kindName gives, so both directions agree; a new kind has to be added
    // to this list too. Without a match `kind` keeps its value.
    for (const Kind k : {Kind::Credit, Kind::Bonus, Kind::Use}) {
        if (name == kindName(k)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

void LedgerRepository::add(const LedgerEntry& e)
{
    m_store.run(QStringLiteral("INSERT INTO ledger_entries (cpfcnpj, kind, amount_cents, entry_day, description)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {e.cpfcnpj, LedgerEntry::kindName(e.kind), e.amountCents, e.day.toString(kDay), e.description});
}

QList<LedgerEntry> LedgerRepository::entries(const QString& cpfcnpj, const QDate& first, const QDate& last)
{
    // The id settles the order of entries on the same day, so repeated reads list them alike.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT kind, amount_cents, entry_day, description FROM ledger_entries"
                                                 " WHERE cpfcnpj = ? AND entry_day >= ? AND entry_day <= ?"
                                                 " ORDER BY entry_day, id"),
                                  {cpfcnpj, first.toString(kDay), last.toString(kDay)});
    QList<LedgerEntry> entries;
    while (query.next()) {
        LedgerEntry e;
        e.cpfcnpj = cpfcnpj;
        LedgerEntry::kindFromName(query.value(0).toString(), &e.kind);
        e.amountCents = query.value(1).toLongLong();
        e.day = QDate::fromString(query.value(2).toString(), kDay);
        e.description = query.value(3).toString();
        entries << e;
    }
    return entries;
}

qint64 LedgerRepository::balanceUntil(const QString& cpfcnpj, const QDate& last)
{
    // A credit of 1250, a bonus of 300 and a use of 400 give 1150. There is no first day:
    // everything up to and including `last` counts.
    QSqlQuery query = m_store.run(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN kind = 'use' THEN -amount_cents ELSE amount_cents END), 0)"
                       " FROM ledger_entries WHERE cpfcnpj = ? AND entry_day <= ?"),
        {cpfcnpj, last.toString(kDay)});
    return query.next() ? query.value(0).toLongLong() : 0;
}
