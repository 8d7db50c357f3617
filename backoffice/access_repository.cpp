#include "access_repository.h"

#include "store.h"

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
