#include "audit_show_command.h"

#include "admin_store.h"
#include "backoffice/operations/audit_trail.h"
#include "command_options.h"

int AuditShowCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("audit show --database URL [--limit N]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("limit"), QStringLiteral("N"), QStringLiteral("how many changes, 1 to 10000"), false,
                QStringLiteral("50"));
    if (!options.parse(arguments))
        return options.exitCode();
    bool number = false;
    const int limit = options.value(QStringLiteral("limit")).toInt(&number);
    if (options.anyUsageError(
            {number && limit >= 1 && limit <= 10000 ? QString() : QStringLiteral("--limit must be from 1 to 10000")}))
        return ExitCode::Usage;
    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    QList<AuditEntry> entries;
    try {
        entries = AuditTrail(*store).page(0, limit);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    // Tab-separated: when (UTC), who, what, subject, before, after.
    QStringList lines;
    for (const AuditEntry& e : entries)
        lines << QStringList{e.at.toString(Qt::ISODate), e.who, e.what, e.subject, e.before, e.after}.join(
            QLatin1Char('\t'));
    if (!lines.isEmpty())
        CommandOptions::print(lines.join(QLatin1Char('\n')));
    return ExitCode::Ok;
}
