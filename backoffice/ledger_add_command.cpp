/*
 * Turns the command line into a ledger entry input, opens the store and member through
 * MemberCommand, and leaves the recording to LedgerEntryAddition. Bad options or a target without
 * a store end the run early with their own exit code, before anything is added.
 */
#include "ledger_add_command.h"

#include "backoffice/operations/ledger_entry_addition.h"
#include "command_options.h"
#include "exchange/decimal_text.h"
#include "member_command.h"
#include "operation_exit.h"

int LedgerAddCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral(
        "ledger add --database URL --cpfcnpj DIGITS --kind credit|bonus|use --amount REAIS [--day YYYYMMDD]"
        " [--description TEXT]"));
    MemberCommand::addOptions(options);
    options.add(QStringLiteral("kind"), QStringLiteral("KIND"), QStringLiteral("credit, bonus or use"), true);
    options.add(QStringLiteral("amount"), QStringLiteral("REAIS"), QStringLiteral("amount in reais, e.g. 12.50"), true);
    options.add(QStringLiteral("day"), QStringLiteral("YYYYMMDD"), QStringLiteral("day of the entry (default today)"));
    options.add(QStringLiteral("description"), QStringLiteral("TEXT"),
                QStringLiteral("text of the statement line (default: the kind); the statement shows 28 characters"));
    if (!options.parse(arguments))
        return options.exitCode();

    LedgerEntryInput input;
    input.kind = options.value(QStringLiteral("kind"));
    input.amount = options.value(QStringLiteral("amount"));
    input.day = options.value(QStringLiteral("day"));
    // Set only when given, so that an omitted description stays distinct from an explicitly empty
    // one.
    if (options.isSet(QStringLiteral("description")))
        input.description = options.value(QStringLiteral("description"));
    // The input is checked before the addition runs, and its problem is handed to open together
    // with the options.
    const MemberCommand::Target target = MemberCommand::open(options, {LedgerEntryAddition::problem(input).english()});
    if (!target.store)
        return target.exitCode;
    const LedgerEntryResult result =
        LedgerEntryAddition(*target.store, Actor::commandLine()).run(target.cpfcnpj, input);
    const LedgerEntry& entry = result.entry;
    // The message is built from the entry in the result, not from the raw options. DecimalText
    // takes ten-thousandths, hence the factor: 1250 cents are passed as 125000 for 12.50.
    return finishOperation(result,
                           QStringLiteral("%1 of %2 recorded for %3 on %4")
                               .arg(LedgerEntry::kindName(entry.kind), DecimalText::format(entry.amountCents * 100),
                                    entry.cpfcnpj, entry.day.toString(QStringLiteral("yyyyMMdd"))));
}
