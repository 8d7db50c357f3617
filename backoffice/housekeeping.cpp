#include "housekeeping.h"

#include "request_journal.h"
#include "store.h"

#include <QDir>
#include <QFile>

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
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool matches = suffixes.isEmpty();
        for (const QByteArray& suffix : suffixes)
            matches = matches || name.endsWith(suffix);
        const QByteArray full = path + '/' + name;
        struct stat info {};
        if (!matches || ::lstat(full.constData(), &info) != 0 || info.st_mtime >= before)
            continue;
        if (S_ISDIR(info.st_mode)) {
            if (folders == Folders::Remove)
                QDir(QFile::decodeName(full)).removeRecursively();
        } else
            ::unlink(full.constData());
    }
    ::closedir(dir);
}

} // namespace

void Housekeeping::run(Store& store, qint64 nowSeconds) const
{
    const qint64 stale = nowSeconds - StaleSeconds;
    const qint64 old = nowSeconds - KeepSeconds;
    removeOlder(m_layout.outbox(), {".rsp", ".png"}, stale, Folders::Keep);
    removeOlder(m_layout.inbox(), {".tmp"}, stale, Folders::Keep);
    removeOlder(m_layout.temp(), {}, stale, Folders::Keep);
    removeOlder(m_layout.rejected(), {}, old, Folders::Remove);
    try {
        RequestJournal(store).prune(old * 1000);
    } catch (const StoreError&) {
        // Tried again at the next run.
    }
}
