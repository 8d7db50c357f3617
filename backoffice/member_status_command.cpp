#include "member_status_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"
#include "field_text.h"
#include "member_standing.h"
#include "store_transaction.h"

int MemberStatusCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member status --database URL --cpfcnpj DIGITS [--status TEXT]"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("the member's CPF or CNPJ"), true);
    options.add(QStringLiteral("status"), QStringLiteral("TEXT"),
                QStringLiteral("the new status: 0 in good standing, anything else not (default: show it)"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    const bool setting = options.isSet(QStringLiteral("status"));
    const QString status = options.value(QStringLiteral("status"));
    const QStringList problems = {
        DocumentCheck::problem(digits),
        !setting || !status.isEmpty() ? FieldText::problem(QStringLiteral("status"), status, 10)
                                      : QStringLiteral("--status must not be empty"),
    };
    if (options.anyUsageError(problems))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    const QString cpfcnpj = DocumentCheck::padded(digits);
    std::optional<QString> current;
    try {
        StoreTransaction transaction(*store);
        MemberStanding standing(*store);
        current = standing.lockedStatus(cpfcnpj);
        if (current && setting)
            standing.setStatus(cpfcnpj, status);
        transaction.commit();
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    if (!current) {
        CommandOptions::error(QStringLiteral("there is no member with the document %1").arg(digits));
        return ExitCode::Failure;
    }
    const QString shown = setting ? status : *current;
    CommandOptions::print(QStringLiteral("member %1 status %2 (%3)")
                              .arg(cpfcnpj, shown,
                                   shown == MemberStanding::GoodStanding ? QStringLiteral("in good standing")
                                                                         : QStringLiteral("not in good standing")));
    return ExitCode::Ok;
}
