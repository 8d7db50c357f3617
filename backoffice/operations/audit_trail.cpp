/*
 * Writes and reads the rows of audit_log. A row keeps the time of writing and the actor's display
 * text, so reading it back needs no Actor; page() and count() together let a caller walk the trail
 * in slices.
 */
#include "backoffice/operations/audit_trail.h"

#include "backoffice/operations/actor.h"
#include "backoffice/store.h"

namespace {

// Qt binds a null text as NULL; the columns hold an empty text for "none".
QString notNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

void AuditTrail::record(const Actor& who, const QString& what, const QString& subject, const QString& before,
                        const QString& after)
{
    // The two values pass through notNull, so a caller with no earlier value may give QString().
    m_store.run(QStringLiteral("INSERT INTO audit_log (at_ms, who, what, subject, value_before, value_after)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                {QDateTime::currentMSecsSinceEpoch(), who.text(), what, subject, notNull(before), notNull(after)});
}

QList<AuditEntry> AuditTrail::page(int offset, int limit)
{
    // Ordering by id keeps rows of the same millisecond in a definite order; with a limit of 20,
    // offset 40 skips the two newest pages.
    QSqlQuery query = m_store.run(QStringLiteral("SELECT id, at_ms, who, what, subject, value_before, value_after"
                                                 " FROM audit_log ORDER BY id DESC LIMIT ? OFFSET ?"),
                                  {limit, offset});
    QList<AuditEntry> entries;
    while (query.next())
        entries << AuditEntry{
            query.value(0).toLongLong(), QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC),
            query.value(2).toString(),   query.value(3).toString(),
            query.value(4).toString(),   query.value(5).toString(),
            query.value(6).toString()};
    return entries;
}

qint64 AuditTrail::count()
{
    QSqlQuery query = m_store.run(QStringLiteral("SELECT COUNT(*) FROM audit_log"));
    return query.next() ? query.value(0).toLongLong() : 0;
}
