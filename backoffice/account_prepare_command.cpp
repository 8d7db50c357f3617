/*
 * Prepares the folder tree in a fixed order: the names and the group membership are checked first,
 * then the root rights, and only then are folders touched. Parents come before the exchange
 * folders, and each folder passes through give, which creates it if needed, checks its type and
 * sets owner and mode. The first failure ends the run and leaves the folders done so far as they
 * are; a later run accepts existing folders and sets them again.
 */
#include "account_prepare_command.h"

#include "command_options.h"
#include "spool_layout.h"
#include "system_user.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so call it directly after the failed system call, before another call can overwrite
// the value.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes `path` when missing and gives it `uid`, `gid` and `mode` (not following a link).
bool give(const QString& path, uid_t uid, gid_t gid, mode_t mode, QString* error)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info
    {};
    // Mode 0700 keeps a new folder closed to others until its owner and final mode are set. EEXIST
    // is accepted because an existing folder is to be brought to the same state.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create the folder %1: %2").arg(path, systemError());
        return false;
    }
    // EEXIST is also reported for a file or a link, so the type is checked here. lstat looks at
    // the link itself, which turns down a link to a folder too.
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    // The mode goes last, because a change of owner can clear the set-group-id bit on some
    // systems.
    if (::lchown(encoded.constData(), uid, gid) != 0 || ::chmod(encoded.constData(), mode) != 0) {
        *error = QStringLiteral("cannot give %1 its owner and mode: %2").arg(path, systemError());
        return false;
    }
    return true;
}

} // namespace

int AccountPrepareCommand::run(const QStringList& arguments)
{
    CommandOptions options(QStringLiteral("account prepare --root DIR --ftp-user NAME --group NAME"));
    options.add(QStringLiteral("root"), QStringLiteral("DIR"), QStringLiteral("the FTP account's root folder"), true);
    options.add(QStringLiteral("ftp-user"), QStringLiteral("NAME"),
                QStringLiteral("the system user as whom the FTP server serves the account"), true);
    options.add(QStringLiteral("group"), QStringLiteral("NAME"),
                QStringLiteral("the group of the FTP user and of the back office's user"), true);
    if (!options.parse(arguments))
        return options.exitCode();
    QString error;
    const std::optional<SystemUser> user = SystemUser::byName(options.value(QStringLiteral("ftp-user")), &error);
    // Looked up only when the user was found, so the one test below covers both failures and error
    // holds the reason of the first.
    const std::optional<gid_t> group =
        user ? SystemUser::groupByName(options.value(QStringLiteral("group")), &error) : std::nullopt;
    if (!group) {
        options.usageError(error);
        return ExitCode::Usage;
    }
    if (!user->isMemberOf(*group)) {
        options.usageError(QStringLiteral("the FTP user %1 is not a member of the group %2 (adduser %1 %2), so the"
                                          " FTP server could not read the answers")
                               .arg(user->name, options.value(QStringLiteral("group"))));
        return ExitCode::Usage;
    }
    // Tested after the names, so that a wrong name is reported as a usage error to a caller
    // without root rights too.
    if (::geteuid() != 0) {
        CommandOptions::error(
            QStringLiteral("account prepare must run as root: it gives the folders to %1").arg(user->name));
        return ExitCode::Failure;
    }

    const SpoolLayout layout(options.value(QStringLiteral("root")));
    if (!QDir().mkpath(layout.root())) {
        CommandOptions::error(QStringLiteral("cannot create the folder %1").arg(layout.root()));
        return ExitCode::Failure;
    }
    // The exchange folders' parents, from the root down.
    QStringList parents;
    // Climbs from the inbox's parent and prepends each folder. With the root /srv/a and an inbox
    // /srv/a/x/in, the list becomes /srv/a, /srv/a/x.
    for (QString folder = QDir::cleanPath(layout.inbox() + QStringLiteral("/..")); folder.startsWith(layout.root());
         folder = QDir::cleanPath(folder + QStringLiteral("/.."))) {
        parents.prepend(folder);
        // Needed for a root of "/", where the prefix test alone would stay true and the loop would
        // not end.
        if (folder == layout.root())
            break;
    }
    for (const QString& folder : parents) {
        if (!give(folder, 0, *group, 0750, &error)) {
            CommandOptions::error(error);
            return ExitCode::Failure;
        }
    }
    // Follows the parents because give makes a single level: mkdir fails when the folder above is
    // missing.
    for (const QString& folder : {layout.inbox(), layout.outbox(), layout.publication()}) {
        if (!give(folder, user->uid, *group, 02770, &error)) {
            CommandOptions::error(error);
            return ExitCode::Failure;
        }
    }
    CommandOptions::print(QStringLiteral("prepared %1 for the FTP user %2 and the group %3")
                              .arg(layout.root(), user->name, options.value(QStringLiteral("group"))));
    return ExitCode::Ok;
}
