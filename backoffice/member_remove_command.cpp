#include "member_remove_command.h"

#include "backoffice/operations/member_removal.h"
#include "command_options.h"
#include "operation_exit.h"
#include "member_command.h"

int MemberRemoveCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member remove --database URL --cpfcnpj DIGITS"));
    MemberCommand::addOptions(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const MemberCommand::Target target = MemberCommand::open(options, {});
    if (!target.store)
        return target.exitCode;
    const OperationResult result = MemberRemoval(*target.store, Actor::commandLine()).run(target.cpfcnpj);
    if (!result.ok())
        return operationExitCode(result);
    CommandOptions::print(QStringLiteral("member %1 removed").arg(target.cpfcnpj));
    return ExitCode::Ok;
}
