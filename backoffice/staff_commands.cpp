/*
 * Implements the "staff" commands of the command line. Those that change something parse their
 * options, check what they can without the store, read a password from standard input where one is
 * needed, and pass a lambda to change(), which opens the store and runs it on a StaffChanges. The
 * list command only reads, so it goes to StaffAccounts directly and handles StoreError itself.
 */
#include "staff_commands.h"

#include "admin_store.h"
#include "command_options.h"
#include "operation_exit.h"
#include "staff_accounts.h"
#include "staff_changes.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

void addDatabase(CommandOptions& options)
{
    options.add(QStringLiteral("database"), QStringLiteral("URL"), QStringLiteral("the member store"), true);
}

void addLogin(CommandOptions& options)
{
    options.add(QStringLiteral("login"), QStringLiteral("NAME"), QStringLiteral("the account's login"), true);
}

// The first line of standard input, at most 4 KiB.
QString readPasswordLine()
{
    // If standard input cannot be opened the result is empty, which the callers' passwordProblem
    // check refuses as too short.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return {};
    // A longer line is cut, but what remains still decodes to far more than the 128 characters
    // passwordProblem allows, so a shortened password is refused rather than stored.
    QByteArray line = input.readLine(4096);
    // Removes the line ending in either style, "\n" or "\r\n", which would otherwise count as
    // control characters in the password. Spaces at the end stay part of it.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// Opens the store named by --database, makes the change there on the command line's behalf and
// reports it; the exit code.
int change(const CommandOptions& options, const std::function<OperationResult(StaffChanges&)>& make,
           const QString& done)
{
    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    // StaffChanges keeps a reference to the store, so the store is declared first and outlives it.
    StaffChanges changes(*store, Actor::commandLine());
    return finishOperation(make(changes), done);
}

} // namespace

int StaffAddCommand::run(const QStringList& arguments)
{
    CommandOptions options(
        QStringLiteral("staff add --database URL --login NAME --role viewer|operator|admin < password"));
    addDatabase(options);
    addLogin(options);
    options.add(QStringLiteral("role"), QStringLiteral("ROLE"),
                QStringLiteral("viewer (reads), operator (also changes) or admin (also manages staff)"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    const QString login = options.value(QStringLiteral("login"));
    const std::optional<StaffRole> role = StaffRoles::parse(options.value(QStringLiteral("role")));
    // An empty string in the list stands for no problem. Both values are passed together, so a
    // wrong login does not hide a wrong role. Past this check `role` holds a value, which the
    // dereferences below rely on.
    if (options.anyUsageError({StaffAccounts::loginProblem(login).english(),
                               role ? QString() : QStringLiteral("--role must be viewer, operator or admin")}))
        return ExitCode::Usage;
    // Read only once the options are known to be good, so a mistyped option does not leave the
    // command waiting for input.
    const QString password = readPasswordLine();
    if (options.anyUsageError({StaffAccounts::passwordProblem(password).english()}))
        return ExitCode::Usage;
    // Capturing by reference is enough: change() calls the lambda before it returns, while these
    // locals still exist.
    return change(
        options, [&](StaffChanges& changes) { return changes.add(login, *role, password); },
        QStringLiteral("console account %1 added (%2)").arg(login, StaffRoles::text(*role)));
}

int StaffListCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("staff list --database URL"));
    addDatabase(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const std::unique_ptr<Store> store = openAdminStore(options.value(QStringLiteral("database")));
    if (!store)
        return ExitCode::Failure;
    QList<StaffAccount> accounts;
    // The whole table is read before anything is printed, so a store error yields the message
    // alone and no partial list.
    try {
        accounts = StaffAccounts(*store).all();
    } catch (const StoreError& e) {
        CommandOptions::error(e.message);
        return ExitCode::Failure;
    }
    QStringList lines{QStringLiteral("%1 console account(s)").arg(accounts.size())};
    // The widths keep the columns aligned: 32 is the longest login loginProblem accepts, 8 the
    // length of "operator", and "active" is padded to match "disabled". The creation time is shown
    // in local time.
    for (const StaffAccount& a : accounts)
        lines << QStringLiteral("%1  %2  %3  since %4")
                     .arg(a.login.leftJustified(32), StaffRoles::text(a.role).leftJustified(8),
                          a.disabled ? QStringLiteral("disabled") : QStringLiteral("active  "),
                          QDateTime::fromSecsSinceEpoch(a.createdAt).toString(QStringLiteral("yyyyMMdd HH:mm")));
    CommandOptions::print(lines.join(QLatin1Char('\n')));
    return ExitCode::Ok;
}

int StaffDisableCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("staff disable --database URL --login NAME"));
    addDatabase(options);
    addLogin(options);
    if (!options.parse(arguments))
        return options.exitCode();
    // The login's format is not checked here: one that no account has, malformed or not, is
    // refused by StaffChanges::disable.
    const QString login = options.value(QStringLiteral("login"));
    return change(
        options, [&](StaffChanges& changes) { return changes.disable(login); },
        QStringLiteral("console account %1 disabled").arg(login));
}

int StaffPasswordCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("staff password --database URL --login NAME < password"));
    addDatabase(options);
    addLogin(options);
    if (!options.parse(arguments))
        return options.exitCode();
    const QString login = options.value(QStringLiteral("login"));
    const QString password = readPasswordLine();
    // Checked before change() opens the store, so an unacceptable password ends as a usage error
    // without touching the database.
    if (options.anyUsageError({StaffAccounts::passwordProblem(password).english()}))
        return ExitCode::Usage;
    return change(
        options, [&](StaffChanges& changes) { return changes.setPassword(login, password); },
        QStringLiteral("console account %1 has a new password").arg(login));
}
