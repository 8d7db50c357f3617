/*
 * Lists the registrations since a given day, one per line under a heading with their number. The
 * day is checked before the store is opened, then turned into seconds since the epoch for
 * MemberRepository, which also sets the order of the lines.
 */
#include "member_list_command.h"

#include "admin_store.h"
#include "command_options.h"
#include "day_option.h"
#include "member_repository.h"

#include <QDateTime>

int MemberListCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("member list --database URL --since YYYYMMDD"));
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
    options.add(QStringLiteral("since"), QStringLiteral("YYYYMMDD"),
                QStringLiteral("the first day (the back office's local time)"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    const QString since = options.value(QStringLiteral("since"));
    if (options.anyUsageError({DayOption::problem(QStringLiteral("since"), since).english()}))
        return ExitCode::Usage;

    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    QList<MemberRegistration> registrations;
    try {
        // The day begins at local midnight, and that second is included. parse() relies on the
        // check above having accepted the text.
        registrations =
            MemberRepository(*store).registrationsSince(DayOption::parse(since).startOfDay().toSecsSinceEpoch());
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    // With no registrations the heading alone is printed, with 0, and the command still succeeds.
    QStringList lines{QStringLiteral("%1 registration(s) since %2").arg(registrations.size()).arg(since)};
    // One arg() call fills the five places in a single pass, so a name that contains "%5" is
    // printed as it is.
    for (const MemberRegistration& r : registrations)
        lines << QStringLiteral("%1  %2  machine %3  %4 <%5>")
                     .arg(QDateTime::fromSecsSinceEpoch(r.registeredAt).toString(QStringLiteral("yyyyMMdd HH:mm")),
                          r.cpfcnpj, r.machine, r.nome, r.email);
    CommandOptions::print(lines.join(QLatin1Char('\n')));
    return ExitCode::Ok;
}
