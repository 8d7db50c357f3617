/*
 * Prints a member's statement for a period, built by the same LedgerStatement::full that makes the
 * statement lines. The options are checked and the store opened first, then the member is looked
 * up and the lines fetched. The summary line is parsed back into amounts for a labelled totals
 * row, and the detail lines follow as they are.
 */
#include "ledger_show_command.h"

#include "command_options.h"
#include "member_command.h"
#include "day_option.h"
#include "ledger_statement.h"
#include "member_repository.h"
#include "exchange/statement_detail_line.h"
#include "exchange/statement_summary_line.h"

int LedgerShowCommand::run(const QStringList& arguments)
{
    CommandOptions options(
        QStringLiteral("ledger show --database URL --cpfcnpj DIGITS [--from YYYYMMDD] [--to YYYYMMDD]"));
    MemberCommand::addOptions(options);
    options.add(QStringLiteral("from"), QStringLiteral("YYYYMMDD"), QStringLiteral("first day (default 365 days ago)"));
    options.add(QStringLiteral("to"), QStringLiteral("YYYYMMDD"), QStringLiteral("last day (default today)"));
    if (!options.parse(arguments))
        return options.exitCode();

    const QString from = options.value(QStringLiteral("from"));
    const QString to = options.value(QStringLiteral("to"));
    const QStringList problems = {
        DayOption::problem(QStringLiteral("from"), from).english(),
        DayOption::problem(QStringLiteral("to"), to).english(),
    };
    const MemberCommand::Target target = MemberCommand::open(options, problems);
    if (!target.store)
        return target.exitCode;
    Store& store = *target.store;
    const QString& cpfcnpj = target.cpfcnpj;
    const QDate last = to.isEmpty() ? QDate::currentDate() : DayOption::parse(to);
    // The default start counts back from the last day, not from today: with --to 20230630 alone
    // the period starts on 20220630.
    const QDate first = from.isEmpty() ? last.addDays(-365) : DayOption::parse(from);
    QStringList lines;
    try {
        // Without this check an unknown document would look like a member with an empty statement.
        if (!MemberRepository(store).exists(cpfcnpj)) {
            MemberCommand::reportNoMember(cpfcnpj);
            return ExitCode::Failure;
        }
        lines = LedgerStatement::full(store, cpfcnpj, first, last);
    } catch (const StoreError& e) {
        // Covers both the member lookup and the statement queries; nothing has been printed yet,
        // so a store failure leaves no partial statement.
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    StatementSummaryLine summary;
    QString reason;
    // full puts the summary line first, with the details after it.
    StatementSummaryLine::read(lines.value(0), &summary, &reason);
    QString text =
        QStringLiteral("statement of %1 from %2 to %3\n")
            .arg(cpfcnpj, first.toString(QStringLiteral("yyyyMMdd")), last.toString(QStringLiteral("yyyyMMdd")));
    text += QStringLiteral("credits %1, bonus %2, uses %3, balance %4, discounts %5\n")
                .arg(StatementDetailLine::amount(summary.creditos), StatementDetailLine::amount(summary.bonus),
                     StatementDetailLine::amount(summary.utilizacoes), StatementDetailLine::amount(summary.saldo),
                     StatementDetailLine::amount(summary.descontos));
    // The details may be only the newest that fit an answer, while the totals cover the whole
    // period, so the lines need not add up to them.
    for (const QString& line : lines.mid(1))
        text += line + QLatin1Char('\n');
    // The text ends in a newline even without details, so this drops only that character.
    CommandOptions::print(text.chopped(1));
    return ExitCode::Ok;
}
