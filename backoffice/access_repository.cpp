/*
 * Keeps single counts in one table and totals per day in another. Accepted counts are inserted one
 * by one and read back by the window check and the list of latest counts. Folding moves the older
 * ones into the totals and deletes them, so those two readers no longer see them. The bound given
 * to fold must therefore stay outside the window that is still being checked.
 */
#include "access_repository.h"

#include "document_lock.h"
#include "store.h"
#include "store_transaction.h"

#include <QDateTime>
#include <QHash>

namespace {

// Used for writing and for parsing. Year first and fixed width make the order of the texts the
// order of the dates, which the sorting in days and the deletion in fold need.
const QString kDay = QStringLiteral("yyyyMMdd");

} // namespace

void AccessRepository::record(const AccessCount& c)
{
    m_store.run(QStringLiteral("INSERT INTO access_counts (cpfcnpj, machine, counted_at) VALUES (?, ?, ?)"),
                {c.cpfcnpj, c.machine, c.countedAt});
}

bool AccessRepository::countedElsewhereSince(const QString& cpfcnpj, const QString& machine, qint64 since)
{
    return m_store
        .run(QStringLiteral("SELECT 1 FROM access_counts WHERE cpfcnpj = ? AND machine <> ? AND counted_at > ?"),
             {cpfcnpj, machine, since})
        .next();
}

QList<AccessCount> AccessRepository::latest(const QString& cpfcnpj, int limit)
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT machine, counted_at FROM access_counts WHERE cpfcnpj = ?"
                                                 " ORDER BY counted_at DESC LIMIT ?"),
                                  {cpfcnpj, limit});
    QList<AccessCount> counts;
    while (query.next())
        counts << AccessCount{cpfcnpj, query.value(0).toString(), query.value(1).toLongLong()};
    return counts;
}

QList<AccessDay> AccessRepository::days(const QString& cpfcnpj, int limit)
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT day, visits FROM access_days WHERE cpfcnpj = ?"
                                                 " ORDER BY day DESC LIMIT ?"),
                                  {cpfcnpj, limit});
    QList<AccessDay> days;
    while (query.next())
        days << AccessDay{QDate::fromString(query.value(0).toString(), kDay), query.value(1).toLongLong()};
    return days;
}

void AccessRepository::fold(qint64 before, const QDate& firstKeptDay)
{
    StoreTransaction transaction(m_store);
    // Every instance runs this; one at a time, or two would fold the same counts twice.
    DocumentLock::hold(m_store, DocumentLock::Space::AccessDays, QString());
    // Counts of one member in the same second come back as one row with their number. The day is
    // worked out below, in this machine's local time.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT cpfcnpj, counted_at, COUNT(*) FROM access_counts"
                                                 " WHERE counted_at < ? GROUP BY cpfcnpj, counted_at"),
                                  {before});
    // Two counts at 10:00:00 and one at 10:00:05 arrive as rows of 2 and 1 and become one entry of
    // 3.
    QHash<QPair<QString, QString>, qint64> perDay;
    while (query.next()) {
        const QString day = QDateTime::fromSecsSinceEpoch(query.value(1).toLongLong()).date().toString(kDay);
        perDay[{query.value(0).toString(), day}] += query.value(2).toLongLong();
    }
    // A day may have a total from an earlier fold already, so the new number is added to it
    // instead of replacing it.
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        m_store.run(
            QStringLiteral("INSERT INTO access_days (cpfcnpj, day, visits) VALUES (?, ?, ?)"
                           " ON CONFLICT (cpfcnpj, day) DO UPDATE SET visits = access_days.visits + excluded.visits"),
            {it.key().first, it.key().second, it.value()});
    // The same bound as in the SELECT: a higher one would drop counts not yet added, a lower one
    // would leave some to be added again next time.
    m_store.run(QStringLiteral("DELETE FROM access_counts WHERE counted_at < ?"), {before});
    // Comes after the inserts, so that a day just folded but already too old goes as well.
    m_store.run(QStringLiteral("DELETE FROM access_days WHERE day < ?"), {firstKeptDay.toString(kDay)});
    transaction.commit();
}
