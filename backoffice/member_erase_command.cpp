#include "member_erase_command.h"

#include "backoffice/operations/member_erasure.h"
#include "command_options.h"
#include "member_command.h"
#include "operation_exit.h"

int MemberEraseCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member erase --database URL --cpfcnpj DIGITS"));
    MemberCommand::addOptions(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const MemberCommand::Target target = MemberCommand::open(options, {});
    if (!target.store)
        return target.exitCode;
    const OperationResult result = MemberErasure(*target.store, Actor::commandLine()).run(target.cpfcnpj);
    if (!result.ok())
        return operationExitCode(result);
    CommandOptions::print(QStringLiteral("personal data of member %1 erased, login closed; ledger and invoices kept")
                              .arg(target.cpfcnpj));
    return ExitCode::Ok;
}
