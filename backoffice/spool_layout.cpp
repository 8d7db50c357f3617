#include "spool_layout.h"

#include "rename_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isDirectory(const QString& path)
{
    struct stat info
    {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates `path` and its missing parents, each like its own parent.
bool makeLikeParent(const QString& path, QString* error)
{
    if (isDirectory(path))
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !makeLikeParent(parent, error))
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat like
    {};
    if ((::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        || ::stat(QFile::encodeName(parent).constData(), &like) != 0) {
        *error =
            QStringLiteral("cannot create the folder %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Only root may give it the parent's owner; the group where this process may.
    if (::chown(encoded.constData(), ::geteuid() == 0 ? like.st_uid : static_cast<uid_t>(-1), like.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::chown(encoded.constData(), static_cast<uid_t>(-1), like.st_gid);
    }
    ::chmod(encoded.constData(), like.st_mode & 07777);
    return true;
}

// Owner-only whatever the umask: the spool holds claimed requests with their passwords.
bool makePrivate(const QString& path, QString* error)
{
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        *error = QStringLiteral("cannot create the folder %1 for its owner only").arg(path);
        return false;
    }
    return true;
}

} // namespace

SpoolLayout::SpoolLayout(const QString& root, const QString& spool)
    : m_root(QDir::cleanPath(QDir(root).absolutePath())),
      m_spool(spool.isEmpty() ? m_root + QStringLiteral(".backoffice") : QDir::cleanPath(QDir(spool).absolutePath()))
{
}

bool SpoolLayout::prepareFtpFolders(QString* error) const
{
    return makeLikeParent(inbox(), error) && makeLikeParent(outbox(), error) && makeLikeParent(publication(), error);
}

bool SpoolLayout::prepare(QString* error) const
{
    if (!prepareFtpFolders(error))
        return false;
    for (const QString& folder : {m_spool, claims(), rejected(), temp()}) {
        if (!makePrivate(folder, error))
            return false;
    }
    // Requests are claimed from the inbox into the claim folders and set aside from there;
    // answers are renamed from the spool's temporary folder into the outbox.
    for (const QString& folder : {inbox(), outbox(), claims(), rejected()}) {
        if (!RenameProbe::check(temp(), folder, error))
            return false;
    }
    return true;
}

QStringList SpoolLayout::repair() const
{
    QStringList made;
    QString error;
    for (const QString& folder : {inbox(), outbox(), publication()}) {
        if (!isDirectory(folder) && makeLikeParent(folder, &error))
            made << folder;
    }
    for (const QString& folder : {m_spool, claims(), rejected(), temp()}) {
        if (!isDirectory(folder) && makePrivate(folder, &error))
            made << folder;
    }
    return made;
}
