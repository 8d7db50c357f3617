/*
 * Shows or sets the card status of one member from the command line. Options are parsed first,
 * then the target store and document are opened, and a failure in either ends the run with that
 * step's exit code. Setting goes through CardStatusChange and reading through MemberStanding, and
 * both paths meet in the same printed line.
 */
#include "member_status_command.h"

#include "backoffice/operations/card_status_change.h"
#include "command_options.h"
#include "operation_exit.h"
#include "member_command.h"
#include "member_standing.h"
#include "store_transaction.h"

int MemberStatusCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member status --database URL --cpfcnpj DIGITS [--status TEXT]"));
    MemberCommand::addOptions(options);
    options.add(QStringLiteral("status"), QStringLiteral("TEXT"),
                QStringLiteral("the new status: 0 in good standing, anything else not (default: show it)"));
    if (!options.parse(arguments))
        return options.exitCode();

    const bool setting = options.isSet(QStringLiteral("status"));
    const QString status = options.value(QStringLiteral("status"));
    // The check of the new status travels to open() as its English text; when the status is only
    // shown, an empty text stands for "no problem".
    const MemberCommand::Target target =
        MemberCommand::open(options, {setting ? CardStatusChange::problem(status).english() : QString()});
    if (!target.store)
        return target.exitCode;
    Store& store = *target.store;
    const QString& cpfcnpj = target.cpfcnpj;
    QString shown = status;
    if (setting) {
        const OperationResult result = CardStatusChange(store, Actor::commandLine()).run(cpfcnpj, status);
        if (!result.ok())
            return operationExitCode(result);
    } else {
        std::optional<QString> current;
        try {
            // lockedStatus() expects a transaction around it. The braces end it before anything is
            // printed, so a row locked on PostgreSQL is not held during output.
            StoreTransaction transaction(store);
            current = MemberStanding(store).lockedStatus(cpfcnpj);
            transaction.commit();
        } catch (const StoreError& e) {
            CommandOptions::error(e.message);
            return ExitCode::Failure;
        }
        // Kept apart from the catch above: the read itself worked, but there is no row to show, so
        // `current` must not be dereferenced.
        if (!current) {
            MemberCommand::reportNoMember(cpfcnpj);
            return ExitCode::Failure;
        }
        shown = *current;
    }
    CommandOptions::print(QStringLiteral("member %1 status %2 (%3)")
                              .arg(cpfcnpj, shown,
                                   shown == MemberStanding::GoodStanding ? QStringLiteral("in good standing")
                                                                         : QStringLiteral("not in good standing")));
    return ExitCode::Ok;
}
