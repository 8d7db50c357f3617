/*
 * Runs MemberRemoval for one member as the command-line actor; runOnMember() parses, checks and
 * opens the store first, and finishOperation() decides between the success message and the failure
 * of a refused removal.
 */
#include "member_remove_command.h"

#include "backoffice/operations/member_removal.h"
#include "member_command.h"
#include "operation_exit.h"

int MemberRemoveCommand::run(const QStringList& arguments)
{
    return MemberCommand::runOnMember(QStringLiteral("member remove --database URL --cpfcnpj DIGITS"), arguments,
                                      [](Store& store, const QString& cpfcnpj) {
                                          return finishOperation(
                                              MemberRemoval(store, Actor::commandLine()).run(cpfcnpj),
                                              QStringLiteral("member %1 removed").arg(cpfcnpj));
                                      });
}
