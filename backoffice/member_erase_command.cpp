/*
 * Runs MemberErasure for one member as the command-line actor; runOnMember() parses, checks and
 * opens the store first, and finishOperation() turns the result into the exit code.
 */
#include "member_erase_command.h"

#include "backoffice/operations/member_erasure.h"
#include "member_command.h"
#include "operation_exit.h"

int MemberEraseCommand::run(const QStringList& arguments)
{
    return MemberCommand::runOnMember(
        QStringLiteral("member erase --database URL --cpfcnpj DIGITS"), arguments,
        [](Store& store, const QString& cpfcnpj) {
            return finishOperation(
                MemberErasure(store, Actor::commandLine()).run(cpfcnpj),
                QStringLiteral("personal data of member %1 erased, login closed; ledger and invoices kept")
                    .arg(cpfcnpj));
        });
}
