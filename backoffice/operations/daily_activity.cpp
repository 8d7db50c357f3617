/*
 * Builds per-day figures from three queries merged in one hash keyed by date. Accesses come from
 * two tables, folded day totals and single counts, and are added up; invoices come already grouped
 * by day. A final walk over the calendar turns the hash into an ordered list without gaps.
 */
#include "backoffice/operations/daily_activity.h"

#include "backoffice/store.h"

#include <QDateTime>
#include <QHash>

namespace {

const QString kDay = QStringLiteral("yyyyMMdd");

} // namespace

QList<ActivityDay> DailyActivity::lastDays(const QDate& today, int days)
{
    // Both ends count: 7 days up to 10 March start on 4 March. Zero or a negative number is taken
    // as 1, which gives today alone.
    const QDate first = today.addDays(1 - std::max(days, 1));
    QHash<QDate, ActivityDay> byDay;
    // The counts folded into days, and the latest ones not folded yet (on the back office's
    // clock, as the fold counts them).
    QSqlQuery folded =
        m_store.run(QStringLiteral("SELECT day, SUM(visits) FROM access_days WHERE day >= ? AND day <= ? GROUP BY day"),
                    {first.toString(kDay), today.toString(kDay)});
    while (folded.next())
        byDay[QDate::fromString(folded.value(0).toString(), kDay)].accesses += folded.value(1).toLongLong();
    QSqlQuery single = m_store.run(QStringLiteral("SELECT counted_at FROM access_counts WHERE counted_at >= ?"),
                                   {QDateTime(first, QTime(0, 0)).toSecsSinceEpoch()});
    while (single.next())
        ++byDay[QDateTime::fromSecsSinceEpoch(single.value(0).toLongLong()).date()].accesses;
    QSqlQuery invoices =
        m_store.run(QStringLiteral("SELECT received_day, COUNT(*), SUM(credit_cents) FROM invoices"
                                   " WHERE received_day >= ? AND received_day <= ? GROUP BY received_day"),
                    {first.toString(kDay), today.toString(kDay)});
    while (invoices.next()) {
        ActivityDay& day = byDay[QDate::fromString(invoices.value(0).toString(), kDay)];
        day.invoices = invoices.value(1).toLongLong();
        day.creditCents = invoices.value(2).toLongLong();
    }
    QList<ActivityDay> list;
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        // The queries leave an entry's day unset, and a date missing from the hash yields a zeroed
        // entry, so the day is filled in here.
        ActivityDay entry = byDay.value(day);
        entry.day = day;
        list << entry;
    }
    return list;
}
