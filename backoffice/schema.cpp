/*
 * Creates the tables and indexes of the store, for PostgreSQL or the other backend, in a single
 * transaction. The statements are built first, with the two column types that differ between
 * backends filled in, and then run in list order. Each one says IF NOT EXISTS, so a repeated call
 * leaves existing tables and their rows alone. For the same reason, a column changed or added in
 * this list does not reach a table that already exists; that takes a separate ALTER TABLE.
 */
#include "schema.h"

#include "store.h"
#include "store_transaction.h"

#include <QStringList>

namespace Schema {

void create(Store& store)
{
    // Put in place of %1 by the .arg() behind a statement. It acts on that one literal only, so a
    // new table with a binary column needs its own .arg(blob).
    const QString blob = store.isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    // Both types, followed by PRIMARY KEY, let an insert leave out the id: BIGSERIAL draws it from
    // a sequence, and SQLite numbers an INTEGER PRIMARY KEY itself.
    const QString serial = store.isPostgres() ? QStringLiteral("BIGSERIAL") : QStringLiteral("INTEGER");
    // Order matters: an index must come after its table. No foreign keys are declared, so the
    // database does not tie a cpfcnpj elsewhere to a row in members. Tables of events, such as
    // login_failures, have no key and take many rows for one document, while login_locks holds one
    // at most. Days kept as yyyyMMdd text sort by date, so "20240131" comes before "20240201" in
    // an index. The key of invoices compares raw text: series "001" and "1" are two keys there but
    // the same value in invoices_by_number, which is not unique and helps only queries that use
    // the same LTRIM expressions.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS members ("
                       " cpfcnpj TEXT PRIMARY KEY, tipo INTEGER NOT NULL, password_hash TEXT NOT NULL,"
                       " nome TEXT NOT NULL, sexo TEXT NOT NULL, email TEXT NOT NULL, nascimento TEXT NOT NULL,"
                       " cep TEXT NOT NULL, uf TEXT NOT NULL, cidade TEXT NOT NULL, ibge TEXT NOT NULL,"
                       " bairro TEXT NOT NULL, pais TEXT NOT NULL, ddd TEXT NOT NULL, fone TEXT NOT NULL,"
                       " numero TEXT NOT NULL, ident TEXT NOT NULL UNIQUE, status TEXT NOT NULL, photo %1)")
            .arg(blob),
        QStringLiteral("CREATE TABLE IF NOT EXISTS partners ("
                       " cpfcnpj TEXT PRIMARY KEY, nome TEXT NOT NULL, percentual BIGINT NOT NULL,"
                       " valormax BIGINT NOT NULL, logradouro TEXT NOT NULL, bairro TEXT NOT NULL,"
                       " localidade TEXT NOT NULL, uf TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS login_failures ("
                       " cpfcnpj TEXT NOT NULL, failed_at BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS login_failures_by_document ON login_failures (cpfcnpj, failed_at)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS login_locks ("
                       " cpfcnpj TEXT PRIMARY KEY, locked_until BIGINT NOT NULL)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS password_resets (cpfcnpj TEXT NOT NULL, requested_at BIGINT NOT NULL)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS password_resets_by_document ON password_resets (cpfcnpj, requested_at)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS contact_failures (cpfcnpj TEXT NOT NULL, failed_at BIGINT NOT NULL)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS contact_failures_by_document ON contact_failures (cpfcnpj, failed_at)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS member_registrations ("
                       " cpfcnpj TEXT PRIMARY KEY, machine TEXT NOT NULL, registered_at BIGINT NOT NULL)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS member_registrations_by_time ON member_registrations (registered_at)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS member_campaigns (cpfcnpj TEXT PRIMARY KEY, cod_captacao TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS processed_requests ("
                       " base_name TEXT PRIMARY KEY, request_digest TEXT NOT NULL, answer %1 NOT NULL,"
                       " photo_cpfcnpj TEXT, processed_at BIGINT NOT NULL)")
            .arg(blob),
        QStringLiteral("CREATE INDEX IF NOT EXISTS processed_requests_by_age ON processed_requests (processed_at)"),
        // The ledger: amounts in whole cents, days as yyyyMMdd.
        QStringLiteral("CREATE TABLE IF NOT EXISTS ledger_entries ("
                       " id %1 PRIMARY KEY, cpfcnpj TEXT NOT NULL, kind TEXT NOT NULL, amount_cents BIGINT NOT NULL,"
                       " entry_day TEXT NOT NULL, description TEXT NOT NULL)")
            .arg(serial),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ledger_entries_by_member ON ledger_entries (cpfcnpj, entry_day)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS invoices ("
            " emitter TEXT NOT NULL, series TEXT NOT NULL, number TEXT NOT NULL, cpfcnpj TEXT NOT NULL,"
            " emitted_at TEXT NOT NULL, discount_cents BIGINT NOT NULL, value_cents BIGINT NOT NULL,"
            " credit_cents BIGINT NOT NULL, received_day TEXT NOT NULL, PRIMARY KEY (emitter, series, number))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS invoices_by_member ON invoices (cpfcnpj, received_day)"),
        // Series and number compared as numbers (leading zeros ignored).
        QStringLiteral("CREATE INDEX IF NOT EXISTS invoices_by_number ON invoices"
                       " (emitter, LTRIM(series, '0'), LTRIM(number, '0'))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS access_counts ("
                       " cpfcnpj TEXT NOT NULL, machine TEXT NOT NULL, counted_at BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS access_counts_by_member ON access_counts (cpfcnpj, counted_at)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS access_counts_by_age ON access_counts (counted_at)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS access_days ("
            " cpfcnpj TEXT NOT NULL, day TEXT NOT NULL, visits BIGINT NOT NULL, PRIMARY KEY (cpfcnpj, day))"),
        // The console's staff: role "viewer", "operator" or "admin"; a disabled account stays for
        // the audit trail's sake.
        QStringLiteral("CREATE TABLE IF NOT EXISTS staff_accounts ("
                       " login TEXT PRIMARY KEY, role TEXT NOT NULL, password_hash TEXT NOT NULL,"
                       " disabled INTEGER NOT NULL, created_at BIGINT NOT NULL)"),
        // Every change of the command line and the console, written in the change's transaction.
        QStringLiteral("CREATE TABLE IF NOT EXISTS audit_log ("
                       " id %1 PRIMARY KEY, at_ms BIGINT NOT NULL, who TEXT NOT NULL, what TEXT NOT NULL,"
                       " subject TEXT NOT NULL, value_before TEXT NOT NULL, value_after TEXT NOT NULL)")
            .arg(serial),
    };
    // Opened before the advisory lock is taken, because pg_advisory_xact_lock lasts until the end
    // of the transaction it runs in; outside this one it would be released at once and protect
    // none of the statements below. The key must be the same in every process that creates the
    // schema, or they would not wait for each other.
    StoreTransaction transaction(store);
    // Two processes starting together must not race on PostgreSQL's catalog.
    if (store.isPostgres())
        store.run(QStringLiteral("SELECT pg_advisory_xact_lock(7152026)"));
    for (const QString& sql : statements)
        store.run(sql);
    // Makes all tables and indexes visible together and, on PostgreSQL, ends the advisory lock. A
    // second process waiting for it goes on from here, finds the names taken, and its IF NOT
    // EXISTS statements change nothing.
    transaction.commit();
}

} // namespace Schema
