/*
 * Checks the options of one ledger entry, opens the store and writes the entry. The checks put
 * their messages in one list, an empty string standing for no problem, and MemberCommand::open
 * gets that list along with the options; without a store from it the command ends with its exit
 * code. The amount stays in ten-thousandths of a real until the entry is filled in.
 */
#include "ledger_add_command.h"

#include "command_options.h"
#include "member_command.h"
#include "day_option.h"
#include "exchange/decimal_text.h"
#include "field_text.h"
#include "ledger_repository.h"
#include "member_repository.h"

namespace {

// An entry's amount, sign included, fits the statement's 12-character amount column.
constexpr qint64 kMaxCents = 99999999;

QString defaultDescription(LedgerEntry::Kind kind)
{
    // Without a default label a compiler can warn here when a kind is added. Use leaves the switch
    // and takes the return at the end.
    switch (kind) {
    case LedgerEntry::Kind::Credit:
        return QStringLiteral("Crédito");
    case LedgerEntry::Kind::Bonus:
        return QStringLiteral("Bônus");
    case LedgerEntry::Kind::Use:
        break;
    }
    return QStringLiteral("Utilização");
}

} // namespace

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

    LedgerEntry entry;
    const bool kindOk = LedgerEntry::kindFromName(options.value(QStringLiteral("kind")), &entry.kind);
    qint64 tenThousandths = 0;
    // 12.50 reads as 125000 ten-thousandths and passes. 12.505 reads as 125050, and the remainder
    // of 50 shows more than two decimals, so it is refused. The largest amount accepted,
    // 999999.99, is 9999999900, or 99999999 cents. The parse comes first because the other tests
    // need its result.
    const bool amountOk = DecimalText::parse(options.value(QStringLiteral("amount")), &tenThousandths)
        && tenThousandths % 100 == 0 && tenThousandths > 0 && tenThousandths / 100 <= kMaxCents;
    const QString day = options.value(QStringLiteral("day"));
    // isSet tells an option left out from one given empty: the first takes the kind's default
    // text, the second is reported as a problem below.
    entry.description = options.isSet(QStringLiteral("description")) ? options.value(QStringLiteral("description"))
                                                                     : defaultDescription(entry.kind);
    const QStringList problems = {
        kindOk ? QString() : QStringLiteral("--kind must be credit, bonus or use"),
        amountOk
            ? QString()
            : QStringLiteral("--amount must be a number of reais above 0, at most 999999.99, with at most 2 decimals"),
        DayOption::problem(QStringLiteral("day"), day),
        entry.description.isEmpty() ? QStringLiteral("--description must not be empty")
                                    : FieldText::problem(QStringLiteral("description"), entry.description, 100),
    };
    const MemberCommand::Target target = MemberCommand::open(options, problems);
    if (!target.store)
        return target.exitCode;
    Store& store = *target.store;
    entry.cpfcnpj = target.cpfcnpj;
    // Exact, because the check above refused any remainder: 125000 becomes 1250 cents.
    entry.amountCents = tenThousandths / 100;
    entry.day = day.isEmpty() ? QDate::currentDate() : DayOption::parse(day);
    try {
        // Looked up before the write, so that a document without a member ends in a message and
        // not in an entry on nobody's account. A store failure in either call ends in the handler
        // below.
        if (!MemberRepository(store).exists(entry.cpfcnpj)) {
            MemberCommand::reportNoMember(target.cpfcnpj);
            return ExitCode::Failure;
        }
        LedgerRepository(store).add(entry);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    CommandOptions::print(QStringLiteral("%1 of %2 recorded for %3 on %4")
                              .arg(LedgerEntry::kindName(entry.kind), DecimalText::format(tenThousandths),
                                   entry.cpfcnpj, entry.day.toString(QStringLiteral("yyyyMMdd"))));
    return ExitCode::Ok;
}
