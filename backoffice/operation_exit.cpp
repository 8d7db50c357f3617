/*
 * Turns an operation's result into command-line output and an exit code; finishOperation() leaves
 * refusals to operationExitCode(), so both report them alike.
 */
#include "operation_exit.h"

#include "admin_command.h"
#include "backoffice/operations/operation_result.h"
#include "command_options.h"

int operationExitCode(const OperationResult& result)
{
    if (result.ok())
        return ExitCode::Ok;
    CommandOptions::error(result.reason());
    return result.outcome == OperationResult::Outcome::Invalid ? ExitCode::Usage : ExitCode::Failure;
}

int finishOperation(const OperationResult& result, const QString& done)
{
    if (!result.ok())
        return operationExitCode(result);
    CommandOptions::print(done);
    return ExitCode::Ok;
}
