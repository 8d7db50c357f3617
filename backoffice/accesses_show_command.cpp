/*
 * Prints two lists for one member: the single counts still kept, then the totals of the days whose
 * counts were folded. The limit is checked before the store is opened. Both lists are read before
 * the text is built, so a store error gives an error message and no partial list.
 */
#include "accesses_show_command.h"

#include "access_repository.h"
#include "command_options.h"
#include "member_command.h"

#include <QDateTime>

int AccessesShowCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("accesses show --database URL --cpfcnpj DIGITS [--limit N]"));
    MemberCommand::addOptions(options);
    options.add(QStringLiteral("limit"), QStringLiteral("N"), QStringLiteral("how many, newest first (default 20)"),
                false, QStringLiteral("20"));
    if (!options.parse(arguments))
        return options.exitCode();

    bool limitOk = false;
    const int limit = options.value(QStringLiteral("limit")).toInt(&limitOk);
    // An empty entry means the limit is fine. Text such as "abc" fails by limitOk, 0 and 10001
    // fail by the range.
    const QStringList problems = {
        limitOk && limit >= 1 && limit <= 10000 ? QString()
                                                : QStringLiteral("--limit must be a number from 1 to 10000"),
    };
    const MemberCommand::Target target = MemberCommand::open(options, problems);
    if (!target.store)
        return target.exitCode;
    Store& store = *target.store;
    const QString& cpfcnpj = target.cpfcnpj;
    QList<AccessCount> counts;
    QList<AccessDay> days;
    try {
        // The limit holds for each list separately: 20 can give 20 counts and 20 days.
        counts = AccessRepository(store).latest(cpfcnpj, limit);
        days = AccessRepository(store).days(cpfcnpj, limit);
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    QString text = QStringLiteral("%1 access count(s) of %2").arg(counts.size()).arg(cpfcnpj);
    // Times are shown in this machine's local time. Both values go in with one arg call, so a
    // percent sign in the machine text is not taken for a placeholder.
    for (const AccessCount& c : counts)
        text += QStringLiteral("\n%1  %2")
                    .arg(QDateTime::fromSecsSinceEpoch(c.countedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         c.machine.isEmpty() ? QStringLiteral("(no adapter address)") : c.machine);
    text += QStringLiteral("\n%1 day(s) of earlier counts").arg(days.size());
    for (const AccessDay& d : days)
        text += QStringLiteral("\n%1  %2").arg(d.day.toString(QStringLiteral("yyyy-MM-dd"))).arg(d.count);
    CommandOptions::print(text);
    return ExitCode::Ok;
}
