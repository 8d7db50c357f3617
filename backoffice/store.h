#pragma once

#include "kept_statements.h"
#include "store_url.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

// A failed statement or connection; the text names what failed, never a bound value.
struct StoreError
{
    QString message;
};

// One connection to the member store, owned by the thread that opened it (Qt's SQL connections
// must not cross threads). SQLite runs in WAL mode with a busy timeout, so that several threads
// and processes can share one file; PostgreSQL needs nothing of the kind.
class Store
{
public:
    // Opens a connection for the calling thread and creates the schema when it is missing.
    static std::unique_ptr<Store> open(const StoreUrl& url, QString* error);
    ~Store();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool isPostgres() const { return m_postgres; }

    // Runs one statement with positional (?) bound values. Throws StoreError. On PostgreSQL a
    // statement with values is prepared once per connection.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});

private:
    Store(const QString& connectionName, bool postgres);

    QString m_connectionName;
    bool m_postgres;
    KeptStatements m_kept;
};
