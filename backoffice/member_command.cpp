/*
 * Holds the steps shared by commands that work on one member. runOnMember() is the whole path: it
 * adds the two options, parses them, calls open() for the checks and the store, and passes both on
 * to the command's own function. A command with further options can call addOptions() and open()
 * itself and give its own problems to the latter.
 */
#include "member_command.h"

#include "admin_command.h"
#include "admin_store.h"
#include "command_options.h"
#include "document_check.h"

namespace MemberCommand {

void addOptions(CommandOptions& options)
{
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("cpfcnpj"), QStringLiteral("DIGITS"), QStringLiteral("the member's CPF or CNPJ"), true);
}

Target open(const CommandOptions& options, const QStringList& problems)
{
    Target target;
    const QString digits = options.value(QStringLiteral("cpfcnpj"));
    // The document's problem stands first in the list, so it is reported before the caller's.
    if (options.anyUsageError(QStringList{DocumentCheck::problem(digits).english()} + problems)) {
        target.exitCode = ExitCode::Usage;
        return target;
    }
    target.store = openAdminStore(options.value(QStringLiteral("database")));
    // Set even when the store did open; runOnMember() reads it only when `store` is null.
    target.exitCode = ExitCode::Failure;
    // Padding comes after the check, so it works on a document already found valid.
    target.cpfcnpj = DocumentCheck::padded(digits);
    return target;
}

void reportNoMember(const QString& cpfcnpj)
{
    CommandOptions::error(QStringLiteral("there is no member with the document %1").arg(cpfcnpj));
}

int runOnMember(const QString& synopsis, const QStringList& arguments,
                const std::function<int(Store& store, const QString& cpfcnpj)>& operate)
{
    CommandOptions options(synopsis);
    addOptions(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const Target target = open(options, {});
    if (!target.store)
        return target.exitCode;
    return operate(*target.store, target.cpfcnpj);
}

} // namespace MemberCommand
