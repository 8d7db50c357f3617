/*
 * Opens a SQLite or PostgreSQL database under a connection name of its own and runs statements on
 * it. open() sets the driver's options, connects and creates the schema before anyone receives the
 * store; run() then finds the connection by its name for each statement. Inside, failures travel
 * as StoreError, which open() turns into a null result and a text.
 */
#include "store.h"

#include "backoffice_log.h"
#include "safe_file.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

namespace {

// Qt registers connections by name for the whole process, and adding a name twice replaces the
// first connection. Atomic, so that opens on several threads get different names.
std::atomic<int> g_connectionCounter{0};

QString connectionNameForThisOpen()
{
    return QStringLiteral("zumlet-store-%1").arg(g_connectionCounter.fetch_add(1));
}

} // namespace

Store::Store(const QString& connectionName, bool postgres)
    : m_connectionName(connectionName), m_postgres(postgres), m_kept(connectionName)
{
}

Store::~Store()
{
    {
        // The inner block ends this handle's life before removeDatabase(), which complains about a
        // connection still in use while a handle exists. The false keeps the lookup from opening a
        // closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Store> Store::open(const StoreUrl& url, QString* error)
{
    const bool postgres = url.kind == StoreUrl::Kind::Postgres;
    const QString driver = postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        *error = QStringLiteral("the Qt SQL driver %1 is not installed").arg(driver);
        return nullptr;
    }
    const QString name = connectionNameForThisOpen();
    // Made before the connection, so that every later early return removes the name through the
    // destructor; db is declared after it and is therefore destroyed first.
    std::unique_ptr<Store> store(new Store(name, postgres));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    if (postgres) {
        db.setDatabaseName(url.database);
        // What the URL leaves out stays unset, and the PostgreSQL client library falls back on its
        // own defaults.
        if (!url.host.isEmpty())
            db.setHostName(url.host);
        if (url.port > 0)
            db.setPort(url.port);
        if (!url.user.isEmpty())
            db.setUserName(url.user);
        if (!url.password.isEmpty())
            db.setPassword(url.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        // Password hashes, member data and the journal: owner-only from the start (SQLite gives
        // its -wal and -shm files the mode of the database file).
        if (url.path != QLatin1String(":memory:") && !SafeFile::createPrivate(url.path, error))
            return nullptr;
        db.setDatabaseName(url.path);
        // In milliseconds, unlike the 10 seconds of connect_timeout above: a statement that meets
        // another connection's lock waits up to 10 s before it fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!db.open()) {
        *error = QStringLiteral("cannot open the database: %1").arg(db.lastError().text());
        return nullptr;
    }
    try {
        if (!postgres) {
            // WAL lets readers go on while one connection writes; FULL syncs the log at each
            // commit, so a committed change survives a power cut.
            store->run(QStringLiteral("PRAGMA journal_mode=WAL"));
            store->run(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        Schema::create(*store);
    } catch (const StoreError& e) {
        *error = e.message;
        return nullptr;
    }
    // Where, never with the password.
    qCDebug(lcBackofficeStore).noquote()
        << (postgres ? QStringLiteral("opened the PostgreSQL database %1 on %2 as %3")
                           .arg(url.database, url.host.isEmpty() ? QStringLiteral("the local socket") : url.host,
                                url.user.isEmpty() ? QStringLiteral("the login user") : url.user)
                     : QStringLiteral("opened the SQLite store %1").arg(url.path));
    return store;
}

// Values are bound by position, so their order must be that of the placeholders. The query comes
// back already executed, and any failure throws StoreError.
QSqlQuery Store::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Statements without values run unprepared: PostgreSQL cannot prepare BEGIN or COMMIT.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw StoreError{QStringLiteral("a statement failed: %1").arg(query.lastError().text())};
        return query;
    }
    // m_kept works on the same query object, so its error text can be read from there when it
    // returns false.
    if (m_postgres) {
        if (!m_kept.run(sql, values, &query))
            throw StoreError{QStringLiteral("a statement failed: %1").arg(query.lastError().text())};
        return query;
    }
    // SQLite prepares in the process, without a round trip.
    if (!query.prepare(sql))
        throw StoreError{QStringLiteral("cannot prepare a statement: %1").arg(query.lastError().text())};
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw StoreError{QStringLiteral("a statement failed: %1").arg(query.lastError().text())};
    return query;
}
