/*
 * Removes one member named by its document on the command line. The options give a target store
 * and document, the repository decides and deletes inside one transaction, and the outcome is then
 * turned into a message and an exit code.
 */
#include "member_remove_command.h"

#include "command_options.h"
#include "member_command.h"
#include "member_repository.h"
#include "store_transaction.h"

int MemberRemoveCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member remove --database URL --cpfcnpj DIGITS"));
    MemberCommand::addOptions(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const MemberCommand::Target target = MemberCommand::open(options, {});
    if (!target.store)
        return target.exitCode;
    MemberRepository::Removal removal = MemberRepository::Removal::NoMember;
    try {
        StoreTransaction transaction(*target.store);
        removal = MemberRepository(*target.store).remove(target.cpfcnpj);
        // Also reached for NoMember and HasLedger, when nothing has been deleted. The outcome is
        // reported after this call, so "removed" is not printed if the commit throws.
        transaction.commit();
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    switch (removal) {
    case MemberRepository::Removal::NoMember:
        MemberCommand::reportNoMember(target.cpfcnpj);
        return ExitCode::Failure;
    case MemberRepository::Removal::HasLedger:
        CommandOptions::error(
            QStringLiteral("member %1 has ledger entries or credited invoices; not removed").arg(target.cpfcnpj));
        return ExitCode::Failure;
    case MemberRepository::Removal::Removed:
        break;
    }
    CommandOptions::print(QStringLiteral("member %1 removed").arg(target.cpfcnpj));
    return ExitCode::Ok;
}
