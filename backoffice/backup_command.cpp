/*
 * Copies an SQLite store through the database engine instead of copying its file. The arguments,
 * the source and the target's absence are checked before the target is created. From then on, a
 * failure to open or copy removes the target again, so that no empty or partial file is left to be
 * taken for a backup.
 */
#include "backup_command.h"

#include "command_options.h"
#include "safe_file.h"
#include "store.h"

#include <QFile>
#include <QFileInfo>

int BackupCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("backup --database URL --to FILE"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the SQLite member store"), true);
    options.add(QStringLiteral("to"), QStringLiteral("FILE"),
                QStringLiteral("the copy, a new file (made for its owner only)"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    StoreUrl url;
    QString error;
    if (!StoreUrl::parse(options.value(QStringLiteral("database")), &url, &error)) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    if (url.kind != StoreUrl::Kind::Sqlite) {
        options.usageError(QStringLiteral("backup copies an SQLite store; save a PostgreSQL store with pg_dump"));
        return ExitCode::Usage;
    }
    // SQLite by default creates a missing file when opening it, so a mistyped path could otherwise
    // end in a backup of an empty store.
    if (!QFileInfo::exists(url.path)) {
        CommandOptions::error(QStringLiteral("there is no store at %1").arg(url.path));
        return ExitCode::Failure;
    }
    const QString target = QFileInfo(options.value(QStringLiteral("to"))).absoluteFilePath();
    if (QFileInfo::exists(target)) {
        CommandOptions::error(QStringLiteral("%1 exists: a backup never replaces a file").arg(target));
        return ExitCode::Failure;
    }
    // VACUUM INTO writes into an empty file: made first, so that the copy of password hashes and
    // member data is owner-only from its first byte.
    if (!SafeFile::createPrivate(target, &error)) {
        CommandOptions::error(error);
        return ExitCode::Failure;
    }
    const std::unique_ptr<Store> store = Store::open(url, &error);
    try {
        // A failed opening is thrown into the same catch as a failed copy, because the empty
        // target exists by now and has to be removed in both cases.
        if (!store)
            throw StoreError{error};
        store->run(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (const StoreError& e) {
        QFile::remove(target);
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    CommandOptions::print(
        QStringLiteral("copied %1 into %2 (%3 bytes)").arg(url.path, target).arg(QFileInfo(target).size()));
    return ExitCode::Ok;
}
