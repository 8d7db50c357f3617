#include "spool_layout.h"

#include "safe_file.h"

#include <QDir>
#include <QFile>

namespace {

bool makePath(const QString& path, QString* error)
{
    if (QDir().mkpath(path))
        return true;
    *error = QStringLiteral("cannot create the folder %1").arg(path);
    return false;
}

} // namespace

SpoolLayout::SpoolLayout(const QString& root, const QString& spool)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
    , m_spool(spool.isEmpty() ? m_root + QStringLiteral(".backoffice") : QDir::cleanPath(QDir(spool).absolutePath()))
{
}

bool SpoolLayout::prepareFtpFolders(QString* error) const
{
    return makePath(inbox(), error) && makePath(outbox(), error) && makePath(publication(), error);
}

bool SpoolLayout::prepare(QString* error) const
{
    if (!prepareFtpFolders(error))
        return false;
    for (const QString& folder : {m_spool, claims(), rejected(), temp()}) {
        if (!makePath(folder, error))
            return false;
    }
    QFile::setPermissions(m_spool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& folder : {outbox(), claims(), rejected(), temp()}) {
        if (!SafeFile::sameFilesystem(inbox(), folder)) {
            *error = QStringLiteral("%1 and %2 are on different filesystems; renames between them would not be atomic")
                         .arg(inbox(), folder);
            return false;
        }
    }
    return true;
}
