/*
 * Runs statements through SQL-level PREPARE and EXECUTE sent as text. The first run of a statement
 * text numbers its placeholders, prepares it under a new name and remembers the name; later runs
 * send only EXECUTE, with the values formatted by the driver.
 */
#include "kept_statements.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>

namespace {

// "?" outside quoted literals becomes $1, $2, ...
QString numberedPlaceholders(const QString& sql)
{
    QString numbered;
    bool quoted = false;
    int next = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?') && !quoted) {
            numbered += QLatin1Char('$') + QString::number(++next);
            continue;
        }
        // A doubled quote inside a literal flips the state twice and so leaves it right: the mark
        // in 'it''s ?' is kept as text.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        numbered += c;
    }
    return numbered;
}

QString literals(const QVariantList& values, const QSqlDriver* driver)
{
    QStringList texts;
    for (const QVariant& value : values) {
        // The field gets the value's type even for a null, and is then left unset, so that the
        // driver formats it as NULL.
        QSqlField field(QString(), value.metaType());
        if (!value.isNull())
            field.setValue(value);
        texts << driver->formatValue(field);
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

KeptStatements::KeptStatements(const QString& connectionName) : m_connectionName(connectionName) {}

bool KeptStatements::run(const QString& sql, const QVariantList& values, QSqlQuery* query)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    *query = QSqlQuery(db);
    QString name = m_names.value(sql);
    if (name.isEmpty()) {
        // Names are not removed from the map, so its size plus one is a number not yet in use.
        name = QStringLiteral("zumlet_%1").arg(m_names.size() + 1);
        if (!query->exec(QStringLiteral("PREPARE %1 AS %2").arg(name, numberedPlaceholders(sql))))
            return false;
        // Kept by the session whatever becomes of the transaction it was made in.
        m_names.insert(sql, name);
    }
    return query->exec(QStringLiteral("EXECUTE %1 (%2)").arg(name, literals(values, db.driver())));
}
