/*
 * Clears what the service leaves behind: aged files in the spool folders, stray entries in the
 * inbox, and outdated rows in the store. Each age limit is subtracted from the one time passed to
 * run(), so a whole run works with the same clock. The folders come first and do not depend on the
 * store, so a failing database does not keep files from being cleared.
 */
#include "housekeeping.h"

#include "contact_proof_limit.h"
#include "access_count_handler.h"
#include "access_repository.h"
#include "login_throttle.h"
#include "password_reset_limit.h"
#include "request_journal.h"
#include "backoffice_log.h"
#include "request_name.h"
#include "store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Folders { Keep, Remove };

// Removes the entries of `folder` whose names end in one of `suffixes` (all when empty) and
// that were last changed before `before`. Symbolic links are removed, never followed;
// directories only with Folders::Remove (the FTP folders' directories belong to their user).
void removeOlder(const QString& folder, const QList<QByteArray>& suffixes, qint64 before, Folders folders)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    // A folder that cannot be opened is passed over silently; the others are still handled.
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // An empty list starts as a match and stays one; otherwise one fitting suffix is enough.
        bool matches = suffixes.isEmpty();
        for (const QByteArray& suffix : suffixes)
            matches = matches || name.endsWith(suffix);
        const QByteArray full = path + '/' + name;
        struct stat info
        {};
        // lstat() gives a link's own age and type, not its target's. An entry changed exactly at
        // the limit is kept.
        if (!matches || ::lstat(full.constData(), &info) != 0 || info.st_mtime >= before)
            continue;
        // A link to a folder does not count as a directory here, so it is unlinked and its target
        // stays untouched.
        if (S_ISDIR(info.st_mode)) {
            if (folders == Folders::Remove)
                QDir(QFile::decodeName(full)).removeRecursively();
        } else
            ::unlink(full.constData());
    }
    ::closedir(dir);
}

} // namespace

Housekeeping::Housekeeping(const SpoolLayout& layout) : m_layout(layout), m_rejected(layout.rejected()) {}

void Housekeeping::run(Store& store, qint64 nowSeconds) const
{
    const qint64 stale = nowSeconds - StaleSeconds;
    const qint64 old = nowSeconds - KeepSeconds;
    // Answers get their own, separate limit, and other names in the outbox are left alone.
    removeOlder(m_layout.outbox(), {".rsp", ".png", ".part"}, nowSeconds - UncollectedSeconds, Folders::Keep);
    removeOlder(m_layout.inbox(), {".tmp"}, stale, Folders::Keep);
    removeOlder(m_layout.temp(), {}, stale, Folders::Keep);
    removeOlder(m_layout.rejected(), {}, old, Folders::Remove);
    setAsideJunk(nowSeconds - JunkSeconds);
    try {
        // The journal's limit is in milliseconds, the others are in seconds. All store steps share
        // one try block, so the first failure skips those after it.
        RequestJournal(store).prune(old * 1000);
        LoginThrottle(store).prune(nowSeconds - FailureSeconds, nowSeconds);
        ContactProofLimit(store).prune(nowSeconds);
        PasswordResetLimit(store).prune(nowSeconds - FailureSeconds);
        AccessRepository(store).fold(nowSeconds - AccessCountHandler::WindowSeconds,
                                     QDateTime::fromSecsSinceEpoch(nowSeconds).date().addDays(-AccessDaysKept));
    } catch (const StoreError&) {
        // Tried again at the next run.
    }
}

void Housekeeping::setAsideJunk(qint64 before) const
{
    // Requests are claimed within a second and uploads in progress end in ".tmp"; whatever
    // else (another name, a hidden file, a folder) no request will ever come from.
    const QByteArray inbox = QFile::encodeName(m_layout.inbox());
    DIR* dir = ::opendir(inbox.constData());
    if (!dir)
        return;
    // Names are gathered first and moved after closedir(), so that the folder does not change
    // while it is being read.
    QList<QByteArray> junk;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat info
        {};
        // Entries ending in ".ans" are left alone however old they are; everything else past the
        // limit is taken, including folders and old ".tmp" files that are still there.
        if (name == "." || name == ".." || name.endsWith(".ans")
            || ::lstat((inbox + '/' + name).constData(), &info) != 0 || info.st_mtime >= before)
            continue;
        junk << name;
    }
    ::closedir(dir);
    for (const QByteArray& name : junk) {
        const QByteArray target = m_rejected.take(inbox, name);
        // Saved at once, because building the log message could overwrite errno.
        const int failure = errno;
        // An empty name means the move failed. The entry then stays in the inbox, and the next run
        // tries it again.
        if (target.isEmpty())
            qCWarning(lcBackofficeRequests).noquote()
                << QStringLiteral("%1 has lain in the inbox for over an hour and cannot be set aside: %2")
                       .arg(RequestName::forLog(name), QString::fromLocal8Bit(std::strerror(failure)));
        else
            qCInfo(lcBackofficeRequests).noquote()
                << QStringLiteral("%1 has lain in the inbox for over an hour; set aside as %2")
                       .arg(RequestName::forLog(name), QString::fromLatin1(target));
    }
}
