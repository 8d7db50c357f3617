#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The prepared statements of one PostgreSQL connection, each prepared on its first use and
// kept for the connection's life. Qt's driver prepares a statement for each query it runs and
// deallocates it afterwards: PREPARE, EXECUTE and DEALLOCATE, three round trips where a kept
// statement needs one. Values travel as the driver's own literals, as they do in its EXECUTE.
class KeptStatements
{
public:
    explicit KeptStatements(const QString& connectionName);

    // Runs `sql`, with positional (?) placeholders, for `values`; false with the query's error
    // when the statement could not be prepared or run.
    bool run(const QString& sql, const QVariantList& values, QSqlQuery* query);

private:
    QString m_connectionName;
    QHash<QString, QString> m_names; // statement text -> prepared name
};
