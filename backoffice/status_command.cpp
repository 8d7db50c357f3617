/*
 * Reports the state of a back office from its folders alone: the requests waiting in the inbox,
 * then for each claim folder whether its instance still runs and how much it holds. It creates no
 * folder and takes no snapshot: the inbox is counted before the claims, so a request claimed in
 * between can appear in both counts.
 */
#include "status_command.h"

#include "command_options.h"
#include "instance_lock.h"
#include "serve_config.h"
#include "spool_layout.h"
#include "waiting_requests.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// System and Hidden widen the listing to special files, broken links and dot files, so the counts
// include them; sorting by name keeps the output's order stable.
QStringList entries(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

int StatusCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("status --root DIR [--spool DIR] [--config FILE]"));
    // Not marked as required for the parser, because the settings file may supply it; the check
    // comes after that file is loaded.
    options.add(QStringLiteral("root"), QStringLiteral("DIR"),
                QStringLiteral("the FTP account's root folder (required here or in the settings file)"));
    options.add(QStringLiteral("spool"), QStringLiteral("DIR"),
                QStringLiteral("the spool of the instances (default: DIR.backoffice beside the root)"));
    options.add(QStringLiteral("config"), QStringLiteral("FILE"),
                QStringLiteral("the settings file of serve, whose root= and spool= it takes (the command line wins)"));
    if (!options.parse(arguments))
        return options.exitCode();
    ServeConfig config;
    QString error;
    if (!config.loadFrom(options, &error)) {
        CommandOptions::error(error);
        return ExitCode::Usage;
    }
    const auto setting = [&](const QString& name) { return config.setting(options, name); };
    if (setting(QStringLiteral("root")).isEmpty()) {
        options.usageError(QStringLiteral("--root is required"));
        return ExitCode::Usage;
    }
    // An empty spool setting selects the default: root "/srv/ftp" gives "/srv/ftp.backoffice".
    const SpoolLayout layout(setting(QStringLiteral("root")), setting(QStringLiteral("spool")));
    // A folder that serve would have made means another root or spool than serve's.
    if (!QDir(layout.inbox()).exists() || !QDir(layout.claims()).exists()) {
        // If the inbox exists, the claims folder must be the missing one, so the spool is named;
        // if both are missing, the root is questioned first.
        CommandOptions::error(QDir(layout.inbox()).exists()
                                  ? QStringLiteral("no spool at %1 (is --spool that of serve?)").arg(layout.spool())
                                  : QStringLiteral("no inbox at %1 (is --root that of serve?)").arg(layout.inbox()));
        return ExitCode::Failure;
    }

    const WaitingRequests waiting = WaitingRequests::inInbox(layout.inbox());
    QString text = QStringLiteral("inbox %1: %2 request(s) waiting").arg(layout.inbox()).arg(waiting.count);
    if (waiting.count > 0)
        text += QStringLiteral(", the oldest for %1 s")
                    .arg(waiting.oldestAgeMs(QDateTime::currentMSecsSinceEpoch()) / 1000);
    text += QLatin1Char('\n');

    // Only directories count as instances, which leaves out the ".lock" files lying beside them.
    const QStringList instances = entries(layout.claims(), QDir::Dirs);
    text += QStringLiteral("claims %1: %2 instance(s)").arg(layout.claims()).arg(instances.size());
    for (const QString& instance : instances) {
        const QString folder = layout.claims() + QLatin1Char('/') + instance;
        // The lock sits next to the claim folder, not in it: instance "a" has "a/" and "a.lock",
        // so the lock never adds to the claimed count. A folder whose lock nobody holds belongs to
        // an ended instance, and what it still holds is counted all the same.
        const bool running = InstanceLock::isHeld(QFile::encodeName(folder + QStringLiteral(".lock")));
        text += QStringLiteral("\n  %1 %2: %3 request(s) claimed")
                    .arg(instance, running ? QStringLiteral("running") : QStringLiteral("ended"))
                    .arg(entries(folder, QDir::AllEntries).size());
    }
    CommandOptions::print(text);
    // Ended instances with requests left do not change the exit code; only the text shows them.
    return ExitCode::Ok;
}
