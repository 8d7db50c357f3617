/*
 * Shows a member's card status or replaces it, depending on whether --status was given. Both cases
 * run through the same transaction, which reads the status first and so also finds out whether the
 * member exists; messages are printed after the commit.
 */
#include "member_status_command.h"

#include "command_options.h"
#include "member_command.h"
#include "field_text.h"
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

    // An omitted --status means show, while one given as empty is an error; the value alone could
    // not tell them apart.
    const bool setting = options.isSet(QStringLiteral("status"));
    const QString status = options.value(QStringLiteral("status"));
    const QStringList problems = {
        !setting || !status.isEmpty() ? FieldText::problem(QStringLiteral("status"), status, 10)
                                      : QStringLiteral("--status must not be empty"),
    };
    const MemberCommand::Target target = MemberCommand::open(options, problems);
    if (!target.store)
        return target.exitCode;
    Store& store = *target.store;
    const QString& cpfcnpj = target.cpfcnpj;
    std::optional<QString> current;
    try {
        StoreTransaction transaction(store);
        MemberStanding standing(store);
        current = standing.lockedStatus(cpfcnpj);
        // A missing member skips the write and still commits, with nothing changed, and is
        // reported below.
        if (current && setting)
            standing.setStatus(cpfcnpj, status);
        transaction.commit();
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    if (!current) {
        MemberCommand::reportNoMember(cpfcnpj);
        return ExitCode::Failure;
    }
    // current holds what was read before the write, so after a change from "0" to "2" it is the
    // new text that must be shown.
    const QString shown = setting ? status : *current;
    // The status is compared as text, not as a number: "0" is in good standing, "00" is not.
    CommandOptions::print(QStringLiteral("member %1 status %2 (%3)")
                              .arg(cpfcnpj, shown,
                                   shown == MemberStanding::GoodStanding ? QStringLiteral("in good standing")
                                                                         : QStringLiteral("not in good standing")));
    return ExitCode::Ok;
}
