/*
 * Resolves the expected user, stats the inbox and compares numeric user ids. Each way out with
 * false leaves a text in `error`, from the user lookup or from here.
 */
#include "inbox_owner_check.h"

#include "system_user.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool InboxOwnerCheck::check(const QString& root, const QString& inbox, const QString& ftpUser, QString* error)
{
    const std::optional<SystemUser> user =
        ftpUser.isEmpty() ? SystemUser::byId(::geteuid(), error) : SystemUser::byName(ftpUser, error);
    if (!user)
        return false;
    struct stat info
    {};
    if (::stat(QFile::encodeName(inbox).constData(), &info) != 0) {
        *error = QStringLiteral("cannot read the inbox %1").arg(inbox);
        return false;
    }
    if (info.st_uid == user->uid)
        return true;
    QString owner;
    // This lookup's own message goes into `owner` and is not used: when the uid yields no user,
    // the text below shows the bare number instead of a name.
    const std::optional<SystemUser> actual = SystemUser::byId(info.st_uid, &owner);
    *error = QStringLiteral("the inbox %1 belongs to %2, not to the FTP user %3, so every upload would be set aside:"
                            " run \"zumlet-backoffice account prepare --root %4 --ftp-user %3 --group GROUP\""
                            " as root, or set ftp-user")
                 .arg(inbox, actual ? actual->name : QString::number(info.st_uid), user->name, root);
    return false;
}
