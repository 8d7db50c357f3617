#include "accesses_show_command.h"

#include "access_repository.h"
#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"

#include <QDateTime>

int AccessesShowCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("accesses show --database URL --cpfcnpj DIGITS [--limit N]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("the member's CPF or CNPJ"), true);
    options.add(QStringLiteral("limit"), QStringLiteral("N"), QStringLiteral("how many, newest first (default 20)"), false,
                QStringLiteral("20"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    bool limitOk = false;
    const int limit = options.value(QStringLiteral("limit")).toInt(&limitOk);
    const QStringList problems = {
        DocumentCheck::problem(digits),
        limitOk && limit >= 1 && limit <= 10000 ? QString() : QStringLiteral("--limit must be a number from 1 to 10000"),
    };
    if (options.anyUsageError(problems))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    const QString cpfcnpj = DocumentCheck::padded(digits);
    QList<AccessCount> counts;
    try {
        counts = AccessRepository(*store).latest(cpfcnpj, limit);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    QString text = QStringLiteral("%1 access count(s) of %2").arg(counts.size()).arg(cpfcnpj);
    for (const AccessCount& c : counts)
        text += QStringLiteral("\n%1  %2")
                    .arg(QDateTime::fromSecsSinceEpoch(c.countedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         c.machine.isEmpty() ? QStringLiteral("(no adapter address)") : c.machine);
    CommandOptions::print(text);
    return ExitCode::Ok;
}
